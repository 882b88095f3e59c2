#pragma once

#include <cstdint>
#include <string_view>

namespace corvaleth {

// One playing of a sound. A handle is never given out twice, and a stale one is harmless.
enum class Voice : std::uint32_t { none = 0 };

struct Playback {
  int priority = 0;  // when every channel is busy, the lowest priority gives way
  double gain = 1;
  bool loop = false;
};

class Mixer {
 public:
  virtual ~Mixer() = default;

  // `name` is that of an Ogg file under data/music (streamed) or data/sounds, without its ending.
  virtual Voice play(std::string_view name, const Playback& playback) = 0;
  virtual void stop(Voice voice) = 0;
  virtual void set_gain(Voice voice, double gain, int ramp_milliseconds) = 0;
  virtual bool is_playing(Voice voice) const = 0;
};

}  // namespace corvaleth
