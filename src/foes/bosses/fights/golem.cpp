/*
 * Adds leaps, summonses and a crack in the floor to the smasher's round. choose_attack() picks a
 * state by phase and distance, act() runs the leap and the summons itself and leaves other states
 * to Smasher, and animation_end() closes a summons. Counters carry a move from step to step, so
 * they must be back at zero before the same move starts again.
 */
#include "foes/bosses/fights/golem.h"

#include "catalog/sprites/bosses.h"
#include "core/helpers/approach.h"
#include "core/sound.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

constexpr double kFarReach = 200;  // of a leap or a summons
constexpr int kImpactFrame = 3;
constexpr int kFirstCallFrame = 4, kSecondCallFrame = 8;
constexpr int kSummonPhase = 3;

constexpr int kCrouchSteps = 60;
constexpr double kLeapSpeed = 5, kLeapGravity = 0.1;
constexpr double kLeapSteps = 80;  // in which it means to cover the distance
constexpr double kSlowestLeap = 1, kFastestLeap = 4;
constexpr int kLeaps = 3;
constexpr int kRestAfterLeaps = 360;

constexpr Point kCrack{28, 16};  // unscaled
constexpr double kCrackFade = 0.02;

}  // namespace

void Golem::animation_end() {
  // A finished smash allows the next summons, so in phase 3 the two take turns.
  if (state == boss_state_attack) summoned = false;
  if (state == boss_state_summon) {
    // Set before the call to Smasher::animation_end(), which therefore sees a running golem and
    // not a summons.
    state = boss_state_run;
    fire_wisps = 0;
    summoned = true;
  }
  Smasher::animation_end();
}

void Golem::draw(Canvas& canvas) {
  Smasher::draw(canvas);
  const bool standing = state == boss_state_rest || state == boss_state_stuck || state == boss_state_attack;
  if (!standing || crack_alpha <= 0) return;

  // Placed and mirrored by the facing at the blow, so the crack stays put when the golem turns.
  canvas.sprite(sprGolemCrack, 0, x + kCrack.x * crack_facing * xscale, y + kCrack.y * yscale,
                {.xscale = xscale * crack_facing, .yscale = yscale, .alpha = crack_alpha});
}

void Golem::act() {
  if (state == boss_state_leap) return leap();
  if (state == boss_state_summon) return summon();

  Smasher::act();
  if (state == boss_state_rest) {
    crack_alpha = approach(crack_alpha, 0, kCrackFade);
    if (raise_conversation()) calm_down();
  } else if (state == boss_state_stuck && raise_conversation()) {
    state = boss_state_rest;
  }
}

void Golem::choose_attack() {
  // In the leap phase it does not smash. In phase 3 a due summons also holds back the smash, even
  // while the hero is too far off for it.
  if (phase == kind.leap_phase) {
    if (hero_within(kFarReach)) enter(boss_state_leap);
  } else if (phase == kSummonPhase && !summoned && !exists(kind.wisp)) {
    if (hero_within(kFarReach)) enter(boss_state_summon);
  } else if (hero_within(kSmashReach)) {
    enter(boss_state_attack);
  }
}

void Golem::swing() {
  if (!at_frame(kImpactFrame)) return;
  throw_debris();
  strike_floor();
  crack_alpha = 1;
  crack_facing = facing;
  can_damage = kind.tires;
}

void Golem::summon() {
  hold_still();
  show(kind.summon, kActionRate);
  if (!at_frame(kFirstCallFrame) && !at_frame(kSecondCallFrame)) return;

  scr_play_sfx(*this, sndBossCast);
  // The first call of a summons sends wisps from the left and the second from the right; later
  // ones send none.
  if (prey() && fire_wisps <= 1) summon_wisps(fire_wisps);
  screen_shake(*this, kCastShake);
  ++fire_wisps;
}

void Golem::summon_wisp(int side, Point inset) const {
  spawn(kind.wisp, side == 0 ? inset.x : room().width - inset.x, inset.y);
}

void Golem::leap() {
  // Steps 1 to 60 are the crouch, and flight starts with step 61. The speeds must be set on step
  // 60, or the ground test below would count as a landing.
  if (++jump_counter <= kCrouchSteps) return crouch();

  show(greater(vsp, 0) ? kind.drop : kind.rise, kActionRate);
  if (meets_at(0, 1, type::objBlock)) {
    land();
  } else {
    vsp += kLeapGravity;
  }
}

void Golem::crouch() {
  hold_still();
  show(kind.crouch, kActionRate);
  face_prey();
  if (const Instance* hero = prey(); hero && jump_counter == kCrouchSteps) {
    vsp = -kLeapSpeed;
    // A hero 200 pixels away gives 200 / 80 = 2.5 pixels a step; one 40 away would give 0.5, which
    // is raised to 1.
    hsp = std::clamp(distance_to(*hero) / kLeapSteps, kSlowestLeap, kFastestLeap) * facing;
  }
}

void Golem::land() {
  constexpr double kBlastBelow = 20;

  spawn(type::objRockGolemExplosion, x, y + kBlastBelow);
  shake_rocks_loose();
  raise_dust_cloud({x, y}, kBeforeScene);
  jump_counter = 0;
  state = boss_state_run;
  // The first two landings go back to the run with the count kept; the third clears it and rests.
  if (++jump_attack_counter < kLeaps) return;

  jump_attack_counter = 0;
  can_damage = kind.tires;
  rest_for(kRestAfterLeaps);
}

void Golem::shake_rocks_loose() const {
  constexpr int kMostRocksASide = 4;
  constexpr double kSpacing = 75, kMargin = 25;

  for (const int side : {-1, 1}) {
    const double space = side < 0 ? x : room().width - x;
    // With 250 pixels to the side, rocks fall 75 and 150 away. The third would need more than 3 *
    // 75 + 25 = 250, so it is left out.
    for (int rock = 1; rock <= kMostRocksASide && greater(space, rock * kSpacing + kMargin); ++rock) {
      spawn(kind.rock, x + side * rock * kSpacing, kind.rock_y);
    }
  }
}

}  // namespace corvaleth
