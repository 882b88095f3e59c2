#pragma once

#include "foes/bosses/fights/flyer.h"

namespace corvaleth {

struct FireWispBossTuning {
  TypeId ball = type::objFireWispProjectile;
};

// The great fire wisp keeps to its place and sings homing fire balls, to either side in turn.
class FireWispFight : public FlyingFight {
 public:
  explicit FireWispFight(const FireWispBossTuning& tuning = {});
  void create() override;
  void animation_end() override;

 protected:
  void burst_apart() override;

 private:
  void fight() override;

  FireWispBossTuning tuning;
  int bullets_shot = 0;
};

}  // namespace corvaleth
