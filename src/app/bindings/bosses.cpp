#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_bosses(Catalog& /*catalog*/) {}

}  // namespace corvaleth
