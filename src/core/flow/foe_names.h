#pragma once

#include <optional>

#include "runtime/ids.h"

namespace corvaleth {

// The text that names that kind of foe on the HUD, if it has one.
std::optional<int> foe_name_text(TypeId foe);

}  // namespace corvaleth
