#pragma once

#include <optional>

#include "foes/bosses/fight.h"

namespace corvaleth {

// What sets one pacer apart from the other.
struct Pace {
  SpriteId run, attack, summon;
  double speed;     // pixels a step
  double run_rate;  // frames a step
  SoundId footfall;
  int footfall_steps;
  int crossings;                // between two rests
  int shots;                    // in one attack
  int bare_box_life, box_life;  // of its body box: in phase 1, and after an attack
  bool armoured;                // it can be hurt only while it rests
};

// A boss that crosses the arena from end to end and then rests. From phase 2 it attacks before each
// crossing, and in phase 3 it first brings three things down on the hero. It must start at an end.
class Pacer : public Fight {
 public:
  void create() override;

 protected:
  explicit Pacer(const Pace& pace) : pace(pace) {}

  // Called in each step of the attack. Answers whether a shot left in this one.
  virtual bool shoot() = 0;
  virtual void call_down() = 0;
  // Close to the hero, if there is one.
  std::optional<double> aim_drop() const;

 private:
  static constexpr double x0 = 312, x1 = 40;  // the arena's ends

  void begin_attack() override;
  void fight() override;
  void set_off(int box_life);
  void cross();
  void arrive();
  void attack();
  void summon();

  Pace pace;
  double target_x = 0;
  int attack_counter = 0;  // crossings since the last rest
  int shots = 0, drops = 0;
};

}  // namespace corvaleth
