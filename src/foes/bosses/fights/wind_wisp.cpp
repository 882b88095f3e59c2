/*
 * Flies the wisp by setting a target and letting fly() carry it there, with each stop recognised
 * by its exact position. Phases 1 and 2 share the round in patrol(), and phase 2 adds the passes
 * of skim() before the round closes. Phase 3 hovers instead. Attacks are started through
 * kAttackAlarm, and their effect comes when the attack animation ends: a ring of gusts, or small
 * wisps in phase 3.
 */
#include "foes/bosses/fights/wind_wisp.h"

#include "catalog/sprites/bosses.h"
#include "catalog/sprites/corpses.h"
#include "core/sound.h"
#include "foes/weapons/shots.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr FlightKind kFlight{.idle = sprWindWispIdle,
                             .attack = sprWindWispAttack,
                             .scale = 2,
                             .idle_rate = 1,
                             .damage = 30,
                             .lift = 3,
                             .touch_steps = 60,
                             .air_frict = 0.68,
                             .ground_frict = 0.08,
                             .acc = 0.05};

constexpr int kFlyOnAlarm = 2;
constexpr int kBlowSteps = 30;
constexpr int kGustSpacing = 30;  // degrees
constexpr Shake kBlowShake{5, 5, 5};
constexpr std::array kGusts{sndGust1, sndGust2, sndGust3, sndGust4};

constexpr double kPatrolMargin = 32, kSkimMargin = 30;
constexpr double kLowLine = 186, kSkimLine = 196;
constexpr double kSkimSpeed = 5;
constexpr int kSkimTurns = 3;

constexpr int kHoverPhase = 3;
constexpr int kHoverSteps = 300;
constexpr int kWispsAtATime = 2;
constexpr double kWispSpeed = 3;

}  // namespace

WindWispFight::WindWispFight(const WindWispBossTuning& tuning) : FlyingFight(kFlight), tuning(tuning) {}

void WindWispFight::create() {
  FlyingFight::create();
  // Neither patrol nor hover runs in phase 0, so it just flies to its place until resume(0) sets
  // phase 1.
  phase = 0;
  head_for({middle(), tuning.flight_line});
}

void WindWispFight::alarm(int slot) {
  FlyingFight::alarm(slot);
  if (slot == kFlyOnAlarm) show(sprWindWispMove, 1);
}

void WindWispFight::animation_end() {
  // Other pictures reach their end too, and those must not blow anything.
  if (!attacking()) return;

  screen_shake(*this, kBlowShake);
  scr_play_sfx(*this, random().choose(kGusts));
  if (phase == kHoverPhase) {
    loose_wisp();
  } else {
    blow_ring();
  }
}

void WindWispFight::resume(int block) {
  if (block == 0) {
    phase = 1;
  } else if (block == 1) {
    // This is the very point where skim() starts its passes, so in phase 2 it goes to the floor
    // first and to the patrol afterwards.
    head_for({middle(), kLowLine});
    sprite_index = sprWindWispMove;
  } else {
    FlyingFight::resume(block);
  }
}

void WindWispFight::burst_apart() { go_up_in({sprWindWispDie, kFlight.scale, tuning.burst_alarm}); }

void WindWispFight::fight() {
  if (advance_phase()) {
    // Only patrol() clears this flag, and phase 3 no longer calls it. Left set, it would keep the
    // hovering wisp from ever turning to the hero.
    returning = false;
    sprite_index = spr_idle;
  }
  raise_conversation();

  if (sprite_index == spr_idle && !returning) look_at_prey();
  // On a purely vertical flight target_x equals x, and it faces left.
  if (sprite_index == sprWindWispMove) facing = target_x > x ? 1 : -1;

  // A blow that knocked it back onto its stop in mid-breath must not start the breath over for ever.
  if (phase == kHoverPhase) {
    hover();
  } else if (phase > 0 && !attacking()) {
    patrol();
    if (phase == 2) skim();
  }
  if (!attacking()) fly(spd);
}

// From the middle to the right end, to the left end, and back to the middle.
void WindWispFight::patrol() {
  const double line = tuning.flight_line, left = kPatrolMargin, right = room().width - kPatrolMargin;
  const bool in_the_middle = is_at({middle(), line});

  if (in_the_middle && returning) {
    first_attack = returning = false;
    dash_counter = 0;
  } else if (in_the_middle && !first_attack) {
    // The middle is crossed twice before the left end. The first time the target is still the
    // middle, so it heads right; on the way back the target is already the left end and is kept.
    // It blows both times.
    head_for({equal(target_x, left) ? left : right, line});
    blow_at_once();
  } else if (is_at({right, line})) {
    target_x = left;
    blow_at_once();
  } else if (is_at({left, line})) {
    target_x = middle();
    first_attack = true;
    blow_at_once();
  } else if (in_the_middle && equal(target_x, middle())) {
    // Reached only after the left end, when first_attack is set. Phase 1 closes the round here,
    // and the next step resets the flags. Phase 2 goes down to the low line, and the round closes
    // only when skim() has brought it back up.
    if (phase == 1) {
      returning = true;
    } else {
      target_y = kLowLine;
      blow_at_once();
    }
  }
}

// To and fro along the floor, and slowly back up in the middle.
void WindWispFight::skim() {
  const double left = kSkimMargin, right = room().width - kSkimMargin;

  if (is_at({middle(), kLowLine}) && !returning) {
    head_for({right, kSkimLine});
    spd = kSkimSpeed;
  } else if (is_at({left, kSkimLine}) && dash_counter >= kSkimTurns) {
    target_x = middle();
    spd = 1;
    returning = true;
  } else if (is_at({left, kSkimLine}) || is_at({right, kSkimLine})) {
    // Mirrors its position to get the opposite end. The counter reads 1 at the right end, 2 at the
    // left and 3 at the right again, so the next arrival on the left turns it back to the middle
    // after four passes.
    target_x = room().width - x;
    ++dash_counter;
  } else if (is_at({middle(), kSkimLine}) && returning) {
    target_y = tuning.flight_line;
    sprite_index = spr_idle;
  }
}

void WindWispFight::hover() {
  head_for({middle(), tuning.flight_line});
  // Set only when it is not running, since setting it in every step would put the attack off for
  // ever.
  if (!alarm_running(kAttackAlarm)) set_alarm(kAttackAlarm, kHoverSteps);
}

void WindWispFight::blow_ring() {
  // Twelve gusts, from 0 to 330 degrees. Each keeps the speed it was made with and takes on the
  // wisp's tint.
  for (int direction = 0; direction < 360; direction += kGustSpacing) {
    FoeShot& gust = fire_shot(*this, type::objWindWispProjectile, x, y);
    gust.set_motion(gust.speed(), direction);
    gust.image_blend = image_blend;
    gust.image_alpha = image_alpha;
  }
  // Holds the last picture for 30 steps. If the animation ran on, it could end again and blow a
  // second ring before kFlyOnAlarm brings back the flying picture.
  image_speed = 0;
  set_alarm(kFlyOnAlarm, kBlowSteps);
}

void WindWispFight::loose_wisp() {
  spawn(type::objWindWispSpawn, x, y).set_velocity(kWispSpeed * facing, 0);
  // The first wisp leaves the way it faces; then it turns, and the next end of the animation sends
  // the second the other way. The count of 2 ends the attack and starts a fresh wait of 300 steps.
  if (++bullets_shot < kWispsAtATime) {
    facing = -facing;
    return;
  }
  sprite_index = spr_idle;
  bullets_shot = 0;
  set_alarm(kAttackAlarm, kHoverSteps);
}

}  // namespace corvaleth
