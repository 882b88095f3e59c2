/*
 * Rolls a wave's size when the wave alarm rings, then restarts the beat alarm as it runs out while
 * foes remain, unless a multiplayer session is connected.
 */
#include "core/flow/spawn_enemies.h"

#include "core/coop/coop_hooks.h"
#include "core/globals.h"

namespace corvaleth {
namespace {

constexpr int kSmallestWave = 2;
constexpr int kBeatSteps = 10;

}  // namespace

void objSpawnEnemies::create() { global(game()).wave = 1; }

void objSpawnEnemies::alarm(int slot) {
  // Wave 3 gives 5 or 8.
  if (slot == kWaveAlarm) spawn_enemies = kSmallestWave + global(game()).wave * random().integer(1, 2);
}

void objSpawnEnemies::step() {
  if (spawn_enemies <= 0 || alarm_running(kBeatAlarm)) return;
  if (!game().service<CoopHooks>().scr_Multiplayer_IS_CONNECTED()) set_alarm(kBeatAlarm, kBeatSteps);
}

}  // namespace corvaleth
