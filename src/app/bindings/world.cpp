#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_world(Catalog& /*catalog*/) {}

}  // namespace corvaleth
