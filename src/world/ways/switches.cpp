/*
 * A switch works once: the first touch sets `used` and starts the animation, and its end holds the
 * last frame and calls on_thrown(). The lever opens the doors there, so they start only when it
 * has come to rest.
 */
#include "world/ways/switches.h"

#include <utility>

#include "core/sound.h"
#include "world/ways/doors.h"

namespace corvaleth {

void Switch::create() {
  image_speed = 0;
  collide_with(type::objPlayer);
  collide_with(type::obj_MultiplayerPlayer);
}

void Switch::animation_end() {
  image_speed = 0;
  image_index = image_number() - 1;
  on_thrown();
}

void Switch::collision(Instance& /*other*/) {
  // Contact may last many steps, and without this test each would restart the animation and the
  // sound.
  if (std::exchange(used, true)) return;
  image_speed = 1;
  on_touched();
}

void objLever::on_touched() { scr_play_sfx(*this, sndLever); }

void objLever::on_thrown() {
  for (objDoorAnimation* door : all<objDoorAnimation>()) {
    door->start_opening();
    scr_play_sfx(*door, sndDoorOpen);
  }
}

}  // namespace corvaleth
