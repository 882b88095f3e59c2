#pragma once

namespace corvaleth {

// What lies in front of the room, back to front.
inline constexpr int kHudDepth = -1000;
inline constexpr int kFrozenFrameDepth = -5000;  // the cut-in and the pause menu
inline constexpr int kPanelDepth = -6000;
inline constexpr int kFadeDepth = -10000;

}  // namespace corvaleth
