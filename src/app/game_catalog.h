#pragma once

#include "runtime/catalog.h"

namespace corvaleth {

// The whole game, as the runtime takes it. It is made once and never changes.
const Catalog& game_catalog();

}  // namespace corvaleth
