#pragma once

namespace corvaleth {

class Game;

// Start or Select, on any pad.
bool menu_button_pressed(Game& game);

// Who plays with which pad. All of it works while the room is paused, too.

void on_gamepad_discovered(Game& game, int pad);
void on_gamepad_lost(Game& game, int pad);

// A hero whose pad is gone, or who has none, takes the first pad that no other hero holds.
void hand_out_gamepads(Game& game);

// Phones show them while no pad is connected; Android does always.
bool wants_touch_controls(Game& game);
void remove_touch_controls(Game& game);

}  // namespace corvaleth
