#pragma once

#include "platform/input_event.h"

namespace corvaleth {

class Game;

struct ButtonState {
  bool held = false, pressed = false, released = false;
};

// What the player asks of the hero in one step.
struct Intent {
  bool left = false, right = false, up = false, down = false;
  ButtonState jump, attack, bow, interaction;
  bool aim_left = false, aim_right = false, aim_up = false, aim_down = false;  // only while `bow` is held
};

// Turns the keyboard, the touch controls (which press keys) and a pad into the hero's intent.
class HeroInput {
 public:
  void read_settings(Game& game);
  // `pad` is -1 for a hero without one.
  Intent read(Game& game, int pad, int facing) const;

 private:
  Intent from_keyboard(Game& game) const;
  Intent from_pad(Game& game, int pad) const;

  Key key_left{}, key_right{}, key_up{}, key_down{};
  Key key_jump{}, key_attack{}, key_bowattack{}, key_interaction{};
  double axishsensibility = 0, axisvsensibility = 0;  // the stick's dead zones
};

}  // namespace corvaleth
