#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_frontend(Catalog& /*catalog*/) {}

}  // namespace corvaleth
