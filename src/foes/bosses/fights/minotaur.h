#pragma once

#include "foes/bosses/fights/pacer.h"

namespace corvaleth {

struct MinotaurTuning {
  double damage = 40;
  bool blasts = false;  // each slash bursts around it too
};

// The minotaur: a pacer that charges three times before it drops its guard. Its axe sends waves along the
// floor and shakes rocks down.
class MinotaurFight : public Pacer {
 public:
  explicit MinotaurFight(const MinotaurTuning& tuning = {});
  void create() override;

 private:
  bool shoot() override;
  void call_down() override;

  MinotaurTuning tuning;
  double rock_x = 0;  // where the latest rock fell
};

}  // namespace corvaleth
