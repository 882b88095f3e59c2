#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_story(Catalog& /*catalog*/) {}

}  // namespace corvaleth
