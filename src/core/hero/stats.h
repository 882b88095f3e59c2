#pragma once

namespace corvaleth {

class Game;

// What the difficulty, the upgrades and the potion make of the hero.
struct HeroStats {
  double potion_strength;  // 1 without a potion; health and the damages but the last are raised by it
  double max_hp;
  double spikes_damage;  // on the hard difficulties: all his health, but for the potion's share
  double sword_damage;
  double arrow_damage;
  double dash_damage;
  double shock_wave_damage;
  double arrow_burst_damage;
  int cooldown;  // steps between special moves
};

HeroStats saved_stats(Game& game);

}  // namespace corvaleth
