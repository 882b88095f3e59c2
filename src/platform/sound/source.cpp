/*
 * Offers two sources that both give pairs: one decodes Ogg Vorbis as it is read, the other walks
 * through samples held in memory. decode_file() runs the first to its end to fill a Recording, and
 * source_of() wraps that in the second. Each reader has its own position, so many voices can share
 * one Recording.
 */
#include "platform/sound/source.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>

namespace corvaleth {
namespace {

class VorbisStream final : public Source {
 public:
  explicit VorbisStream(const std::string& path) : opened(ov_fopen(path.c_str(), &file) == 0) {}
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;
  ~VorbisStream() override {
    if (opened) ov_clear(&file);
  }

  // Must be asked before anything else, since the other methods use `file` without checking that
  // it opened.
  bool playable() { return opened && ov_info(&file, -1)->rate == kSampleRate; }
  bool mono() { return ov_info(&file, -1)->channels == 1; }

  std::size_t read(std::span<float> samples) override {
    float** channels = nullptr;
    // The library answers in moments, not floats, and may give fewer than asked. It points
    // `channels` at its own buffers, one per channel, hence the copying below. An error is
    // negative and is treated as the end.
    const long pairs = ov_read_float(&file, &channels, static_cast<int>(samples.size() / kSpeakers), nullptr);
    if (pairs <= 0) return 0;
    const float* left = channels[0];
    // Mono goes to both speakers; of more than two channels the first two are heard.
    const float* right = channels[ov_info(&file, -1)->channels > 1 ? 1 : 0];
    for (long pair = 0; pair < pairs; ++pair) {
      samples[pair * kSpeakers] = left[pair];
      samples[pair * kSpeakers + 1] = right[pair];
    }
    return pairs * kSpeakers;
  }

  void rewind() override { ov_pcm_seek(&file, 0); }

 private:
  // Must stand before `opened`: members are initialised in this order, and the other way round
  // would blank the file just opened.
  OggVorbis_File file{};
  bool opened;
};

class SampleReader final : public Source {
 public:
  explicit SampleReader(Samples all) : all(std::move(all)) {}

  std::size_t read(std::span<float> samples) override {
    const std::vector<float>& held = all->samples;
    // In stereo `position` counts single floats; in mono it counts moments, each given out twice,
    // so that a, b becomes a, a, b, b.
    if (all->channels == kSpeakers) {
      const std::size_t count = std::min(samples.size(), held.size() - position);
      std::copy_n(held.data() + position, count, samples.begin());
      position += count;
      return count;
    }
    const std::size_t pairs = std::min(samples.size() / kSpeakers, held.size() - position);
    for (std::size_t pair = 0; pair < pairs; ++pair) {
      std::fill_n(samples.begin() + static_cast<std::ptrdiff_t>(pair * kSpeakers), kSpeakers,
                  held[position + pair]);
    }
    position += pairs;
    return pairs * kSpeakers;
  }

  void rewind() override { position = 0; }

 private:
  Samples all;
  std::size_t position = 0;
};

}  // namespace

std::unique_ptr<Source> stream_file(const std::string& path) {
  auto stream = std::make_unique<VorbisStream>(path);
  return stream->playable() ? std::move(stream) : nullptr;
}

Samples decode_file(const std::string& path) {
  VorbisStream stream(path);
  if (!stream.playable()) return nullptr;
  auto recording = std::make_shared<Recording>();
  // A file with more than two channels counts as stereo, as read() has already cut it down to
  // pairs.
  recording->channels = stream.mono() ? 1 : kSpeakers;
  std::array<float, 4096> block{};
  while (const std::size_t count = stream.read(block)) {
    // A mono file comes out as pairs of the same sample, of which one is kept.
    for (std::size_t at = 0; at < count; at += kSpeakers / recording->channels)
      recording->samples.push_back(block[at]);
  }
  return recording;
}

std::unique_ptr<Source> source_of(Samples samples) {
  return std::make_unique<SampleReader>(std::move(samples));
}

}  // namespace corvaleth
