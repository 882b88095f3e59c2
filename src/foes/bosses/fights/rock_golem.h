#pragma once

#include "foes/bosses/fights/golem.h"

namespace corvaleth {

// The rock golem smashes in phase 1, leaps in phase 2 and calls earth wisps in phase 3. Each effort leaves
// it open for a while.
class RockGolemFight : public Golem {
 public:
  RockGolemFight();

 private:
  void summon_wisps(int side) const override;
};

}  // namespace corvaleth
