#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace corvaleth {

// All sound is at this rate, and is handled as pairs of samples, left then right.
inline constexpr int kSampleRate = 44'100;
inline constexpr int kSpeakers = 2;

// Where one voice gets its samples.
class Source {
 public:
  virtual ~Source() = default;

  // Fills the start of `samples` and answers how many it gave: none only at its end.
  virtual std::size_t read(std::span<float> samples) = 0;
  virtual void rewind() = 0;
};

// A sound held whole: its samples one after another, `channels` to each moment. A mono file keeps one, for
// both speakers.
struct Recording {
  std::vector<float> samples;
  int channels = kSpeakers;
};
using Samples = std::shared_ptr<const Recording>;

// Both answer null unless the file is Ogg Vorbis at our rate.
std::unique_ptr<Source> stream_file(const std::string& path);
Samples decode_file(const std::string& path);

std::unique_ptr<Source> source_of(Samples samples);

}  // namespace corvaleth
