#pragma once

#include <array>

#include "catalog/sounds.h"

namespace corvaleth {

// Sounds of which a foe picks one at random.
inline constexpr std::array kDeathCries{sndEnemyDeath1, sndEnemyDeath2, sndEnemyDeath3, sndEnemyDeath4};
inline constexpr std::array kGoblinCries{sndGoblinDeath1, sndGoblinDeath2};
inline constexpr std::array kSoftDeaths{sndSoftDeath1, sndSoftDeath2};

}  // namespace corvaleth
