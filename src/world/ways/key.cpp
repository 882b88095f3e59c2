/*
 * The key ignores every touch until its alarm, 60 steps after create(), sets `ready_to_pick`; the
 * next touch then marks the hero as its holder and destroys it.
 */
#include "world/ways/key.h"

#include "core/hero/player.h"
#include "core/sound.h"
#include "world/debris/puffs.h"

namespace corvaleth {

void objKey::create() {
  constexpr int kReadyAlarm = 0;
  constexpr int kReadySteps = 60;

  image_speed = 0.15;
  set_alarm(kReadyAlarm, kReadySteps);
  collide_with(type::objPlayer);
}

void objKey::on_destroy() { sparkle(*this); }

void objKey::collision(Instance& other) {
  if (!ready_to_pick) return;
  other.as<objPlayer>()->key = true;
  scr_play_sfx(*this, sndKeyPickUp);
  destroy();
}

}  // namespace corvaleth
