/*
 * Drives a giant through a cycle of walking, smashing, being stuck and resting. The steps in act()
 * move it and pick its picture, while the ends of animations carry it from smash to stuck to rest.
 * A derived kind decides when to strike in choose_attack() and what the blow does in swing(), with
 * the helpers here for reach, debris and dust.
 */
#include "foes/bosses/fights/smasher.h"

#include "catalog/sounds.h"
#include "world/debris/piece.h"

namespace corvaleth {
namespace {

constexpr int kFootfallSteps = 20;
constexpr int kRestSteps = 80;  // after it has pulled itself free

}  // namespace

void Smasher::create() {
  Fight::create();
  stand_on_ground();
  take_shape(gait.idle, 2);
  move_speed = 1;
  can_damage = false;
  set_alarm(kAttackAlarm, kFirstRestSteps);
}

void Smasher::animation_end() {
  // Both tests run in one call on purpose. With stuck_loops at 4 the end of the smash counts 1,
  // the next three loops bring 4, and the fourth stuck loop makes 5, which starts the rest.
  if (state == boss_state_attack) state = boss_state_stuck;
  // The end of the smash itself is counted too.
  if (state == boss_state_stuck && ++stuck_counter > gait.stuck_loops) {
    stuck_counter = 0;
    rest_for(kRestSteps);
  }
}

void Smasher::begin_attack() {
  hsp = vsp = 0;
  state = boss_state_run;
  // Closes it to damage again for the walk, whatever the kind opened during the last attack or
  // rest.
  can_damage = false;
}

void Smasher::fight() {
  act();
  advance_phase();
  keep_clear_of_terrain();
}

void Smasher::act() {
  // Walking must return before hold_still(), which is meant for the states that stand in place.
  if (state == boss_state_run) {
    walk();
    choose_attack();
    return;
  }

  hold_still();
  if (state == boss_state_attack) {
    show(gait.smash, kActionRate);
    swing();
  } else if (state == boss_state_stuck) {
    show(gait.stuck, 1);
  } else {
    face_prey();
    show(spr_idle, gait.rest_rate);
  }
}

void Smasher::walk() {
  // Tests the picture left by the step before, so footfalls begin only once the running picture is
  // already showing.
  if (sprite_index == gait.run) tread(sndBossFootstep, kFootfallSteps);
  const Instance* hero = prey();
  if (!hero || equal(hero->x, x)) return;

  face(*hero);
  hsp = move_speed * facing;
  show(gait.run, kActionRate);
}

bool Smasher::hero_within(double reach) const {
  constexpr double kAbove = 20, kBelow = 50;
  return any_in(ahead(reach, kAbove, kBelow), type::objPlayer, Precision::box);
}

void Smasher::throw_debris() const {
  constexpr int kPieces = 4;
  // The mirrored box is written out because negating 50 and 55 would swap its left and right
  // edges.
  constexpr Box kAhead{50, 15, 55, 20}, kAheadMirrored{-55, 15, -50, 20};

  const Box area = (facing > 0 ? kAhead : kAheadMirrored).moved(round_int(x), round_int(y));
  for (int piece = 0; piece < kPieces; ++piece) throw_rubble(*this, area, gait.rubble);
}

void Smasher::strike_floor() const {
  constexpr Point kBlast{30, 20}, kCloud{50, 15};

  spawn(type::objRockGolemExplosion, x + kBlast.x * facing, y + kBlast.y);
  raise_dust_cloud({x + kCloud.x * facing, y + kCloud.y}, kBehindScene);
}

void Smasher::rest_for(int steps) {
  state = boss_state_rest;
  set_alarm(kAttackAlarm, steps);
}

// Moves by at most one pixel a test, and each test sees the position left by the ones before it.
// If the first line lifts it out of a block and x stays put, the last line finds that block just
// below and does not push it back down.
void Smasher::keep_clear_of_terrain() {
  if (meets_at(0, 0, type::objBlock)) y -= 1;
  if (meets_at(1, 0, type::objBlock)) x -= 1;
  if (meets_at(-1, 0, type::objBlock)) x += 1;
  if (!meets_at(0, 1, type::objBlock)) y += 1;
}

}  // namespace corvaleth
