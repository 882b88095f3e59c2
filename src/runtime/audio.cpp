/*
 * Hands the work to the mixer and notes which voice carries which sound, so that a sound can be
 * stopped or asked about by its id, in however many voices it plays.
 */
#include "runtime/audio.h"

#include <algorithm>

#include "runtime/catalog.h"

namespace corvaleth {

Voice Audio::play(SoundId sound, const Playback& playback) {
  if (sound == SoundId::none) return Voice::none;
  // Finished voices leave the list only here, which keeps it from growing with every play.
  std::erase_if(playing, [this](const Playing& entry) { return !mixer.is_playing(entry.voice); });
  const Voice voice = mixer.play(catalog.sounds.name(sound), playback);
  if (voice != Voice::none) playing.push_back({sound, voice});
  return voice;
}

void Audio::set_gain(Voice voice, double gain, int ramp_milliseconds) {
  mixer.set_gain(voice, gain, ramp_milliseconds);
}

void Audio::stop(Voice voice) { mixer.stop(voice); }

void Audio::stop(SoundId sound) {
  for (const Playing& entry : playing) {
    if (entry.sound == sound) mixer.stop(entry.voice);
  }
}

void Audio::stop_all() {
  for (const Playing& entry : playing) mixer.stop(entry.voice);
  playing.clear();
}

bool Audio::is_playing(Voice voice) const { return mixer.is_playing(voice); }

// An entry may outlive its voice until the next play(), so the mixer has the last word.
bool Audio::is_playing(SoundId sound) const {
  return std::any_of(playing.begin(), playing.end(), [&](const Playing& entry) {
    return entry.sound == sound && mixer.is_playing(entry.voice);
  });
}

}  // namespace corvaleth
