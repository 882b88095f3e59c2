#pragma once

#include "foes/bosses/fight.h"

namespace corvaleth {

// What sets one smasher apart from the others.
struct Gait {
  SpriteId idle, run, smash, stuck;
  SpriteId rubble;
  double rest_rate;  // frames a step
  int stuck_loops;   // of the stuck picture, after a smash
};

// A giant that walks after the hero and smashes the floor, where it then sticks for a while. It cannot be
// hurt until its kind says so.
class Smasher : public Fight {
 public:
  void create() override;
  void animation_end() override;

 protected:
  static constexpr double kSmashReach = 50;

  explicit Smasher(const Gait& gait) : gait(gait) {}

  void begin_attack() override;
  void fight() override;

  // One step of its present state.
  virtual void act();
  virtual void choose_attack() = 0;
  // Called in each step of the smash.
  virtual void swing() = 0;

  bool hero_within(double reach) const;
  void throw_debris() const;
  void strike_floor() const;
  void rest_for(int steps);

 private:
  void walk();
  void keep_clear_of_terrain();

  Gait gait;
  int stuck_counter = 0;
};

}  // namespace corvaleth
