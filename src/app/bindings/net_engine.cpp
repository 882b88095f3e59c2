#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_net_engine(Catalog& /*catalog*/) {}

}  // namespace corvaleth
