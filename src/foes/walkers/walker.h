#pragma once

#include "foes/enemy.h"

namespace corvaleth {

// The pictures of a foe on legs. The idle one's mask serves for all.
struct WalkerPictures {
  SpriteId idle = SpriteId::none, run = SpriteId::none, jump = SpriteId::none, fall = SpriteId::none;
  SpriteId attack = SpriteId::none, hurt = SpriteId::none, die = SpriteId::none, stuck = SpriteId::none;
};

// What the foes on legs share: their weight, their pictures, and the moves by which they follow a hero.
class Walker : public objEnemy {
 public:
  explicit Walker(const WalkerPictures& pictures) : pictures(pictures) {}

  void create() override;
  // Takes `move_speed`, and `damage` for its melee weapon.
  bool set_value(const RoomValue& value) override;

 protected:
  static constexpr double kIdlePace = 0.5;
  static constexpr double kChaseFactor = 2;

  // It stands on the ground, and this peer decides where it goes.
  bool steers() const { return ground && is_simulated_here(); }
  // It has run into a wall, or the ground ends just ahead.
  bool is_at_end_of_beat() const;
  bool marker_ahead(double dy) const;
  void turn_round();

  bool faces(const Instance& other) const { return (other.x - x) * facing > 0; }
  // Sinks into the one-way platform that it stands on, if the hero is beneath it.
  void drop_toward(const Instance& hero);
  // Jumps at a hero overhead. Answers whether it kicked off a wall to do so.
  bool climb_toward(const Instance& hero);

  bool flinching() const { return sprite_index == pictures.hurt; }
  // Starts the hurt picture if it has lost health since the last call.
  bool flinch_if_hurt(double pace);
  // Runs, stands, rises or falls.
  void show_motion(double idle_pace = kIdlePace);

  WalkerPictures pictures;
  double old_hp = 0;

 private:
  double look_ahead() const;
};

}  // namespace corvaleth
