/*
 * Gives a summoned phantom its two soul ghosts and, at its end, clears them away and tells the
 * necromancer to return.
 */
#include "foes/bosses/necromancer/phantom.h"

#include "foes/bosses/necromancer/elaniof.h"
#include "foes/bosses/necromancer/soul_ghost.h"
#include "foes/remains.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {

void wrap_in_souls(const Instance& phantom) {
  phantom.spawn<objSoulGhost>(phantom.x, phantom.y).target = phantom.type();
  phantom.spawn<objSoulGhostStatic>(phantom.x, phantom.y).target = phantom.type();
}

void fade_away(const objEnemy& phantom) {
  constexpr Count kPickups{20, 30};

  // A mere room change skips the dust, loot and sparkle, but the souls still go and the master is
  // still told.
  if (!phantom.OnlyRoomChange) {
    turn_to_dust(phantom);
    if (phantom.may_drop_loot()) throw_loot(phantom, kPickups);
    sparkle(phantom);
  }
  for (const TypeId soul : {type::objSoulGhost, type::objSoulGhostStatic}) phantom.world().destroy_all(soul);
  // He may be gone already, so the pointer is tested.
  if (auto* master = phantom.first<objElaniof>()) master->on_phantom_gone();
}

}  // namespace corvaleth
