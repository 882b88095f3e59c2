/*
 * Shows a moving platform late by keeping its last steps: the newest is the ghost, the oldest the
 * live state. A guard object saves each platform's place before standing it at the live one, so a
 * nested guard puts back live places and the outermost the real ones.
 */
#include "core/coop/delay_line.h"

#include "core/coop/coop_hooks.h"
#include "core/terrain/block.h"

namespace corvaleth {

void DelayLine::record(const PlatformState& state) {
  history.push_back(state);
  // With length 3 the live state is two records old; a length of 0 or less acts as 1, which gives
  // no delay.
  if (std::ssize(history) > std::max(length, 1)) history.pop_front();
  ghost_state = state;
  live_state = substitute.value_or(history.front());
  substitute.reset();
}

void DelayLine::override_live(const PlatformState& state) {
  // A waiting substitute is replaced even by a state equal to the live one, or the older
  // substitute would win.
  if (substitute || state != live_state) substitute = state;
}

LivePlatforms::LivePlatforms(Game& game) {
  const CoopHooks& coop = coop_hooks(game);
  if (!coop.scr_Multiplayer_IS_CONNECTED() || !coop.scr_Multiplayer_Owner_Of_Enviroment()) return;

  for (const TypeId family : {type::objSolidMoving, type::objSemiSolidMoving}) {
    for (objBlock* block : World::cast<objBlock>(game.world().all(family))) {
      if (!block->delay_line) continue;
      moved.push_back({block, {block->x, block->y}, {block->xprevious, block->yprevious}});
      const PlatformState& live = block->delay_line->live();
      block->stand_at(live.at, live.previous);
    }
  }
}

LivePlatforms::~LivePlatforms() {
  for (const Moved& platform : moved) platform.block->stand_at(platform.at, platform.previous);
}

}  // namespace corvaleth
