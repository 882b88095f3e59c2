#pragma once

#include "core/worlds.h"

namespace corvaleth {

// A boss room's steps are blocks in a row: the opening, then one for each turn of the fight. A block is its
// lines and one step more, which lets the boss fight on.
void run_boss_step(objLevel& level, const WorldInfo& world);

}  // namespace corvaleth
