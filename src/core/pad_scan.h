#pragma once

#include "runtime/input.h"

namespace corvaleth {

// The pad that works menus and dialogue: the connected one with the highest index, or -1.
inline int highest_connected_pad(const Input& input) {
  int index = kPads - 1;
  while (index >= 0 && !input.pad(index).connected()) --index;
  return index;
}

inline const Gamepad& menu_pad(const Input& input) { return input.pad(highest_connected_pad(input)); }

}  // namespace corvaleth
