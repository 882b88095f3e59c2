#pragma once

#include "core/combat/weapon.h"
#include "core/hero/adventurer.h"

namespace corvaleth {

// What the sword and the bow share: a hero wields them, and holding the button charges a special move.
class HeroWeapon : public objWeapon {
 public:
  // The button is up, or the hero cannot use the weapon now, and no release came: whatever waits for one
  // ends.
  virtual void cancel_hold() = 0;

 protected:
  // The wielder, who exists whenever a weapon is asked anything.
  objAdventurer& hero() const { return static_cast<objAdventurer&>(*parent); }
};

}  // namespace corvaleth
