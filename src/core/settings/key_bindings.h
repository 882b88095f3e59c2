#pragma once

#include "platform/input_event.h"

namespace corvaleth {

class Game;

// The keys of "controls.ini". The defaults are also the keys that the touch controls hold.
struct KeyBindings {
  Key up = Key::up;
  Key down = Key::down;
  Key left = Key::left;
  Key right = Key::right;
  Key jump = Key::space;
  Key melee = Key{'Z'};
  Key ranged = Key{'X'};
  Key interaction = Key{'C'};

  bool binds(Key key) const;
};

using Binding = Key KeyBindings::*;

// Always the defaults on a phone.
KeyBindings key_bindings(Game& game);
void save_key_binding(Game& game, Binding binding, Key key);
void save_default_key_bindings(Game& game);

// For the keys with a fixed meaning, which give way when the player binds them to a move.
bool unbound_key_pressed(Game& game, Key key);

}  // namespace corvaleth
