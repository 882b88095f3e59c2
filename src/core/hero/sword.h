#pragma once

#include "core/hero/hero_weapon.h"

namespace corvaleth {

// The hero's sword: up to three blows in a row, and a dash for holding the button.
class objAdventurerSword final : public HeroWeapon {
 public:
  void create() override;
  void on_press() override;
  void on_hold() override;
  void on_release() override;
  void interrupt() override;
  void cancel_hold() override;

  bool dash_unlocked = false;
  bool jump_attack_unlocked = false;

 private:
  void wield(objEntity& wielder) override;
  void read_follow_up();
  void advance_combo();
  void show_combo();
  void start_dash();
  void strike(double blow_damage, double blow_knockback, int life);

  int attack = 0;       // steps into the combination
  int blows_asked = 1;  // how far the player has asked it to go
  int dash = 0;         // steps of charge
};

}  // namespace corvaleth
