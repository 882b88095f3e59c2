#pragma once

#include "core/effects/effect.h"
#include "foes/bosses/fights/flyer.h"

namespace corvaleth {

struct WindWispBossTuning {
  double flight_line = 140;
  int burst_alarm = objEffect::kBurstAlarm;
};

// The great wind wisp patrols the arena and blows a ring of gusts at each stop. In phase 2 it then skims the
// floor four times; in phase 3 it hovers and lets small wisps loose. In phase 0 it only takes its place.
class WindWispFight : public FlyingFight {
 public:
  explicit WindWispFight(const WindWispBossTuning& tuning = {});
  void create() override;
  void alarm(int slot) override;
  void animation_end() override;

 protected:
  void resume(int block) override;
  void burst_apart() override;

 private:
  void fight() override;
  void patrol();
  void skim();
  void hover();
  void blow_at_once() { set_alarm(kAttackAlarm, 1); }
  void blow_ring();
  void loose_wisp();
  double middle() const { return room().width / 2.0; }

  WindWispBossTuning tuning;
  double spd = 1;
  bool first_attack = false;  // it has been to the left end in this round
  bool returning = false;     // the round is over
  int dash_counter = 0;       // passes along the floor
  int bullets_shot = 0;
};

}  // namespace corvaleth
