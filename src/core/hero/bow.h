#pragma once

#include "core/hero/hero_weapon.h"

namespace corvaleth {

class objProjectile;

// The hero's bow. The draw is only a picture: a tap shoots as hard as a long pull.
class objAdventurerBow final : public HeroWeapon {
 public:
  static constexpr double kArrowSpeed = 35;

  void create() override;
  void on_press() override;
  void on_hold() override;
  void on_release() override;
  void interrupt() override;
  void cancel_hold() override;

  bool triple_arrow = false;
  bool fire_arrow = false;
  double aim_direction = 0;  // level, or 45 degrees up or down
  int pierce = 0;

 private:
  void wield(objEntity& wielder) override;
  void loose(bool special);
  void shoot_in_coop(TypeId kind);
  objProjectile& shoot(TypeId kind, double direction);
  void drop_charge();

  int drawback = 0;
  bool firing = false;
  int fire = 0;  // steps since the arrow left
  int facing = 1;
  int bow_special = 0;  // steps of charge
};

}  // namespace corvaleth
