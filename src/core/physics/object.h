#pragma once

#include "core/coop/shared_object.h"

namespace corvaleth {

class objWeapon;

// Foes add states of their own, from 9 up: `constexpr State kResting{9};`. In a state that the creature
// step does not know, nothing touches the speeds.
enum class State : std::int8_t {
  normal = 0,
  wall_slide = 1,
  ladder = 2,
  rope_swing = 3,
  ledge_hang = 4,
  dash = 6,
  jump_attack = 7,
  frozen = 8,  // for the coming creature step only
};

// The mover: its End Step turns `hsp` and `vsp` into whole-pixel steps against the terrain.
class objObject : public SharedObject {
 public:
  void create() override;
  void end_step() override;

  double previous_hsp = 0, previous_vsp = 0;  // with which the latest move started
  double cx = 0, cy = 0;                      // parts of a pixel still to move
  bool collide_x = false, collide_y = false;  // the latest move was stopped
  double x_bounce = 0, y_bounce = 0;
  bool in_water = false;
  bool slopes = true;             // it follows rises and drops of one pixel
  bool collide = true;            // false: it moves through everything
  double xscale = 1, yscale = 1;  // of the picture alone
  State state = State::normal;
  Ref<objWeapon> melee_weapon;

 private:
  void check_liquid();
  void move_vertically(int pixels);
  void move_horizontally(int pixels);
  void follow_slope(int way);
  void bump(int dx, int dy);
  void end_swing();
};

}  // namespace corvaleth
