#pragma once

#include "core/settings/key_bindings.h"

namespace corvaleth {

struct ButtonState {
  bool held = false, pressed = false, released = false;
};

// What the player asks of the hero in one step.
struct Intent {
  bool left = false, right = false, up = false, down = false;
  ButtonState jump, attack, interaction;
  ButtonState bow;  // letting go of a direction while it is held counts as a release too
  bool keyboard_left = false, keyboard_right = false;  // the arrow keys alone, for the bow's aim

  // -1 or 1; 0 for neither or both.
  int sideways() const { return right - left; }
};

// Turns the keyboard, the touch controls (which press keys) and a pad into the hero's intent.
class HeroInput {
 public:
  void read_settings(Game& game);
  // `pad` is -1 for a hero without one.
  Intent read(Game& game, int pad) const;

 private:
  void add_keyboard(Intent& intent, Game& game) const;
  void add_pad(Intent& intent, Game& game, int index) const;

  KeyBindings keys;
  double axishsensibility = 0, axisvsensibility = 0;  // the stick's dead zones
};

}  // namespace corvaleth
