#include "foes/bosses/necromancer/phantom.h"

#include "foes/bosses/necromancer/elaniof.h"
#include "foes/bosses/necromancer/soul_ghost.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {

void wrap_in_souls(const Instance& phantom) {
  phantom.spawn<objSoulGhost>(phantom.x, phantom.y).target = phantom.type();
  phantom.spawn<objSoulGhostStatic>(phantom.x, phantom.y).target = phantom.type();
}

void fade_away(const objEnemy& phantom) {
  constexpr double kPuffsAPixel = 0.75;
  constexpr Count kPickups{20, 30};

  if (!phantom.OnlyRoomChange) {
    crumble(phantom, floor_int(phantom.sprite_width() * kPuffsAPixel));
    if (phantom.may_drop_loot()) throw_loot(phantom, kPickups);
    sparkle(phantom);
  }
  if (auto* master = phantom.first<objElaniof>()) master->on_phantom_gone();
}

}  // namespace corvaleth
