#pragma once

#include "core/physics/entity.h"

namespace corvaleth {

// A player's character, as the rest of the game sees it. objAdventurer is its one kind.
class objPlayer : public objEntity {
 public:
  static constexpr int kKeyboard = -1;

  void create() override;
  void on_destroy() override;
  void end_step() override;
  bool is_recorded() const override { return false; }

  // Saves gold, kills and the room to resume in.
  void save_progress();
  // Takes the keys from the settings again, as it must when the pause menu closes.
  virtual void read_controls() {}
  // Lets go of the weapon in use, as the end of a conversation does: a drawn bow fires.
  void release_weapons();
  // Breaks off any swing, draw or charge, as doors and ropes do.
  void interrupt_weapons();

  int player_number = kKeyboard;  // the pad that drives it
  int slot = 0;                   // which of this machine's players it is; co-op avatars follow by this

  int gold = 0;
  double max_hp = 1;
  double spikes_damage = 0;
  bool magnet = false;  // gold flies to it
  bool key = false;     // it carries the level's key
  Ref<objWeapon> ranged_weapon;
  bool Elevator_check_up = false, Elevator_check_down = false;  // asks the lift beneath to go

 protected:
  // Flattens the picture, or for -1 stretches it; it eases back by itself.
  void squash(int way);

  SpriteId sprDie = SpriteId::none;

 private:
  std::vector<objWeapon*> weapons() const;
  void leave_corpse() const;
};

}  // namespace corvaleth
