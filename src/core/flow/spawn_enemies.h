#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// Sizes the waves of an arena mode. It counts a wave's foes and keeps their beat, but creates none.
class objSpawnEnemies final : public Instance {
 public:
  static constexpr int kWaveAlarm = 0;
  static constexpr int kBeatAlarm = 1;

  void create() override;
  void alarm(int slot) override;
  void step() override;

  int spawn_enemies = 0;
};

}  // namespace corvaleth
