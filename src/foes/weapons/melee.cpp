/*
 * Times a foe's swing from press to recovery. on_press() fixes the direction and resets the count;
 * wield() then adds one per call, strikes at attack_frame, poses until attack_time and hands over
 * to recover() from there on.
 */
#include "foes/weapons/melee.h"

#include "core/combat/hit_box.h"
#include "foes/weapons/wave.h"

namespace corvaleth {

void FoeWeapon::on_press() {
  if (attacking || !parent) return;
  attacking = busy = true;
  attack = 0;
  facing = parent->facing;
  parent->can_move = false;
}

void FoeWeapon::wield(objEntity& wielder) {
  auto* foe = wielder.as<objEnemy>();
  if (!attacking || !foe) return;

  if (++attack == attack_frame) {
    // The foe may have turned since the press, and send_wave() aims by the sender's facing, so the
    // swing's direction is put back first.
    foe->facing = facing;
    strike(*foe);
  }
  // For objEnemyMelee, step 20 strikes, step 26 is the last pose and step 27 recovers.
  if (attack < attack_time) {
    pose(*foe, foe->spr_attack, static_cast<double>(attack) / attack_time);
  } else {
    recover(*foe);
  }
}

void objEnemyMelee::create() {
  attack_time = 27;
  attack_frame = 20;
  damage = 10;
  knockback = 2;
}

void objEnemyMelee::strike(objEnemy& wielder) {
  constexpr Point kOffset{12, -7};
  constexpr int kLife = 6;

  auto& box = spawn<objHitBox>(wielder.x + kOffset.x * facing, wielder.y + kOffset.y);
  box.parent = box.stick_to = &wielder;
  box.life = kLife;
  box.damage = damage;
  box.knockback = knockback;
  box.x_offset = kOffset.x;
  box.y_offset = kOffset.y;
  box.width = width;
  box.height = height;
}

void objBossGroundAttack::create() {
  attack_time = 50;
  attack_frame = 25;
  damage = 10;
  knockback = 4;
}

void objBossGroundAttack::strike(objEnemy& wielder) {
  constexpr double kSpeed = 2;
  send_wave(wielder, {.speed = kSpeed, .damage = damage, .knockback = knockback, .picture_scale = scale});
}

void objBossGroundAttack::recover(objEnemy& wielder) {
  constexpr int kDazedSteps = 300;
  constexpr double kDazedPace = 0.3;

  // With attack_time 50 the daze starts at step 50 and ends at 350. attacking stays set in
  // between, so on_press() ignores new presses.
  if (attack == attack_time) {
    wielder.can_damage = true;
    wielder.sprite_index = wielder.spr_stuck;
    wielder.image_speed = kDazedPace;
  } else if (attack >= attack_time + kDazedSteps) {
    interrupt();
    wielder.can_damage = false;
    wielder.state = State::normal;
    wielder.sprite_index = wielder.spr_idle;
  }
}

}  // namespace corvaleth
