/*
 * One step after creation, picks the rope's frame by room, hands that index to each hero, and then
 * rests.
 */
#include "world/blocks/rope.h"

#include "core/hero/adventurer.h"
#include "core/worlds.h"

namespace corvaleth {

void objRope::create() {
  constexpr int kLookAlarm = 0;

  image_speed = 0;
  set_alarm(kLookAlarm, 1);  // by then the heroes exist
}

void objRope::alarm(int /*slot*/) {
  constexpr int kVine = 0, kCord = 1;

  const auto between = [here = room().id](RoomId first, RoomId last) {
    return is_level_room(here) && here >= first && here <= last;
  };
  // In a room outside these ranges `image_index` is left alone, and the heroes get whatever frame
  // it already holds.
  if (between(rm_level17, rm_level20)) image_index = kVine;
  if (between(rm_level21, rm_level28) || between(rm_level33, rm_level36)) image_index = kCord;
  for (objAdventurer* hero : all<objAdventurer>()) hero->rope_index = floor_int(image_index);
  rest();
}

}  // namespace corvaleth
