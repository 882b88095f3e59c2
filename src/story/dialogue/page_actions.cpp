/*
 * Builds deferred spawn actions and copies a named layer's depth to instances.
 */
#include "story/dialogue/page_actions.h"

namespace corvaleth {

PageAction create_instance_layer(Game& game, double x, double y, std::string layer, TypeId type) {
  // The action owns the name but refers to the game, which must outlive it.
  return
      [&game, x, y, layer = std::move(layer), type] { put_on_layer(game.world().spawn(type, x, y), layer); };
}

void put_on_layer(Instance& instance, std::string_view layer) {
  if (const Layer* found = instance.game().room().layer(layer)) instance.depth = found->depth;
}

}  // namespace corvaleth
