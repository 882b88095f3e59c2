/*
 * Moves three kinds of glowing souls, each of which leaves a trail of particles. kindle() sets the
 * look and must run before a subclass adjusts the target, because it resets the target to the
 * soul's own place. After that an alarm picks new targets for the companion and the boss soul
 * while step() moves them; the kill soul simply flies upward.
 */
#include "core/effects/souls.h"

#include "catalog/rooms.h"
#include "catalog/sprites/core.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr int kRetargetAlarm = 0;
constexpr int kRetargetSteps = 10;
constexpr int kStray = 15;  // either way from the point aimed at

constexpr int kLightFirstWait = 30;
constexpr int kLightDistance = 30;  // behind and above the hero
constexpr double kLightEase = 0.1;

constexpr int kBossSoulRise = 70;
constexpr double kKillSoulSpeed = 2;
constexpr int kKillSoulCeiling = -50;

constexpr Colour kOlive{128, 128, 0};
constexpr Colour kOrange{255, 160, 64};

struct ArenaColours {
  RoomId room;
  Colour first, last;
};

constexpr std::array<ArenaColours, 9> kArenaColours{{
    {rm_boss_firegolem, kOrange, kRed},
    {rm_boss_firewisp, kYellow, kOrange},
    {rm_boss_rockgolem, kOlive, {128, 0, 0}},
    {rm_boss_windwisp, {192, 192, 192}, kGrey},
    {rm_boss_minotaur, {64, 64, 64}, kRed},
    {rm_boss_slug, {0, 255, 0}, {0, 0, 128}},
    {rm_boss_icegolem, {0, 0, 255}, {0, 255, 255}},
    {rm_boss_executioner, kPurple, {255, 0, 255}},
    {rm_boss_elaniof, {15, 7, 28}, {48, 24, 86}},
}};

// A room without a row gives white for both colours, so a boss soul can be made anywhere.
ArenaColours colours_of(RoomId room) {
  for (const ArenaColours& colours : kArenaColours) {
    if (colours.room == room) return colours;
  }
  return {room, kWhite, kWhite};
}

}  // namespace

void Soul::kindle(SpriteId sprite, Range size, Colour first, Colour last) {
  particles.type = {.sprite = sprite,
                    .size = size,
                    .first_colour = first,
                    .last_colour = last,
                    .last_alpha = 0.3,
                    .speed = {0.6, 1}};
  target_x = x;
  target_y = y;
}

void Soul::shine() {
  // Existing particles advance first, so the new one starts at the soul's present place and is not
  // moved until the next step.
  particles.step(random());
  particles.emit(random(), x, y);
}

void objSoulLight::create() {
  kindle(sprSoulParticle, {0.1, 0.15}, {255, 255, 128}, kOlive);
  // Without a hero the target stays at the spawn point, and the light rests there until an alarm
  // finds one.
  if (const auto* hero = first<objPlayer>()) {
    target_x = hero->x - kStray * hero->facing;
    target_y = hero->y - kStray;
  }
  set_alarm(kRetargetAlarm, kLightFirstWait);
}

void objSoulLight::alarm(int /*slot*/) {
  if (const auto* hero = first<objPlayer>()) {
    // For a hero at x 100 with facing 1, the aim is 70 give or take 15, so from 55 to 85.
    target_x = hero->x - kLightDistance * hero->facing + random().integer(-kStray, kStray);
    target_y = hero->y - kLightDistance + random().integer(-kStray, kStray);
  }
  set_alarm(kRetargetAlarm, kRetargetSteps);
}

void objSoulLight::step() {
  x = smooth_approach(x, target_x, kLightEase);
  y = smooth_approach(y, target_y, kLightEase);
  shine();
}

void objSoulBoss::create() {
  const ArenaColours colours = colours_of(room().id);
  kindle(sprSoulParticle, {0.35, 0.5}, colours.first, colours.last);
  target_x += random().integer(-kStray, kStray);
  // The rise needs no state of its own: the first target lies 70 above, and the first alarm
  // replaces it with the hero's place.
  target_y -= kBossSoulRise;
  set_alarm(kRetargetAlarm, random().integer(50, 70));
}

void objSoulBoss::alarm(int /*slot*/) {
  if (const auto* hero = first<objPlayer>()) {
    target_x = hero->x;
    target_y = hero->y;
  }
  set_alarm(kRetargetAlarm, kRetargetSteps);
}

void objSoulBoss::step() {
  x = approach(x, target_x, random().integer(1, 3));
  y = approach(y, target_y, random().integer(1, 3));
  shine();
  // This compares with the hero's present place, not with the target, which may be up to ten steps
  // old. A soul that reaches a place the hero has left lives on and waits for the next target.
  if (const auto* hero = first<objPlayer>(); hero && equal(x, hero->x) && equal(y, hero->y)) destroy();
}

void objSoulKill::create() {
  kindle(sprSphere, {0.2, 0.3}, kBlack, kPurple);
  set_velocity(0, -kKillSoulSpeed);
  // Counted when the soul appears, not when it leaves the top of the room.
  for (objPlayer* hero : all<objPlayer>()) ++hero->kills;
}

void objSoulKill::step() {
  shine();
  if (y < kKillSoulCeiling) destroy();
}

}  // namespace corvaleth
