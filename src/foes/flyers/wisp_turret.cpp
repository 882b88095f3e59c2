/*
 * Drives a stationary shooter whose sprite doubles as its state. In the idle sprite, bob speeds it
 * up or down until something bars the way; it then reverses acc2 and shows the attack sprite,
 * which holds it still. When that animation ends, animation_end fires and puts the idle sprite
 * back, and this lets the bob start again the other way.
 */
#include "foes/flyers/wisp_turret.h"

#include "catalog/sprites/corpses.h"
#include "catalog/sprites/foes.h"
#include "core/helpers/approach.h"
#include "foes/remains.h"
#include "foes/weapons/shots.h"

namespace corvaleth {

const TurretKind kFireTurret{.idle = sprSmallFireWispIdle,
                             .attack = sprSmallFireWispAttack,
                             .die = sprFireWispDie,
                             .hp = 30,
                             .damage = 10,
                             .shot = type::objFireWispProjectile};

const TurretKind kIceTurret{.idle = sprWaterWispIdle,
                            .attack = sprWaterWispAttack,
                            .die = sprWaterWispDie,
                            .hp = 100,
                            .damage = 50,
                            .shot = type::objWaterWispProjectile};

void WispTurret::create() {
  objEnemy::create();
  hp = kind.hp;
  vsp_max = 1.5;
  grav = 0;
  flying = true;
  facing = -1;
  show(kind.idle, 1);
  collide_with(type::objPlayer);
}

void WispTurret::on_destroy() {
  objEnemy::on_destroy();
  dissolve(*this, kind.die);
  spill_loot(*this, kPocketMoney);
}

void WispTurret::animation_end() {
  constexpr double kMuzzleSpeed = 10;

  // The idle animation ends here too, and must not fire.
  if (sprite_index != kind.attack) return;
  sprite_index = kind.idle;
  FoeShot& shot = fire_shot(*this, kind.shot, x, y);
  shot.target = nullptr;
  shot.set_velocity(kMuzzleSpeed * facing, 0);
}

void WispTurret::collision(Instance& hero) {
  constexpr double kKnockback = 2;
  if (objEntity& victim = *hero.as<objEntity>(); victim.can_damage) ram(victim, kind.damage, kKnockback);
}

void WispTurret::end_step() {
  objEnemy::end_step();
  // The base step may have destroyed it, and a dead turret should not move or turn.
  if (destroyed()) return;

  // Brings it back to its starting column by a pixel a step if something has shifted it sideways.
  x = approach(x, xstart, 1);
  if (const Instance* hero = world().first(type::objPlayer)) face(*hero);
  bob();
}

void WispTurret::bob() {
  constexpr int kTurnLockAlarm = 0;
  constexpr int kTurnLockSteps = 30;

  const bool barred =
      meets_at(0, vspeed(), type::objBlock) || meets_at(0, vspeed(), type::objPlatformReverse);
  // The alarm locks the turn for 30 steps; without it, a wisp still touching the marker would flip
  // acc2 again and again.
  if (barred && !alarm_running(kTurnLockAlarm)) {
    set_alarm(kTurnLockAlarm, kTurnLockSteps);
    sprite_index = kind.attack;
    acc2 = -acc2;
  }
  // From rest, at 0.025 a step, it takes about 60 steps to reach the limit of 1.5.
  set_velocity(0, sprite_index == kind.attack ? 0 : std::clamp(vspeed() + acc2, -vsp_max, vsp_max));
}

}  // namespace corvaleth
