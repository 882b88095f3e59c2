#include "world/ways/exit.h"

#include "catalog/rooms.h"
#include "core/flow/transitions.h"
#include "runtime/canvas.h"
#include "world/ways/room_graph.h"

namespace corvaleth {

void Exit::create() {
  image_speed = 0.15;
  collide_with(type::objPlayer);
}

void Exit::collision(Instance& /*other*/) {
  if (room().id == rm_boss_firegolem && exists(type::objFireGolem)) return;
  if (const auto to = way_from(room().id, type())) travel_to(game(), to->room, to->marker);
}

// The signs are drawn for a level that runs to the right, and turn round where it does not.
void Exit::draw(Canvas& canvas) {
  const bool on_the_right = x >= room().width / 2.0;
  const bool leads_on = type() == type::objNextLevel;
  canvas.sprite(sprite_index, image_index, x, y, {.xscale = on_the_right == leads_on ? 1.0 : -1.0});
}

}  // namespace corvaleth
