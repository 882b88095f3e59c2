#pragma once

#include <optional>

#include "foes/bosses/fight.h"

namespace corvaleth {

struct SlugBossTuning {
  bool slams_all = false;  // a slam that reaches one hero throws them all
};

// The great slug creeps at the hero in pulses and slams him when he is near. Every wound sheds small slugs,
// one for each phase.
class SlugFight : public Fight {
 public:
  explicit SlugFight(const SlugBossTuning& tuning = {}) : tuning(tuning) {}

  void create() override;
  void collision(Instance& other) override;

 protected:
  void resume(int block) override;

 private:
  void begin_attack() override;
  void fight() override;
  void creep();
  void slam();
  void spit_fire();
  void shed_slugs();

  SlugBossTuning tuning;
  std::optional<double> old_hp;  // when it last shed
  int damage_limit = 0;          // steps since its touch last hurt
  int fire_wisps = 0;            // spat in the running attack
};

}  // namespace corvaleth
