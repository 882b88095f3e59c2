/*
 * Gives self-moving blocks their common start: a delay line if the game is connected when they are
 * created. One-way platforms also remember a starting velocity, which an alarm restores after they
 * have followed another peer.
 */
#include "world/blocks/moving.h"

#include "core/coop/coop_hooks.h"
#include "core/settings/engine_settings.h"
#include "core/worlds.h"

namespace corvaleth {
namespace {

// It takes the place of the alarm that picks a random look.
constexpr int kRestartAlarm = objBlock::kLookAlarm;

}  // namespace

void objSolidMoving::create() {
  objSolid::create();
  if (coop().scr_Multiplayer_IS_CONNECTED()) start_delay_line();
}

void objSemiSolidMoving::create() {
  objSemiSolid::create();
  if (coop().scr_Multiplayer_IS_CONNECTED()) start_delay_line();
}

bool objSemiSolidMoving::set_value(const RoomValue& value) {
  const bool known = objSemiSolid::set_value(value);
  // Copied after every value, so the room may list `hsp` and `vsp` in either order.
  hsp_start = hsp;
  vsp_start = vsp;
  return known;
}

void objSemiSolidMoving::alarm(int /*slot*/) {
  hsp = hsp_start;
  vsp = vsp_start;
}

void objSemiSolidMoving::scr_Multiplayer_STOP_Control_Receiver() {
  constexpr int kRestartSteps = 60;

  objSemiSolid::scr_Multiplayer_STOP_Control_Receiver();
  // Each call winds the alarm back to 60 steps, so it runs out only after the calls have ceased.
  set_alarm(kRestartAlarm, kRestartSteps);
}

void objMovingPlatform::create() {
  objSemiSolidMoving::create();
  // Both are set because the alarm copies `vsp_start` into `vsp`; with `vsp` alone, a restart
  // would leave the platform standing.
  vsp = vsp_start = -1;
  keep_to_best_speed(*this);
}

void keep_to_best_speed(objBlock& block) {
  if (!engine_settings(block.game()).GameSetBestPlatformSpeed) return;
  // Only ever lowers a limit: 1.5 becomes 1, while 0.5 stays. Callers therefore set their own
  // limits first.
  block.hsp_max = std::min(block.hsp_max, 1.0);
  block.vsp_max = std::min(block.vsp_max, 1.0);
}

bool is_snowy(RoomId room) { return room >= rm_level25 && room <= rm_level28; }

}  // namespace corvaleth
