#pragma once

#include "world/items/dead.h"
#include "world/roll.h"

namespace corvaleth {

// How many pickups a common foe is worth.
inline constexpr Count kPocketMoney{2, 4};

// A corpse at the foe's own size, worth that many pickups.
void leave_body(const objEntity& foe, SpriteId death, Count pickups);

// A cloud of dust, as thick as the foe is wide.
void turn_to_dust(const Instance& foe);
// The death picture plays once, in a cloud of dust, and nothing stays.
void dissolve(const Instance& foe, SpriteId death);

// For a foe that leaves no corpse to do it: throws its pickups out, with a sparkle.
void spill_loot(const SharedObject& foe, Count pickups);

}  // namespace corvaleth
