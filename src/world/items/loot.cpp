/*
 * Makes loot and sends it flying from a source. All of it passes through drop_item, which leaves
 * the making to the co-op code and may answer null, so the functions built on it test the result
 * before they set a speed or store it.
 */
#include "world/items/loot.h"

#include "core/coop/coop_hooks.h"
#include "world/debris/piece.h"

namespace corvaleth {

TypeId random_coin(Random& random) {
  return random.choose({type::objGoldSmall, type::objGoldLarge, type::objGem, type::objGemSmall});
}

objItem* drop_item(const SharedObject& source, TypeId kind, Point at) {
  Instance* made = source.coop().scr_Multiplayer_INSTANCE_CREATE(at.x, at.y, kind);
  return made ? made->as<objItem>() : nullptr;
}

objItem* throw_item(const SharedObject& source, TypeId kind) {
  objItem* item = drop_item(source, kind, {source.x, source.y});
  if (item) toss(*item);
  return item;
}

void toss(Body& drop) {
  constexpr Range kSpeed{1, 3};
  const double speed = roll(drop.random(), kSpeed);
  drop.set_speed(speed, roll(drop.random(), kAnyDirection));
}

std::vector<objItem*> throw_loot(const SharedObject& source, Count count) {
  constexpr int kPickupsPerPotion = 25;

  Random& random = source.random();
  std::vector<objItem*> thrown;
  // Rolled once for the whole loop. A null item still uses up its turn, so the list can be shorter
  // than the roll.
  for (int left = roll(random, source.coop().scr_Multiplayer_IS_CONNECTED() ? kHandful : count); left > 0;
       --left) {
    const TypeId kind =
        random.integer(1, kPickupsPerPotion) == 1 ? type::objHealthPotion : random_coin(random);
    if (objItem* item = throw_item(source, kind)) thrown.push_back(item);
  }
  return thrown;
}

void spill_coins(const SharedObject& source) {
  for (int left = roll(source.random(), kHandful); left > 0; --left) {
    // The toss is already done in throw_item, and the source's speed is passed on after it.
    if (objItem* coin = throw_item(source, random_coin(source.random()))) inherit_speed(*coin, source);
  }
}

}  // namespace corvaleth
