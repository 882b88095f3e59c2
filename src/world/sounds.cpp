/*
 * Plays sounds at an instance, with random draws that thin out repeats or pick one of three
 * crumbles.
 */
#include "world/sounds.h"

#include "catalog/sounds.h"
#include "core/sound.h"
#include "runtime/game.h"

namespace corvaleth {

void play_sparingly(const Instance& source, SoundId sound) {
  if (source.game().audio().is_playing(sound) && source.random().choose({true, true, false})) return;
  scr_play_sfx(source, sound);
}

void play_crumble(const Instance& source) {
  scr_play_sfx(source, source.random().choose({sndCrumble1, sndCrumble2, sndCrumble3}));
}

}  // namespace corvaleth
