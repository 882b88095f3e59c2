#pragma once

#include "core/combat/weapon.h"
#include "foes/enemy.h"

namespace corvaleth {

// A foe's blow. A press starts a swing, which plays the wielder's attack picture once and strikes part of
// the way through. The wielder is an objEnemy.
class FoeWeapon : public objWeapon {
 public:
  void on_press() override;

  int attack = 0;        // steps of this swing so far
  int attack_time = 0;   // how long the picture plays
  int attack_frame = 0;  // the step in which it strikes
  int facing = 1;        // the wielder's, when the swing began

 protected:
  virtual void strike(objEnemy& wielder) = 0;
  // Each step of the swing after the picture has played.
  virtual void recover(objEnemy& /*wielder*/) { interrupt(); }

 private:
  void wield(objEntity& wielder) final;
};

// A short blow in front of the wielder.
class objEnemyMelee final : public FoeWeapon {
 public:
  void create() override;

  double width = 16, height = 16;  // half sizes of the blow

 private:
  void strike(objEnemy& wielder) override;
};

// Sends a wave along the floor, and leaves the wielder dazed and open to blows for five seconds.
class objBossGroundAttack final : public FoeWeapon {
 public:
  void create() override;

  double scale = 1;  // of the wave's picture

 private:
  void strike(objEnemy& wielder) override;
  void recover(objEnemy& wielder) override;
};

// melee_weapon = &arm<objEnemyMelee>(*this, 30);
template <std::derived_from<FoeWeapon> Weapon>
Weapon& arm(objEnemy& wielder, double damage) {
  auto& weapon = wielder.spawn<Weapon>(wielder.x, wielder.y);
  weapon.parent = &wielder;
  weapon.damage = damage;
  return weapon;
}

}  // namespace corvaleth
