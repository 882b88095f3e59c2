#pragma once

#include "core/physics/entity.h"

namespace corvaleth {

// What a creature wields. The wielder raises a request for one step; the weapon answers it in its own End
// Step, animates the wielder and makes the hit boxes or shots. It ends when its wielder is gone.
class objWeapon : public Instance {
 public:
  void end_step() final;

  virtual void on_press() {}
  virtual void on_hold() {}
  virtual void on_release() {}
  // Breaks off whatever it is doing, and lets the wielder move again.
  virtual void interrupt();

  // Shows the wielder `progress` (0 to 1) of the way through an animation.
  static void pose(objEntity& wielder, SpriteId sprite, double progress);

  bool press = false, hold = false, release = false;
  double damage = 0;
  double knockback = 0;
  Ref<objEntity> parent;
  bool busy = false;       // it swings, draws, fires or charges, and chooses the wielder's picture
  bool attacking = false;  // a swing runs

 protected:
  // Its own part of each End Step, after the requests.
  virtual void wield(objEntity& /*wielder*/) {}
};

}  // namespace corvaleth
