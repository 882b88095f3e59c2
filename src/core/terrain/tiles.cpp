/*
 * Lets special tiles act on their surroundings: one adds a missing ladder when the room starts,
 * one sets movement factors on creatures above it in each End Step, and one removes itself when
 * its conditions no longer hold.
 */
#include "core/terrain/tiles.h"

#include "core/flow/spawn_point.h"
#include "core/globals.h"
#include "core/helpers/space.h"
#include "core/physics/entity.h"

namespace corvaleth {
namespace {

constexpr double kSlowStart = 0.25;  // on ice and mud alike
constexpr double kIceFriction = 0.2;
constexpr double kMudPace = 0.5;
constexpr double kMudJump = 0.75;

constexpr double kGuardRange = 250;

}  // namespace

void objLadderTop::room_start() {
  if (!meets_at(0, 0, type::objLadder)) spawn<objLadder>(x, y).depth = depth + 1;
}

void FootingBlock::end_step() {
  Tile::end_step();
  // Looks one pixel up, because a creature standing on the surface does not overlap the block
  // itself.
  for (objEntity* creature : collision_multiple<objEntity>(*this, x, y - 1)) {
    creature->acc_factor = kSlowStart;
    if (footing == Footing::ice) {
      creature->frict_factor = kIceFriction;
    } else {
      creature->move_factor = kMudPace;
      creature->jump_factor = kMudJump;
    }
  }
}

void objEnemyLimit::end_step() {
  Tile::end_step();
  // Removal is final: a foe that comes near later does not bring the barrier back. A room without
  // foes counts as unguarded.
  if (!is_guarded() || hero_came_from_behind()) destroy();
}

bool objEnemyLimit::is_guarded() const {
  const Instance* foe = world().nearest(type::objEnemy, x, y);
  return foe && at_most(distance_to(*foe), kGuardRange);
}

bool objEnemyLimit::hero_came_from_behind() const {
  if (global(game()).level_spawn != kExitMarker) return false;
  const std::vector<objPlayerSpawnPoint*> markers = all<objPlayerSpawnPoint>();
  return std::any_of(markers.begin(), markers.end(),
                     [](const objPlayerSpawnPoint* marker) { return marker->spawn_point == kExitMarker; });
}

}  // namespace corvaleth
