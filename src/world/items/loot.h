#pragma once

#include "world/items/item.h"
#include "world/roll.h"

namespace corvaleth {

// The callers of these test may_drop_loot() first.

inline constexpr Count kHandful{4, 8};

// One of the two coins and the two gems.
TypeId random_coin(Random& random);

// Makes an item that all peers see. Null in a co-op game, where the host makes it later.
objItem* drop_item(const SharedObject& source, TypeId kind, Point at);
// The same at the source's origin, thrown out in any direction.
objItem* throw_item(const SharedObject& source, TypeId kind);
// Gives a fresh drop its random speed.
void toss(Body& drop);
// What a slain foe leaves: that many coins, now and then a potion in place of one. In a co-op game it is
// always a handful, and none is answered.
std::vector<objItem*> throw_loot(const SharedObject& source, Count count);

// A chest's handful of coins, which keep most of its speed.
void spill_coins(const SharedObject& source);

}  // namespace corvaleth
