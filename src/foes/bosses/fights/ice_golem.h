#pragma once

#include "foes/bosses/fights/golem.h"

namespace corvaleth {

struct IceGolemTuning {
  bool shuns_spikes = true;
};

// The ice golem leaps in phase 1, raises knights in phase 2 and calls water wisps in phase 3. It never drops
// its guard: only the blast of the special arrow hurts it.
class IceGolemFight : public Golem {
 public:
  explicit IceGolemFight(const IceGolemTuning& tuning = {});
  void create() override;
  void animation_end() override;

 private:
  void begin_attack() override;
  void fight() override;
  void act() override;
  void summon_wisps(int side) const override;
  void calm_down() const override;
  void raise_knights();
  void step_away_from_spikes();

  IceGolemTuning tuning;
};

}  // namespace corvaleth
