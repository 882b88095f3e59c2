#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_flow(Catalog& /*catalog*/) {}

}  // namespace corvaleth
