/*
 * Computes the hero's health, damages and cooldown afresh from the save and the current
 * difficulty.
 */
#include "core/hero/stats.h"

#include "core/globals.h"
#include "core/save/save.h"

namespace corvaleth {
namespace {

constexpr double kPotionStrength = 1.2;
constexpr double kHealthPerEase = 0.3;  // more for each difficulty below the hardest

}  // namespace

HeroStats saved_stats(Game& game) {
  const Save save(game);
  const double potion = save.get(save_key::potion) ? kPotionStrength : 1;
  const int ranged = save.get(save_key::ranged);
  const int special = save.get(save_key::special);
  // 1 on the hardest difficulty and 1.6 two below it; with armor at 2 that makes health 150 * 1.6
  // = 240, and a potion lifts max_hp to 288.
  const double ease = 1 + (kHardestDifficulty - global(game).difficulty) * kHealthPerEase;
  const double health = round_int(ease * (100 + 25 * save.get(save_key::armor)));

  // arrow_burst_damage starts from 40.0 because an int variable may not narrow to double inside
  // braces.
  return {.potion_strength = potion,
          .max_hp = health * potion,
          .spikes_damage = health,
          .sword_damage = (40 + 4 * save.get(save_key::melee)) * potion,
          .arrow_damage = (20 + 2 * ranged) * potion,
          .dash_damage = (80 + 15 * special) * potion,
          .shock_wave_damage = (160 + 30 * special) * potion,
          .arrow_burst_damage = 40.0 + 4 * ranged,
          .cooldown = save.get(save_key::fast_charge) ? 90 : 180};
}

}  // namespace corvaleth
