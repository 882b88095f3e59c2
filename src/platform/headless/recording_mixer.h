#pragma once

#include <string>
#include <vector>

#include "platform/mixer.h"

namespace corvaleth {

class Clock;

// Makes no sound, and remembers all that it was asked to play.
class RecordingMixer final : public Mixer {
 public:
  struct Played {
    std::string name;
    Playback playback;  // as it began
    double gain = 1;    // the latest that was asked for
    int ramp_milliseconds = 0;
    std::int64_t began = 0;  // microseconds
    bool stopped = false;
  };

  explicit RecordingMixer(const Clock& clock) : clock(clock) {}

  // How long any sound that does not loop lasts.
  int one_shot_milliseconds = 500;

  // Oldest first.
  const std::vector<Played>& history() const { return played; }
  // Both take the start of a name, so "sndFootstep" stands for all its variants.
  int count(std::string_view name) const;
  const Played* last(std::string_view name) const;
  // The names of the sounds that are heard now, oldest first.
  std::vector<std::string> playing() const;
  // The same sounds, as they are played now.
  std::vector<Played> playing_now() const;

  Voice play(std::string_view name, const Playback& playback) override;
  void stop(Voice voice) override;
  void set_gain(Voice voice, double gain, int ramp_milliseconds) override;
  bool is_playing(Voice voice) const override;

 private:
  bool sounds(const Played& sound) const;

  const Clock& clock;
  std::vector<Played> played;  // a voice is its place here, counted from 1
};

}  // namespace corvaleth
