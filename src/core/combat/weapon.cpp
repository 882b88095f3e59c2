/*
 * Runs a weapon's End Step: it answers the wielder's requests, lets the kind of weapon act through
 * wield(), then moves to the wielder.
 */
#include "core/combat/weapon.h"

#include <utility>

namespace corvaleth {

void objWeapon::end_step() {
  objEntity* wielder = parent.get();
  if (!wielder) {
    destroy();
    return;
  }

  // Each flag is cleared before its handler runs, so one request is answered once.
  if (std::exchange(press, false)) on_press();
  if (std::exchange(hold, false)) on_hold();
  if (std::exchange(release, false)) on_release();
  wield(*wielder);
  x = wielder->x;
  y = wielder->y;
}

void objWeapon::interrupt() {
  attacking = busy = false;
  if (parent) parent->can_move = true;
}

void objWeapon::pose(objEntity& wielder, SpriteId sprite, double progress) {
  wielder.sprite_index = sprite;
  // With 5 frames, a progress of 0.5 gives frame 2, and 1 gives the last, 4.
  wielder.image_index = progress * (wielder.image_number() - 1);
}

}  // namespace corvaleth
