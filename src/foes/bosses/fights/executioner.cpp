/*
 * Runs a boss that smashes the floor when a hero is within reach and summons eyes from both sides
 * on its own timers. Choosing the attack starts both the animation, whose frames drive swing(),
 * and an alarm for the impact on the floor.
 */
#include "foes/bosses/fights/executioner.h"

#include "catalog/sprites/bosses.h"
#include "catalog/sprites/world.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr Gait kGait{.idle = sprExecutionerIdle,
                     .run = sprExecutionerRun,
                     .smash = sprExecutionerSmash,
                     .stuck = sprExecutionerStuck,
                     .rubble = sprGreyPiece,
                     .rest_rate = 0.6,
                     .stuck_loops = 2};

constexpr int kLeftEyeAlarm = 5, kRightEyeAlarm = 6, kImpactAlarm = 9;
// The sides start 180 steps apart and repeat every 360, so the calls alternate: left at 60, right
// at 240, left at 420.
constexpr int kFirstLeftEye = 60, kFirstRightEye = 240, kEyeSteps = 360;
constexpr Point kEyeInset{20, -40};
constexpr int kOpeningFrame = 4;
constexpr int kImpactSteps = 25;

}  // namespace

ExecutionerFight::ExecutionerFight() : Smasher(kGait) {}

void ExecutionerFight::create() {
  Smasher::create();
  set_alarm(kLeftEyeAlarm, kFirstLeftEye);
  set_alarm(kRightEyeAlarm, kFirstRightEye);
}

void ExecutionerFight::alarm(int slot) {
  Smasher::alarm(slot);
  if (slot == kImpactAlarm) {
    scr_play_sfx(*this, sndExecutionerSmash);
    strike_floor();
  } else if (slot == kLeftEyeAlarm || slot == kRightEyeAlarm) {
    call_eye(slot == kLeftEyeAlarm ? kEyeInset.x : room().width - kEyeInset.x);
    // Set again even if a conversation suppressed the eye, so the rhythm goes on.
    set_alarm(slot, kEyeSteps);
  }
}

void ExecutionerFight::animation_end() {
  Smasher::animation_end();
  // Read after the base call, so that a state set there counts. Outside the stuck state this ends
  // the opening that swing() gave.
  can_damage = state == boss_state_stuck;
}

void ExecutionerFight::choose_attack() {
  if (!hero_within(kSmashReach)) return;
  enter(boss_state_attack);
  set_alarm(kImpactAlarm, kImpactSteps);
}

void ExecutionerFight::swing() {
  if (!at_frame(kOpeningFrame)) return;
  throw_debris();
  can_damage = true;
}

void ExecutionerFight::call_eye(double at_x) const {
  if (people_talk()) return;
  spawn(type::objOculothoraxExecutioner, at_x, kEyeInset.y);
  scr_play_sfx(*this, sndEyeSummon);
}

}  // namespace corvaleth
