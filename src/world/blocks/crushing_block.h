#pragma once

#include "world/blocks/moving.h"

namespace corvaleth {

// Hangs over a shaft until a creature is below, then charges, slams down, settles and rises again.
class objCrushingBlock : public objSolidMoving {
 public:
  void create() override;
  void room_start() override;
  void animation_end() override;
  void end_step() override;
  void scr_Multiplayer_STOP_Control_Receiver() override;

 private:
  enum class Phase : std::int8_t { replayed = -1, idle, charging, slamming, rising };

  void watch();
  void charge();
  void slam();
  void rise();
  void fall_asleep();
  void sound_impact();

  Phase phase = Phase::idle;
  Rectangle shaft;  // what it watches
  int charge_timer = 0;
  int attack_timer = 0;  // how many more times it taps the floor before it rises
};

}  // namespace corvaleth
