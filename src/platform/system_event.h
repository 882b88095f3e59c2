#pragma once

#include <string>
#include <string_view>

namespace corvaleth {

inline constexpr std::string_view kGamepadDiscovered = "gamepad discovered";
inline constexpr std::string_view kGamepadLost = "gamepad lost";

// News from outside the game: a gamepad came or went, or one of the system's services answered.
struct SystemEvent {
  std::string type;
  int pad_index = -1;
  std::string payload;
};

}  // namespace corvaleth
