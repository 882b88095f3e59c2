#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_foes(Catalog& /*catalog*/) {}

}  // namespace corvaleth
