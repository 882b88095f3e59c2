#pragma once

#include <string>

#include "platform/input_event.h"

namespace corvaleth {

// As the bindings pages show it.
std::string key_name(Key key);

}  // namespace corvaleth
