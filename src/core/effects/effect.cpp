/*
 * Runs one-shot animations and the delayed bursts of boss fights. create_effect() spawns an effect
 * and then sets its sprite and speed, overriding the default speed from create(). Alarms do the
 * rest: one restores a sprite's own colours in the last arena, and the others reveal a burst.
 */
#include "core/effects/effect.h"

#include "catalog/rooms.h"
#include "catalog/sounds.h"
#include "catalog/sprites/core.h"
#include "catalog/sprites/hero.h"
#include "core/effects/shake.h"
#include "core/helpers/space.h"
#include "core/sound.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr int kOwnColourAlarm = 10;
constexpr double kPhantomAlpha = 0.9;
constexpr double kDefaultSpeed = 0.5;
constexpr double kFireSpeed = 0.8;
constexpr double kWindSpeed = 1.2;
constexpr Shake kBurstShake{4, 5, 4};

// These are never tinted for long.
constexpr std::array kOwnColours{sprDust,       sprSparkle,   sprBubble,     sprExplosion1,
                                 sprExplosion2, sprDashReady, sprDashEffect1};

}  // namespace

void objEffect::create() {
  image_speed = kDefaultSpeed;
  tint_in_last_arena(*this, kPhantomAlpha);
  // The sprite is assigned only after spawn(), so the choice of which effects lose their tint
  // waits for this alarm.
  if (room().id == rm_boss_elaniof) set_alarm(kOwnColourAlarm, 1);
}

void objEffect::alarm(int slot) {
  if (slot != kOwnColourAlarm) {
    burst(slot);
  } else if (std::find(kOwnColours.begin(), kOwnColours.end(), sprite_index) != kOwnColours.end()) {
    image_blend = kWhite;
    image_alpha = 1;
  }
}

void objEffect::burst(int slot) {
  const RoomId here = room().id;
  // Slot 0 means wind in the windwisp's room but fire in the last arena, where slot 1 means wind.
  // Slot 0 in the last arena thus fails the first test below and passes the second. In other rooms
  // a burst only appears and shakes the view, with its speed unchanged and no sound.
  const RoomId wind_room = slot == kBurstAlarm ? rm_boss_windwisp : rm_boss_elaniof;
  visible = true;
  if (here == wind_room) {
    image_speed = kWindSpeed;
    scr_play_sfx(*this, random().choose({sndGust1, sndGust2, sndGust3, sndGust4}));
  } else if (slot == kBurstAlarm && (here == rm_boss_firewisp || here == rm_boss_elaniof)) {
    image_speed = kFireSpeed;
    scr_play_sfx(*this, sndBossCast);
  }
  screen_shake(*this, kBurstShake);
}

objEffect& create_effect(const Instance& source, double x, double y, SpriteId sprite,
                         double animation_speed) {
  auto& effect = source.spawn<objEffect>(x, y);
  effect.sprite_index = sprite;
  effect.image_speed = animation_speed;
  return effect;
}

void create_hit_spark(const Instance& victim) {
  create_effect(victim, mid_x(victim), mid_y(victim), sprHit, kDefaultSpeed);
}

void tint_in_last_arena(Instance& instance, double alpha) {
  if (instance.room().id != rm_boss_elaniof) return;
  instance.image_blend = kPurple;
  instance.image_alpha = alpha;
}

}  // namespace corvaleth
