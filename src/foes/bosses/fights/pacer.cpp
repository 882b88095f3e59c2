/*
 * Paces a boss between two ends of the room, x1 on the left and x0 on the right, with volleys and
 * summonses before the crossing in later phases. Phase 1 goes straight to the run, phase 2 shoots
 * first, and phase 3 summons, then shoots, then runs. The derived boss supplies shoot() and
 * call_down().
 */
#include "foes/bosses/fights/pacer.h"

#include "core/sound.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr int kRestSteps = 340;
constexpr int kAttackEndFrame = 9;
constexpr int kDropFrame = 5, kSummonEndFrame = 6;
constexpr int kDrops = 3;
constexpr int kDropScatter = 10;

}  // namespace

void Pacer::create() {
  Fight::create();
  stand_on_ground();
  move_speed = pace.speed;
  can_damage = !pace.armoured;
  target_x = x;
}

std::optional<double> Pacer::aim_drop() const {
  const Instance* hero = prey();
  if (!hero) return std::nullopt;
  return hero->x + random().integer(-kDropScatter, kDropScatter);
}

void Pacer::begin_attack() {
  // From between the ends it keeps the target it had.
  if (x >= x0) target_x = x1;
  if (x <= x1) target_x = x0;
  shots = drops = 0;
  if (phase == 1) {
    set_off(pace.bare_box_life);
  } else {
    enter(phase == 2 ? boss_state_attack : boss_state_summon);
  }
}

void Pacer::fight() {
  // Worked out anew in each step, so an armoured boss is open just while it rests.
  can_damage = !pace.armoured || state == boss_state_rest;
  if (state != boss_state_run) hold_still();

  if (state == boss_state_run) {
    cross();
  } else if (state == boss_state_attack) {
    attack();
  } else if (state == boss_state_summon) {
    summon();
  } else {
    image_speed = kRestRate;
    raise_conversation();
  }
  advance_phase();
}

void Pacer::set_off(int box_life) {
  state = boss_state_run;
  bear_body_box(box_life);
}

void Pacer::cross() {
  tread(pace.footfall, pace.footfall_steps);
  const bool leftward = target_x == x1 && x >= x1;
  const bool rightward = target_x == x0 && x <= x0;
  // Reached once it has gone past the end it made for, which is what begin_attack() tests to pick
  // the other one.
  if (!leftward && !rightward) return arrive();

  facing = leftward ? -1 : 1;
  hsp = move_speed * facing;
  show(pace.run, pace.run_rate);
}

void Pacer::arrive() {
  facing = target_x == x1 ? 1 : -1;
  sprite_index = spr_idle;
  // Between crossings the attack alarm is set for a single step; the long rest follows the last
  // one.
  if (++attack_counter < pace.crossings) return set_alarm(kAttackAlarm, 1);

  attack_counter = 0;
  state = boss_state_rest;
  scr_play_sfx(*this, sndBossHalt);
  set_alarm(kAttackAlarm, kRestSteps);
}

void Pacer::attack() {
  show(pace.attack, kActionRate);
  if (shoot()) ++shots;
  // Both must hold, so the swing is played out to frame 9 even when the last shot left earlier.
  if (at_frame(kAttackEndFrame) && shots >= pace.shots) set_off(pace.box_life);
}

void Pacer::summon() {
  show(pace.summon, kActionRate);
  if (at_frame(kDropFrame)) {
    call_down();
    ++drops;
  }
  // One drop on frame 5 of each run, so the third run leads on to the volley at frame 6.
  if (at_frame(kSummonEndFrame) && drops >= kDrops) enter(boss_state_attack);
}

}  // namespace corvaleth
