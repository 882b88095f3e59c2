#pragma once

#include <string>

#include "core/physics/entity.h"

namespace corvaleth {

struct BossDeath;

// A corpse. It plays a death animation and scatters loot when it goes. The dying creature makes it and sets
// its sprite, mask, scales, facing and the fields below. A boss's corpse, known by its sprite, also holds the
// heroes, ends the minions, tints the screen and lets souls rise.
class objDead final : public objEntity {
 public:
  void create() override;
  void on_destroy() override;
  void animation_end() override;
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas& canvas) override;
  void draw_gui_end(Canvas& canvas) override;

  int min_gold = 5, max_gold = 10;  // how many pickups
  bool flying_enemy = false;        // it tumbles, and a common one ends with its animation
  bool boss = false;                // tells a boss from its small kin, who die with the same sprite
  bool bosskilled = false;          // the boss had been beaten before, so no title is shown
  bool drawsprite = true;           // false: unseen, and it stays where it is

 private:
  const BossDeath* boss_death() const;
  void begin_triumph(const BossDeath& death);
  void run_triumph(const BossDeath& death);
  void end_triumph(const BossDeath& death);
  void let_heroes_move(bool may_move);
  void crumble_to_dust();

  int expiry = 100;         // steps left
  double effect_alpha = 0;  // of the tint
  std::string text;         // the title
};

// A corpse in the creature's place, with its facing and its mask.
objDead& leave_corpse(const objEntity& creature, SpriteId death);

}  // namespace corvaleth
