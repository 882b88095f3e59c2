/*
 * Gives foes on legs their default physics and the tests and moves that their own End Steps are
 * built from. The tests probe ahead along hsp, and the moves write straight to the foe's motion.
 */
#include "foes/walkers/walker.h"

#include "core/combat/weapon.h"
#include "core/coop/delay_line.h"

namespace corvaleth {
namespace {

// A hero this much higher or lower is on another storey.
constexpr double kStorey = 30;

}  // namespace

void Walker::create() {
  objEnemy::create();
  grav = 0.18;
  air_frict = 0.04;
  air_acc = 0;
  ground_frict = ground_acc = 0.09;
  y_bounce = 0.25;
  // Weapons know their wielder only as an objEnemy, so they read these copies. A later change to
  // pictures does not reach them.
  spr_idle = pictures.idle;
  spr_attack = pictures.attack;
  spr_stuck = pictures.stuck;
}

bool Walker::set_value(const RoomValue& value) {
  return value.assign("move_speed", move_speed) ||
         (melee_weapon && value.assign("damage", melee_weapon->damage)) || objEnemy::set_value(value);
}

double Walker::look_ahead() const {
  constexpr double kLookAhead = 10;
  return kLookAhead * sign(hsp);
}

bool Walker::is_at_end_of_beat() const {
  const LivePlatforms live(game());
  return collide_x || !check_collision(look_ahead(), 1);
}

bool Walker::marker_ahead(double dy) const { return meets_at(look_ahead(), dy, type::objPlatformReverse); }

void Walker::turn_round() {
  facing = -facing;
  // Stopping also makes look_ahead() 0, so the next ground test reads beneath the foe and not past
  // the ledge.
  hsp = 0;
}

void Walker::drop_toward(const Instance& hero) {
  constexpr double kAcross = 50;
  constexpr double kSink = 5;

  if (hero.y - y > kStorey && std::abs(hero.x - x) < kAcross && meets_at(0, 1, type::objSemiSolid))
    y += kSink;
}

bool Walker::climb_toward(const Instance& hero) {
  constexpr double kReach = 100, kAcross = 30;
  constexpr double kKick = 2;

  if (distance_to(hero) >= kReach || y - hero.y <= kStorey || std::abs(hero.x - x) >= kAcross) return false;
  // The jump is asked for even when there is no wall to kick off and the answer is false.
  move_jump = 1;
  if (meets_at(1, 0, type::objSolid)) {
    hsp -= kKick;
  } else if (meets_at(-1, 0, type::objSolid)) {
    hsp = kKick;
  } else {
    return false;
  }
  jumps = 0;
  return true;
}

bool Walker::flinch_if_hurt(double pace) {
  // old_hp starts at 0, so a subclass must first set it to hp; against 0, a drop from 50 to 40
  // goes unnoticed.
  if (!less(hp, old_hp)) return false;
  old_hp = hp;
  show(pictures.hurt, pace);
  image_index = 0;
  return true;
}

void Walker::show_motion(double idle_pace) {
  constexpr double kFramesAPixel = 1.5;
  constexpr double kAirPace = 0.5;

  if (!ground) {
    show(vsp > 0 ? pictures.fall : pictures.jump, kAirPace);
  } else if (move_x != 0) {
    // The pace follows the real speed: hsp 2 gives 3, and pushing at a wall with hsp 0 gives 0.
    show(pictures.run, kFramesAPixel * std::abs(hsp));
  } else {
    show(pictures.idle, idle_pace);
  }
}

}  // namespace corvaleth
