#pragma once

#include "core/physics/entity.h"

namespace corvaleth {

// What an area does to the movement of a creature in it, for one step.
struct Factors {
  double move_factor = 1, acc_factor = 1, frict_factor = 1, jump_factor = 1, grav_factor = 1;

  void apply_to(objEntity& creature) const {
    creature.move_factor = move_factor;
    creature.acc_factor = acc_factor;
    creature.frict_factor = frict_factor;
    creature.jump_factor = jump_factor;
    creature.grav_factor = grav_factor;
  }
};

}  // namespace corvaleth
