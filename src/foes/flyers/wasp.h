#pragma once

#include <optional>

#include "foes/flyers/flyer.h"

namespace corvaleth {

// Hovers above and beside its prey, flashes, and dives. A miss leaves its sting in the ground for a while.
class objWasp final : public Flyer {
 public:
  using Flyer::Flyer;
  void create() override;
  void on_destroy() override;
  void alarm(int slot) override;
  void step() override;
  void collision(Instance& other) override;
  void end_step() override;
  void draw(Canvas& canvas) override;

 private:
  void roam() override;
  void steer_toward(const Instance& prey) override;
  void burrow() override;
  double sinking() const override { return -1; }

  void hover();
  void wind_up();
  bool aim_at(const Instance& prey);
  void stay_stuck();
  void dive();
  void break_off();
  void stop();

  double distance = 0;        // how far beside and above its prey it hovers
  std::optional<Point> goal;  // where it hovers, then where it dives
  int attack_timer = 0;       // steps of the wind-up so far
  int stuck_timer = 0;
  int hit_limit = 0;  // steps until it can sting again
};

}  // namespace corvaleth
