#pragma once

#include "drive/pilot/pilot.h"

namespace corvaleth {

// Wins a boss's arena by keys alone, with the weapon that each boss calls for. It attacks and never dodges,
// so it wants the pilot's top-up.
class Duellist {
 public:
  explicit Duellist(Driver& driver) : driver(driver), pilot(driver) {}

  // From the fade-in, through the cut-in and every conversation, until the boss's corpse has crumbled and the
  // hero may move again. Throws a ScriptError if he dies, or if no foe is hurt for minutes.
  void win();

 private:
  Ref<objEntity> find_boss() const;
  const objEntity& opponent(const objEntity& boss) const;
  void step(const Keys& keys);

  Keys attack(const objPlayer& hero, const objEntity& foe);
  Keys keep_away(const objPlayer& hero, const objEntity& foe);
  Keys slash(const objPlayer& hero, const objEntity& foe) const;
  Keys shoot(const objPlayer& hero, const objEntity& foe) const;
  Keys shoot_fire(const objPlayer& hero, const objEntity& foe) const;
  Keys plunge(const objPlayer& hero, const objEntity& foe) const;

  Driver& driver;
  Pilot pilot;
  int clock = 0;
  int flight_way = 0, flight_steps = 0;  // out of a corner
  int drawn = 0;                         // steps for which the bow has been held
};

}  // namespace corvaleth
