#pragma once

#include <optional>

#include "foes/bosses/world_boss.h"

namespace corvaleth {

// The necromancer's fight. `phase` counts his summons: he calls nine phantoms, one at a time, and stays away
// while each fights. Then he casts bolts himself. Only the shock wave of the jump attack hurts him, and each
// wound sends him to the other side of the arena.
class NecromancerFight : public Fight {
 public:
  void create() override;
  void alarm(int slot) override;
  void animation_end() override;
  void end_step() override;
  bool is_open_to_shock_wave() const override;

  void on_phantom_gone();

 protected:
  void resume(int block) override;
  void burst_apart() override;
  // `block` counts from 1.
  virtual void speak(int block) = 0;

 private:
  void begin_attack() override;
  void fight() override;
  void call_phantom();
  void come_back();
  void cast_row(int loop);
  void cast_level_bolt();
  void vanish_in(int slot);
  void reappear_after_wound();
  void reappear_at(Point point);
  void show_summoning(Point at) const;
  void shrug_off_damage();

  bool teleport = false;      // he stands on the left, so the next wound sends him home
  int meteorite_counter = 0;  // loops of the running cast
  int invincible2 = 0;        // steps for which damage is thrown away
  bool dissapear = false;     // he is away
  bool appear = false;        // he has come back in this step
  std::optional<double> old_hp;
};

// The final boss.
class objElaniof final : public WorldBoss<NecromancerFight, kWorlds> {
 private:
  void speak(int block) override { start_conversation(*this, role, block); }
};

}  // namespace corvaleth
