#pragma once

#include <string>

#include "core/physics/entity.h"

namespace corvaleth {

// The base of every foe, bosses included. It shows its wounds on the foe bar, holds still while people
// talk, dies if it stays inside a wall, and counts as a kill.
class objEnemy : public objEntity {
 public:
  static constexpr int kFullHealthAlarm = 8;  // takes `maxhp`, once the kind and the room have set `hp`

  void create() override;
  void on_destroy() override;
  void alarm(int slot) override;
  void step() override;
  void end_step() override;

  // The share of its health that is left once the waiting damage is in.
  double health_left() const;
  // Puts its health on the foe bar under that name.
  void show_bar_as(const std::string& name) const;

  double maxhp = 1;
  bool flying = false;  // it hangs in the air during a conversation
  SoundId snd_damage = SoundId::none, snd_die = SoundId::none;
  Ref<objWeapon> ranged_weapon;
  // The pictures that its weapons give it.
  SpriteId spr_idle = SpriteId::none, spr_attack = SpriteId::none, spr_stuck = SpriteId::none;

  // What other peers have told of its fights. Its own logic does not read it.
  struct Report {
    double myLife = 0;
    int staggerTimer = 0, face = 0;
    bool beenHit = false, stateSwitched = false;
  } reported;

 protected:
  virtual bool dies_in_walls() const { return true; }

  // From the health on difficulty 2.
  double scaled_by_difficulty(double health) const;
  // A dialogue box is open.
  bool people_talk() const { return exists(type::obj_textbox); }
  // Goes back to where the step began.
  void hold_still();
  void show(SpriteId picture, double frames_a_step);
  void face(const Instance& other) { facing = other.x > x ? 1 : -1; }
  // The nearest hero, or in a co-op game the nearest avatar.
  Instance* nearest_player() const;
  // No solid lies on the line between the two origins.
  bool has_clear_line_to(const Instance& other) const;
  bool weapon_busy() const;

  // Hurts what it touches, throws it back and up by `lift`, and recoils by the same `knockback`.
  void ram(objEntity& victim, double damage, double knockback, double lift = 1);
  // The same without the recoil. Answers the direction of the push.
  double shove(objEntity& victim, double damage, double knockback, double lift) const;

  // ---- Parts of its Step and its death, for the kinds that replace those.

  void show_wound() const;
  void hide_bar() const;
  void release_soul() const { spawn(type::objSoulKill, x, y); }
  // Hands the foe bar back to the boss of that type, if one is in the room.
  void return_bar_to(TypeId boss, const std::string& name) const;

 private:
  void die_if_walled_in();
  void settle();

  int stuck_count = 0;  // steps in a row inside a solid
};

}  // namespace corvaleth
