#pragma once

#include <array>
#include <utility>

#include "core/save/save_keys.h"
#include "core/worlds.h"

namespace corvaleth {

// What a player who spends all his gold in the town's four stores after each world has bought on arriving at
// the next: about what the playthrough's shopper buys (his luck buys a level more or less here and there). He
// buys no potion. A test of a world, of its levels or of its fight, gives the hero no more than this.
struct Upgrades {
  int melee = 0;
  int armor = 0;
  int ranged = 0;
  int special = 0;

  // Each key of the save with its level, as a test saves them.
  constexpr std::array<std::pair<SaveKey<int>, int>, 4> levels() const {
    return {{{save_key::melee, melee},
             {save_key::armor, armor},
             {save_key::ranged, ranged},
             {save_key::special, special}}};
  }
};

// `world` is 1 to 9: what he owns on arriving there.
constexpr Upgrades shopper_upgrades(int world) {
  constexpr std::array<Upgrades, kWorlds> kOnArriving{{
      {0, 0, 0, 0},
      {2, 2, 2, 1},
      {3, 3, 3, 3},
      {4, 4, 4, 3},
      {5, 5, 5, 3},
      {6, 6, 6, 3},
      {7, 7, 7, 5},
      {8, 7, 7, 5},
      {9, 7, 7, 5},
  }};
  return kOnArriving.at(world - 1);
}

}  // namespace corvaleth
