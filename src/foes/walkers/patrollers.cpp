/*
 * Runs the foes that walk a beat until a hero comes into play. The shared foe step goes first in
 * each End Step and may destroy the foe, so nothing else runs until that is checked. patrol() then
 * picks a direction, which a charge or a halt later in the same step can replace. The bandit keeps
 * its state in alarms, the shade in a flag and a countdown.
 */
#include "foes/walkers/patrollers.h"

#include "foes/walkers/fighter_kinds.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

constexpr int kChargeAlarm = 0;  // runs for as long as the charge
constexpr int kTurnLockAlarm = 3;

}  // namespace

objBandit1::objBandit1() : Walker(kBanditPictures) {}

void objBandit1::create() {
  Walker::create();
  hp = kBandit.hp;
  move_speed = roll(random(), kBandit.move_speed);
  xscale = yscale = image_xscale = image_yscale = 1.5;
  snd_die = random().choose(kDeathCries);
  collide_with(type::objPlayer);
}

void objBandit1::on_destroy() {
  objEnemy::on_destroy();
  leave_body(*this, pictures.die, kPocketMoney);
}

void objBandit1::alarm(int slot) {
  objEnemy::alarm(slot);
  // The charge keeps can_damage off, so its end must restore it. If a hero is still in view,
  // end_step() can start a new charge and turn it off again.
  if (slot == kChargeAlarm) can_damage = true;
}

void objBandit1::collision(Instance& hero) {
  constexpr double kDamage = 30, kKnockback = 1, kLift = 2;
  shove(*hero.as<objEntity>(), kDamage, kKnockback, kLift);
}

void objBandit1::end_step() {
  constexpr int kChargeSteps = 120;

  objEnemy::end_step();
  if (destroyed()) return;

  if (!alarm_running(kChargeAlarm) && steers()) {
    patrol();
    if (sees_hero()) set_alarm(kChargeAlarm, kChargeSteps);
  }
  // A running charge skips patrol(), so neither wall nor ledge turns it. With facing -1, move_x is
  // -2.
  if (alarm_running(kChargeAlarm)) {
    move_x = kChaseFactor * facing;
    can_damage = false;
  }
  show_motion();
}

void objBandit1::patrol() {
  constexpr int kTurnLockSteps = 5;

  // Holds off a second turn for 5 steps. If the end of the beat still read true after a turn, the
  // bandit would otherwise flip back and forth on the spot.
  if (!alarm_running(kTurnLockAlarm) && is_at_end_of_beat()) {
    turn_round();
    set_alarm(kTurnLockAlarm, kTurnLockSteps);
  }
  move_x = facing;
}

// Facing plays no part, so a hero behind the bandit also starts a charge, in the wrong direction.
bool objBandit1::sees_hero() const {
  constexpr double kSight = 250;

  const Instance* hero = world().first(type::objPlayer);
  return hero && distance_to(*hero) < kSight && !any_in(Line{x, y, hero->x, hero->y}, type::objBlock);
}

void Spectre::create() {
  Walker::create();
  hp = 100'000;
  can_damage = false;
  facing = roll_sign(random());
  image_speed = 1;
}

void Spectre::on_destroy() {
  objEnemy::on_destroy();
  if (!shows_effects()) return;
  objDead& corpse = leave_corpse(*this, pictures.die);
  corpse.hsp += hsp;
  corpse.vsp += vsp;
}

void Spectre::end_step() {
  objEnemy::end_step();
  if (destroyed()) return;
  if (!people_talk()) return haunt();
  hold_still();
  show(pictures.idle, kIdlePace);
}

void Spectre::patrol() {
  if (!steers()) return;
  if (is_at_end_of_beat() || marker_ahead(1)) turn_round();
  move_x = facing;
}

objReaper::objReaper() : Spectre({.idle = sprReaperIdle, .run = sprReaperMove, .die = sprReaperDie}) {}

void objReaper::create() {
  Spectre::create();
  move_speed = 0.75;
  collide_with(type::objPlayer);
}

void objReaper::collision(Instance& hero) {
  constexpr double kDamage = 10'000;
  ram(*hero.as<objEntity>(), kDamage, 0);
}

void objReaper::haunt() {
  constexpr double kGlidePace = 1.5;

  patrol();
  if (sign(hsp) == 0) {
    sprite_index = pictures.idle;
  } else {
    show(pictures.run, kGlidePace);
  }
}

objShade::objShade()
    : Spectre({.idle = sprShadeIdle, .run = sprShadeMove, .attack = sprShadeAttack, .die = sprShadeDie}) {}

void objShade::create() {
  Spectre::create();
  move_speed = 0.5;
}

void objShade::animation_end() {
  if (!attack) return;
  attack = false;
  sprite_index = pictures.idle;
}

void objShade::haunt() {
  constexpr double kRange = 150, kSameLevel = 20;
  constexpr int kRestSteps = 140;

  if (attack_timer <= 0 &&
      any_in(Rectangle{x, y - kSameLevel, x + kRange * facing, y + kSameLevel}, type::objPlayer)) {
    attack = true;
    // Set as the cast begins but counted down only in the rest branch below, so the full 140 steps
    // follow the cast. Being above zero, it also blocks a second cast.
    attack_timer = kRestSteps;
    image_index = 0;
  }
  patrol();

  if (attack) {
    cast();
    hold_still();
  } else if (attack_timer > 0) {
    --attack_timer;
    show(pictures.idle, kIdlePace);
    hold_still();
  } else {
    sprite_index = sign(hsp) == 0 ? pictures.idle : pictures.run;
  }
}

void objShade::cast() {
  constexpr int kBoltFrame = 4;
  constexpr Point kHand{15, -10};

  show(pictures.attack, 1);
  if (!at_frame(kBoltFrame)) return;
  FoeShot& bolt = fire_shot(*this, type::objShadeProjectile, x + kHand.x * facing, y + kHand.y);
  // The shot is launched rightward at 4, so facing is what sends it left: -1 gives -4.
  bolt.set_velocity(bolt.speed() * facing, 0);
}

}  // namespace corvaleth
