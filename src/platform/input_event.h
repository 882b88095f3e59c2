#pragma once

#include <cstdint>

namespace corvaleth {

// The codes that the settings files hold. Letters are their capitals and digits themselves: Key{'E'}.
// Any code from 1 to 255 is a valid key.
enum class Key : std::uint8_t {
  none = 0,
  backspace = 8,
  tab = 9,
  enter = 13,
  shift = 16,
  control = 17,
  alt = 18,
  escape = 27,
  space = 32,
  page_up = 33,
  page_down = 34,
  end = 35,
  home = 36,
  left = 37,
  up = 38,
  right = 39,
  down = 40,
  insert = 45,
  del = 46,
  numpad0 = 96,
  f1 = 112,
  f12 = 123,
};

// face1 is the lower button of the four, face2 the right one, face3 the left one, face4 the upper one.
enum class PadButton : std::uint8_t {
  face1,
  face2,
  face3,
  face4,
  left_shoulder,
  right_shoulder,
  left_trigger,
  right_trigger,
  select,
  start,
  left_stick,
  right_stick,
  up,
  down,
  left,
  right,
};
inline constexpr int kPadButtons = 16;

enum class PadAxis : std::uint8_t { left_x, left_y, right_x, right_y };
inline constexpr int kPadAxes = 4;

inline constexpr int kPads = 4;
inline constexpr int kPointers = 5;  // pointer 0 is the mouse's left button, or the first finger

struct InputEvent {
  enum class Kind : std::uint8_t {
    key_down,           // code: Key; never repeated while held
    key_up,             // code: Key
    text,               // code: the Unicode character typed
    pointer_down,       // device, x, y
    pointer_move,       // device, x, y; a mouse moves without being down
    pointer_up,         // device, x, y
    right_button_down,  // the mouse's right button, which has no place of its own
    right_button_up,    // the same
    pad_connected,      // device; also sent for the pads that are there at the start
    pad_lost,           // device
    pad_button,         // device, code: PadButton, x: how far it is pressed, 0 to 1
    pad_axis,           // device, code: PadAxis, x: -1 to 1
    quit,               // the window was closed
  };

  Kind kind = Kind::quit;
  int device = 0;
  int code = 0;
  double x = 0, y = 0;  // a pointer's place, from (0, 0) to (1, 1) across the picture
};

}  // namespace corvaleth
