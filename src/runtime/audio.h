#pragma once

#include <vector>

#include "platform/mixer.h"
#include "runtime/ids.h"

namespace corvaleth {

class Catalog;

// Plays the catalog's sounds and remembers which voices carry which.
class Audio {
 public:
  Audio(const Catalog& catalog, Mixer& mixer) : catalog(catalog), mixer(mixer) {}

  // SoundId::none plays nothing.
  Voice play(SoundId sound, const Playback& playback = {});
  void set_gain(Voice voice, double gain, int ramp_milliseconds = 0);

  void stop(Voice voice);
  void stop(SoundId sound);
  void stop_all();

  bool is_playing(Voice voice) const;
  bool is_playing(SoundId sound) const;

 private:
  struct Playing {
    SoundId sound;
    Voice voice;
  };

  const Catalog& catalog;
  Mixer& mixer;
  std::vector<Playing> playing;
};

}  // namespace corvaleth
