#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/sound/source.h"

namespace corvaleth {

class Folder;
class Log;

// Adds up the voices. The game's thread starts and stops them while the sound device's thread renders.
class SoftwareMixer final : public Mixer {
 public:
  static constexpr int kChannels = 64;

  SoftwareMixer(Folder& data, Log& log) : data(data), log(log) {}

  // Voice::none if there is no such file, or every channel holds something more important.
  Voice play(std::string_view name, const Playback& playback) override;
  Voice play(std::unique_ptr<Source> source, const Playback& playback);
  void stop(Voice voice) override;
  void set_gain(Voice voice, double gain, int ramp_milliseconds) override;
  bool is_playing(Voice voice) const override;

  // Overwrites `samples` with what is heard next.
  void render(std::span<float> samples);

 private:
  struct Channel {
    Voice voice;
    std::unique_ptr<Source> source;
    Playback playback;  // its gain is where the ramp ends
    double gain;
    int ramp_pairs = 0;
    bool heard = false;
    bool stopping = false;
    bool ended = false;

    void ramp_to(double target, int milliseconds);
    std::size_t read(std::span<float> samples);
    void add_to(std::span<float> samples, std::span<float> scratch);
  };

  std::unique_ptr<Source> open(std::string_view name);
  bool make_room(int priority);
  void limit(std::span<float> samples);

  Folder& data;
  Log& log;
  std::map<std::string, Samples, std::less<>> effects;  // null for a file that is missing

  mutable std::mutex mutex;  // guards all below
  std::vector<Channel> channels;
  std::vector<float> scratch;
  std::uint32_t last_voice = 0;
  float headroom = 1;  // what the limiter multiplies by
};

}  // namespace corvaleth
