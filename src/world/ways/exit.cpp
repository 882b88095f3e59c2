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

void Exit::draw(Canvas& canvas) { canvas.sprite(sprite_index, image_index, x, y); }

}  // namespace corvaleth
