#pragma once

#include <fmt/format.h>

#include "core/globals.h"
#include "foes/enemy.h"
#include "world/world_test.h"

namespace corvaleth {

// Fights in the hall, on the difficulty that leaves the foes' health as it is. The hero is too sturdy to die.
class FoeTest : public WorldTest {
 protected:
  static constexpr double kSturdy = 1e6;
  static constexpr Key kSword{'Z'};

  void meet(const std::string& things) {
    boot();
    global(game()).difficulty = 2;
    enter_hall(things);
    hero().hp = kSturdy;
  }

  objEnemy& foe() { return the<objEnemy>(); }
  // What the hero's next wound costs him; 0 if none comes in that time.
  double next_wound(int most_steps) {
    const double health = hero().hp;
    step_until([&] { return hero().hp < health; }, most_steps);
    return health - hero().hp;
  }
  // A blow of the hero's, wherever the victim is.
  void strike(const objEntity& victim, double damage);
  void open_dialogue();
};

}  // namespace corvaleth
