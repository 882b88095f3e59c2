#pragma once

#include <cstdint>
#include <string>

#include "net/coop/remote_input/role_keys.h"
#include "runtime/geometry.h"

// Input for an object that a remote player may be working: from an obj_p2_mouse, or else from this machine.

namespace corvaleth {

class Game;

enum class MouseButton : std::uint8_t { left, right };

KeyFlags local_button(Game& game, MouseButton button, int device = 0);

// The first proxy's, or without one that device's. The place is in the room.
Point mouse_position_mp(Game& game, int device = 0);
KeyFlags mouse_check_button_mp(Game& game, MouseButton button, int device = 0);

// Chooses the role whose keys are read.
void mp_get_input_from(Game& game, const std::string& role);
// From that role's proxy; idle without one.
KeyFlags scr_keyboard_check_mp(Game& game, Key key);
// The same, except that a host reads its own role from its own keyboard.
KeyFlags keyboard_check_mp(Game& game, Key key);

}  // namespace corvaleth
