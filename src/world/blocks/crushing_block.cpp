/*
 * Runs a trap as a state machine, advanced once a step after the base step has set `collide_y`.
 * Watching looks for a creature in the shaft, charging counts down, slamming bounces until the
 * block settles, and rising brings it back to `ystart` and to watching. The shaft is measured at
 * room start, before there is anything to watch.
 */
#include "world/blocks/crushing_block.h"

#include "catalog/sprites/world.h"
#include "core/sound.h"

namespace corvaleth {

void objCrushingBlock::create() {
  objSolidMoving::create();
  breakable = false;
  can_crush = true;
}

// Not in Create: the floor may be placed after the crusher.
void objCrushingBlock::room_start() {
  constexpr double kInset = 4;
  constexpr double kProbe = 4, kDeepest = 512;

  const Box box = bbox();
  shaft = {x + kInset, static_cast<double>(box.bottom), box.right - kInset, static_cast<double>(box.bottom)};
  // Lengthens the shaft 4 pixels at a time until it meets a solid or is 512 deep. The inset keeps
  // solids that merely flank the block from ending it early.
  do {
    shaft.y2 += kProbe;
  } while (shaft.y2 - shaft.y1 < kDeepest && !any_in(shaft, type::objSolid));
}

void objCrushingBlock::animation_end() {
  if (!is_simulated_here()) return;
  if (sprite_index == sprCrushingBlock) {
    sprite_index = sprCrushingBlockCharged;
  } else if (sprite_index == sprCrushingBlockEnd) {
    fall_asleep();
  }
}

void objCrushingBlock::end_step() {
  objSolidMoving::end_step();
  switch (phase) {
    // Takes no action for this step. Unless another replay resets the phase, the next step starts
    // the climb home from wherever the block was left, and only then does it watch again.
    case Phase::replayed: phase = Phase::rising; break;
    case Phase::idle: watch(); break;
    case Phase::charging: charge(); break;
    case Phase::slamming: slam(); break;
    case Phase::rising: rise(); break;
  }
  if (collide_y && !StateOnce) sound_impact();
}

void objCrushingBlock::scr_Multiplayer_STOP_Control_Receiver() {
  objSolidMoving::scr_Multiplayer_STOP_Control_Receiver();
  phase = Phase::replayed;
}

void objCrushingBlock::watch() {
  constexpr int kChargeSteps = 25;

  fall_asleep();
  if (!any_in(shaft, type::objEntity) && !any_in(shaft, type::obj_MultiplayerPlayer)) return;
  phase = Phase::charging;
  charge_timer = kChargeSteps;
}

void objCrushingBlock::charge() {
  constexpr int kTaps = 10;

  image_speed = 0.5;
  // Set to 25, the timer lets the slam begin on the 25th call.
  if (--charge_timer > 0) return;
  phase = Phase::slamming;
  attack_timer = kTaps;
}

void objCrushingBlock::slam() {
  constexpr double kGravity = 0.5;
  constexpr double kSettled = 0.2;

  vsp += kGravity;
  if (!collide_y) return;
  vsp /= 2;
  // A contact counts as a tap only once the halved speed is under 0.2; harder ones leave
  // `attack_timer` alone, since the test stops at its first half. The tenth tap ends the slam.
  if (!less(std::abs(vsp), kSettled) || --attack_timer > 0) return;
  phase = Phase::rising;
  sprite_index = sprCrushingBlockEnd;
  image_index = 0;
}

void objCrushingBlock::rise() {
  constexpr double kEase = 40, kLeastSpeed = 0.25;

  // The climb slows as it nears home: 40 pixels below, the speed is -1.25, and 10 below, -0.5.
  // Without the constant part it would creep ever more slowly and not arrive.
  vsp = (ystart - y) / kEase - kLeastSpeed;
  if (y > ystart) return;
  phase = Phase::idle;
  vsp = 0;
  // Undoes any overshoot, so that repeated slams do not shift the resting place.
  y = ystart;
}

void objCrushingBlock::fall_asleep() {
  sprite_index = sprCrushingBlock;
  image_index = 0;
  image_speed = 0;
}

// It bounces, and only the first blow is to be heard.
void objCrushingBlock::sound_impact() {
  constexpr int kQuietAlarm = 1;
  constexpr int kQuietSteps = 120;

  if (alarm_running(kQuietAlarm)) return;
  scr_play_sfx(*this, sndCrusherImpact);
  set_alarm(kQuietAlarm, kQuietSteps);
}

}  // namespace corvaleth
