#include "app/bindings/bindings.h"

namespace corvaleth {

void bind_matchmaking(Catalog& /*catalog*/) {}

}  // namespace corvaleth
