/*
 * Runs the wasp's attack as a cycle around goal, state and the two timers. Outside an attack the
 * wasp hovers toward a point beside its prey, and arriving there sets kAttacking. While that state
 * holds, attack_timer counts the wind-up, aim_at moves goal onto the prey, and the wasp then dives
 * at that fixed point or sticks in a block on the way. break_off ends the attack and clears both
 * timers, so the next one starts from zero.
 */
#include "foes/flyers/wasp.h"

#include "catalog/sprites/foes.h"
#include "core/helpers/approach.h"
#include "core/helpers/space.h"
#include "core/sound.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr State kAttacking{12};
constexpr int kBuzzAlarm = 10;
constexpr Count kStepsPerBuzz{30, 90};
constexpr int kWindUpSteps = 50;

}  // namespace

void objWasp::create() {
  constexpr Count kHoverDistance{35, 70};

  Flyer::create();
  distance = roll(random(), kHoverDistance);
  set_alarm(kBuzzAlarm, roll(random(), kStepsPerBuzz));
}

void objWasp::on_destroy() {
  objEnemy::on_destroy();
  drop_dead();
  scr_play_sfx(*this, random().choose({sndWaspDeath1, sndWaspDeath2}));
}

void objWasp::alarm(int slot) {
  // The buzz alarm sets itself again with a fresh roll each time it rings, which keeps the sound
  // going at uneven gaps. Other slots belong to the base class.
  if (slot != kBuzzAlarm) return Flyer::alarm(slot);
  scr_play_sfx(*this, random().choose({sndWaspBuzz1, sndWaspBuzz2, sndWaspBuzz3}));
  set_alarm(kBuzzAlarm, roll(random(), kStepsPerBuzz));
}

void objWasp::step() {
  Flyer::step();
  if (hit_limit > 0) --hit_limit;
}

void objWasp::collision(Instance& other) {
  constexpr int kStepsPerSting = 30;

  // Both tests are needed: the sprite rules out a wasp stuck in the ground, and the timer rules
  // out one that is still winding up.
  const bool diving = sprite_index == sprWaspAttack && attack_timer > kWindUpSteps;
  if (!diving || hit_limit > 0 || !may_hurt(*other.as<objEntity>())) return;
  Flyer::collision(other);
  hit_limit = kStepsPerSting;
  break_off();
}

void objWasp::end_step() {
  constexpr double kStaggeringBlow = 100;

  if (at_least(take_damage, kStaggeringBlow)) break_off();
  Flyer::end_step();
}

void objWasp::roam() {
  if (state != kAttacking) hover();
  // Not an else, because hover may have just set kAttacking; the wind-up then begins in the same
  // step.
  if (state != kAttacking) return;

  sprite_index = sprWaspAttack;
  if (attack_timer <= kWindUpSteps) {
    wind_up();
  } else if (meets_at(0, 1, type::objBlock)) {
    stay_stuck();
  } else {
    dive();
  }
}

// The flashes come faster as the dive draws near.
void objWasp::draw(Canvas& canvas) {
  constexpr int kSlowFlash = 10, kFastFlash = 5, kHurryFrom = 30;

  // The wind-up flashes at 10, 20, 30, 35, 40, 45 and 50. During the dive the timer rests at 51,
  // which divides by neither interval, so the warning stops.
  const bool warns =
      attack_timer > 0 && attack_timer % (attack_timer < kHurryFrom ? kSlowFlash : kFastFlash) == 0;
  draw_creature(canvas, warns || white > 0);
}

void objWasp::hover() {
  break_off();  // a co-op pause ends an attack without telling it
  Flyer::roam();
  if (goal && round_int(x) == round_int(goal->x) && round_int(y) == round_int(goal->y)) state = kAttacking;
}

// It keeps its height while the prey is in the air.
void objWasp::steer_toward(const Instance& prey) {
  const bool follows_height = !goal || place_meeting(prey.x, prey.y + 1, type::objBlock);
  // Uses the facing from before this call, since face comes last. With the prey's centre at (300,
  // 200), distance 50 and facing 1, the goal is (250, 150).
  goal = Point{mid_x(prey) - distance * facing, follows_height ? mid_y(prey) - distance : goal->y};
  head(point_direction(round_int(x), round_int(y), round_int(goal->x), round_int(goal->y)));
  face(prey);
}

void objWasp::burrow() {
  if (!goal) return;
  x = approach(x, goal->x, move_x * move_speed * facing);
  y = approach(y, goal->y, move_y * move_speed);
}

void objWasp::wind_up() {
  stop();
  const Instance* prey = target.get(world());
  // The aim is taken once, on the last step of the wind-up. If it fails the timer stays put and
  // the next step tries again; without prey the count goes on and goal keeps its hover point.
  if (attack_timer == kWindUpSteps && prey && !aim_at(*prey)) return;
  ++attack_timer;
}

// Aims at his feet, or below them if he stands under cover. False if it finds no end to the terrain.
bool objWasp::aim_at(const Instance& prey) {
  constexpr int kMostProbes = 100;

  Point& aim = *goal;
  aim.x = prey.x;
  for (int depth = 1; place_meeting(aim.x, aim.y + depth, type::objBlock);) {
    aim.y = prey.y + ++depth;
    if (depth >= kMostProbes) return false;
  }
  // In the open the loop above does not run and aim.y is still the hover height, so the aim drops
  // to the prey's own y.
  if (!place_meeting(aim.x, aim.y + 1, type::objBlock)) aim.y = prey.y;
  return true;
}

void objWasp::stay_stuck() {
  constexpr int kStuckSteps = 200;

  // The timer is zero just on the first stuck step, so the sound plays once per miss.
  if (stuck_timer == 0) scr_play_sfx(*this, sndWaspSting);
  stop();
  sprite_index = sprWaspStuck;
  if (++stuck_timer >= kStuckSteps) break_off();
}

void objWasp::dive() {
  constexpr double kDiveSpeed = 4;

  if (equal(x, goal->x) && equal(y, goal->y)) return break_off();
  head(point_direction(x, y, goal->x, goal->y));
  x = approach(x, goal->x, std::abs(move_x) * kDiveSpeed);
  y = approach(y, goal->y, std::abs(move_y) * kDiveSpeed);
}

void objWasp::break_off() {
  // The state is touched only if it is kAttacking, so calling this in another state leaves that
  // state alone.
  if (state == kAttacking) state = State::normal;
  attack_timer = stuck_timer = 0;
}

void objWasp::stop() {
  hold_still();
  hsp = vsp = move_x = move_y = 0;
}

}  // namespace corvaleth
