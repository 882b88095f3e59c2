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

  bool playable() { return opened && ov_info(&file, -1)->rate == kSampleRate; }

  std::size_t read(std::span<float> samples) override {
    float** channels = nullptr;
    const long pairs = ov_read_float(&file, &channels, static_cast<int>(samples.size() / kSpeakers), nullptr);
    if (pairs <= 0) return 0;
    const float* left = channels[0];
    const float* right = channels[ov_info(&file, -1)->channels > 1 ? 1 : 0];
    for (long pair = 0; pair < pairs; ++pair) {
      samples[pair * kSpeakers] = left[pair];
      samples[pair * kSpeakers + 1] = right[pair];
    }
    return pairs * kSpeakers;
  }

  void rewind() override { ov_pcm_seek(&file, 0); }

 private:
  OggVorbis_File file{};
  bool opened;
};

class SampleReader final : public Source {
 public:
  explicit SampleReader(Samples all) : all(std::move(all)) {}

  std::size_t read(std::span<float> samples) override {
    const std::size_t count = std::min(samples.size(), all->size() - position);
    std::copy_n(all->data() + position, count, samples.begin());
    position += count;
    return count;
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
  const std::unique_ptr<Source> stream = stream_file(path);
  if (!stream) return nullptr;
  auto samples = std::make_shared<std::vector<float>>();
  std::array<float, 4096> block{};
  while (const std::size_t count = stream->read(block)) {
    samples->insert(samples->end(), block.data(), block.data() + count);
  }
  return samples;
}

std::unique_ptr<Source> source_of(Samples samples) {
  return std::make_unique<SampleReader>(std::move(samples));
}

}  // namespace corvaleth
