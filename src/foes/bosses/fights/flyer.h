#pragma once

#include "foes/bosses/fight.h"

namespace corvaleth {

// What sets one flying boss apart from the others.
struct FlightKind {
  SpriteId idle, attack;
  double scale;
  double idle_rate;  // frames a step
  double damage;
  double lift;          // of a hero who touches it
  int touch_steps = 0;  // between two hurting touches
  double air_frict, ground_frict;
  double acc;  // in the air and on the ground alike
};

// A boss that flies straight to a point, whatever lies between, and hurts whoever touches it.
class FlyingFight : public Fight {
 public:
  void create() override;
  void collision(Instance& other) override;
  void end_step() override;

 protected:
  // How a wisp goes: six bursts, one after another.
  struct Bursts {
    SpriteId sprite;
    double scale;
    int alarm;  // of objEffect
  };

  explicit FlyingFight(const FlightKind& flight) : flight(flight) {}

  void begin_attack() override;
  void wait_for_talk() override;

  bool attacking() const { return sprite_index == spr_attack; }
  void look_at_prey();
  bool is_at(Point point) const { return equal(x, point.x) && equal(y, point.y); }
  void head_for(Point point);
  // By at most that much along each axis.
  void fly(double pixels);
  void go_up_in(const Bursts& bursts) const;

  double target_x = 0, target_y = 0;

 private:
  FlightKind flight;
  int hit = 0;  // steps until its touch hurts again
};

}  // namespace corvaleth
