#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_coop(Catalog& /*catalog*/) {}

}  // namespace corvaleth
