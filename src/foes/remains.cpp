/*
 * Settles what a slain foe leaves in the room: a corpse that carries its size and gold limits, a
 * cloud of dust, or loot thrown out at once.
 */
#include "foes/remains.h"

#include "world/debris/piece.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {

void leave_body(const objEntity& foe, SpriteId death, Count pickups) {
  if (!foe.shows_effects()) return;
  objDead& corpse = leave_corpse(foe, death);
  corpse.min_gold = pickups.least;
  corpse.max_gold = pickups.most;
  corpse.xscale = foe.xscale;
  corpse.yscale = foe.yscale;
  corpse.image_xscale = foe.image_xscale;
  corpse.image_yscale = foe.image_yscale;
}

void turn_to_dust(const Instance& foe) {
  constexpr double kPuffsAPixel = 0.75;
  // A foe 32 pixels wide gives 24 puffs. The absolute value keeps a mirrored foe, whose width is
  // negative, from asking for fewer than none.
  crumble(foe, floor_int(std::abs(foe.sprite_width()) * kPuffsAPixel));
}

void dissolve(const Instance& foe, SpriteId death) {
  constexpr double kPace = 0.8;

  create_effect(foe, foe.x, foe.y, death, kPace);
  turn_to_dust(foe);
}

void spill_loot(const SharedObject& foe, Count pickups) {
  if (foe.may_drop_loot()) {
    for (objItem* item : throw_loot(foe, pickups)) inherit_speed(*item, foe);
  }
  if (!foe.is_replayed_removal()) sparkle(foe);
}

}  // namespace corvaleth
