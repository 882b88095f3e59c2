/*
 * Reads the marker's number from the room's values and draws the marker only in test mode.
 */
#include "core/flow/spawn_point.h"

#include "core/globals.h"

namespace corvaleth {

bool objPlayerSpawnPoint::set_value(const RoomValue& value) {
  return value.assign("spawn_point", spawn_point) || Instance::set_value(value);
}

void objPlayerSpawnPoint::draw(Canvas& canvas) {
  if (global(game()).test_mode) draw_self(canvas);
}

}  // namespace corvaleth
