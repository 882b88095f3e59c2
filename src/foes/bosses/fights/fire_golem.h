#pragma once

#include "foes/bosses/fights/pacer.h"

namespace corvaleth {

struct FireGolemTuning {
  double damage = 20;
  double rain_y = -48;
};

// The fire golem: a slow pacer that punches out fire balls and makes fire rain.
class FireGolemFight : public Pacer {
 public:
  explicit FireGolemFight(const FireGolemTuning& tuning = {});
  void create() override;

 private:
  bool shoot() override;
  void call_down() override;

  FireGolemTuning tuning;
};

// The flames that play over a fire golem, or its phantom, while it stands idle.
class objBossDrawPart final : public Instance {
 public:
  void draw(Canvas& canvas) override;
};

}  // namespace corvaleth
