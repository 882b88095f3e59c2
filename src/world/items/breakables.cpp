/*
 * Sets up pots, boxes and bombs, and what they leave behind: shards and dust, sometimes a coin, or
 * an explosion. Each `on_destroy` runs the base first and adds nothing of its own if the removal
 * is a replay. A bomb also counts down a fuse, with flashes that quicken.
 */
#include "world/items/breakables.h"

#include "catalog/sprites/world.h"
#include "core/helpers/chance.h"
#include "world/debris/piece.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {

void objPot::create() {
  objItem::create();
  image_index = roll_frame(random(), image_number());
  set_fragility({.damage = 1, .least_speed = 2, .full_speed = 5});
}

void objPot::on_destroy() {
  constexpr int kShards = 5;
  constexpr double kDustReach = 4;
  constexpr double kCoinPercent = 50;

  objItem::on_destroy();
  if (is_replayed_removal()) return;
  for (int made = 0; made < kShards; ++made) throw_shard(*this, sprPotPiece);
  raise_dust(*this, kDustReach);

  // The coin's chance is rolled only where loot may drop at all.
  if (!may_drop_loot() || !percent_chance(random(), kCoinPercent)) return;
  // The drop can yield null, in which case there is no coin to pass the pot's speed to.
  if (objItem* coin = drop_item(*this, random_coin(random()), {x, y})) {
    coin->hsp = hsp;
    coin->vsp = vsp;
  }
}

void objBox::create() {
  objItem::create();
  hp = 3;
  image_index = roll_frame(random(), image_number());
  set_fragility({.damage = 4, .least_speed = 4, .full_speed = 7});
}

void objBox::on_destroy() {
  constexpr int kShards = 8;
  constexpr double kDustReach = 8;

  objItem::on_destroy();
  if (is_replayed_removal()) return;
  for (int made = 0; made < kShards; ++made) throw_shard(*this, sprBoxPiece);
  raise_dust(*this, kDustReach);
}

void objBomb::create() {
  objItem::create();
  fall_damage = 0;
}

void objBomb::on_destroy() {
  objItem::on_destroy();
  if (!is_replayed_removal()) spawn(type::objExplosion, x, y);
}

void objBomb::end_step() {
  constexpr double kQuickening = 0.6;
  constexpr double kShortestPause = 10;
  constexpr int kFlashSteps = 5;

  objItem::end_step();
  // The base step may already have destroyed the bomb, and only the simulating peer runs the fuse.
  if (destroyed() || !is_simulated_here()) return;
  if (--timer < 0) {
    destroy();
  } else if (at_most(--proc_timer, 0)) {
    // Each pause is 0.6 of the last, down to 10 steps: 40, 24, 14.4, 10.
    proc_timer = proc = std::max(proc * kQuickening, kShortestPause);
    white = kFlashSteps;
  }
}

// Halves the flash timing along with the fuse, so the warning keeps pace. A pause that drops below
// 10 returns to 10 at the next flash.
void objBomb::halve_fuse() {
  timer /= 2;
  proc /= 2;
  proc_timer /= 2;
}

}  // namespace corvaleth
