/*
 * Mixes all channels into one buffer of left and right pairs. play() gives a source a channel;
 * render() reads from each, scales by a gliding gain, adds up, drops what has ended and limits the
 * sum. stop() only starts a fade, and a later render() removes the channel. Files are opened
 * before the mutex is taken, so that decoding does not hold up the sound device; `effects` is thus
 * unguarded, and playing by name belongs to one thread.
 */
#include "platform/sound/software_mixer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/folder.h"
#include "platform/log.h"

namespace corvaleth {
namespace {

// A sudden change of loudness is heard as a click.
constexpr int kShortestRampMilliseconds = 5;
constexpr double kMostGain = 4;
// The limiter lets go over about a fifth of a second.
constexpr float kLimiterRelease = 5.0F / (kSampleRate * kSpeakers);

// Not a number fails the comparison and becomes silence, as a negative gain does.
double sane(double gain) { return gain > 0 ? std::min(gain, kMostGain) : 0; }

}  // namespace

void SoftwareMixer::Channel::ramp_to(double target, int milliseconds) {
  playback.gain = sane(target);
  // A channel not yet heard has no loudness to jump from, so it may start right at its target.
  if (!heard && milliseconds <= 0) gain = playback.gain;
  // The shortest ramp is 5 * 44100 / 1000 = 220 pairs. The product needs 64 bits: a minute's ramp
  // already passes what 32 hold.
  const std::int64_t length = std::max(milliseconds, kShortestRampMilliseconds);
  ramp_pairs = static_cast<int>(std::min<std::int64_t>(length * kSampleRate / 1000, INT32_MAX));
}

// A loop goes on in the very next sample.
std::size_t SoftwareMixer::Channel::read(std::span<float> samples) {
  std::size_t filled = 0;
  while (filled < samples.size() && !ended) {
    std::size_t count = source->read(samples.subspan(filled));
    // Rewinding is tried once per round, so a loop over an empty source ends instead of spinning
    // forever.
    if (count == 0 && playback.loop) {
      source->rewind();
      count = source->read(samples.subspan(filled));
    }
    ended = count == 0;
    filled += count;
  }
  return filled;
}

void SoftwareMixer::Channel::add_to(std::span<float> samples, std::span<float> scratch) {
  const std::size_t count = read(scratch);
  for (std::size_t index = 0; index < count; index += kSpeakers) {
    // Dividing what is left by the pairs left gives a straight line that lands on the target: from
    // 0 to 1 in four pairs goes 0.25, 0.5, 0.75, 1.
    if (ramp_pairs > 0) gain += (playback.gain - gain) / ramp_pairs--;
    samples[index] += static_cast<float>(scratch[index] * gain);
    samples[index + 1] += static_cast<float>(scratch[index + 1] * gain);
  }
  heard = true;
  ended = ended || (stopping && ramp_pairs == 0);
}

Voice SoftwareMixer::play(std::string_view name, const Playback& playback) {
  std::unique_ptr<Source> source = open(name);
  return source ? play(std::move(source), playback) : Voice::none;
}

Voice SoftwareMixer::play(std::unique_ptr<Source> source, const Playback& playback) {
  const std::lock_guard lock(mutex);
  if (!make_room(playback.priority)) return Voice::none;
  // The gain of 0 is a placeholder that ramp_to() replaces at once, bounded by sane().
  Channel& channel = channels.emplace_back(Channel{Voice{++last_voice}, std::move(source), playback, 0});
  channel.ramp_to(playback.gain, 0);
  return channel.voice;
}

void SoftwareMixer::stop(Voice voice) {
  const std::lock_guard lock(mutex);
  const auto channel = std::ranges::find(channels, voice, &Channel::voice);
  if (channel == channels.end()) return;
  channel->ramp_to(0, 0);
  channel->stopping = true;
}

void SoftwareMixer::set_gain(Voice voice, double gain, int ramp_milliseconds) {
  const std::lock_guard lock(mutex);
  const auto channel = std::ranges::find(channels, voice, &Channel::voice);
  // A voice that is fading out must not be turned up again.
  if (channel != channels.end() && !channel->stopping) channel->ramp_to(gain, ramp_milliseconds);
}

bool SoftwareMixer::is_playing(Voice voice) const {
  const std::lock_guard lock(mutex);
  const auto channel = std::ranges::find(channels, voice, &Channel::voice);
  return channel != channels.end() && !channel->stopping;
}

void SoftwareMixer::render(std::span<float> samples) {
  std::ranges::fill(samples, 0.0F);
  const std::lock_guard lock(mutex);
  // Every channel reads into the same scratch, which must be as long as `samples`. That length
  // must be whole pairs, as add_to() writes two at a time.
  scratch.resize(samples.size());
  for (Channel& channel : channels) channel.add_to(samples, scratch);
  std::erase_if(channels, [](const Channel& channel) { return channel.ended; });
  limit(samples);
}

// Effects are decoded once and kept, a missing one as null, so it is looked for and logged only
// once. Music is opened anew for each play.
std::unique_ptr<Source> SoftwareMixer::open(std::string_view name) {
  auto effect = effects.find(name);
  if (effect == effects.end()) {
    if (auto track = stream_file(data.path(fmt::format("music/{}.ogg", name)))) return track;
    effect = effects.emplace(name, decode_file(data.path(fmt::format("sounds/{}.ogg", name)))).first;
    if (!effect->second) log.debug(fmt::format("the sound {} has no file", name));
  }
  return effect->second ? source_of(effect->second) : nullptr;
}

// The oldest of the least important gives way. Among equals a loop stays, for nobody would start it again.
bool SoftwareMixer::make_room(int priority) {
  if (channels.size() < kChannels) return true;
  // False sorts before true, so fading channels go first, whatever their priority. New channels
  // join at the back and the first minimum wins, hence the oldest. With all channels at priority
  // 5, a newcomer of 5 gets in and one of 4 does not.
  const auto least = std::ranges::min_element(channels, {}, [](const Channel& channel) {
    return std::tuple(!channel.stopping, channel.playback.priority, channel.playback.loop);
  });
  if (!least->stopping && least->playback.priority > priority) return false;
  channels.erase(least);
  return true;
}

// Many blows at once turn everything down for a moment, where clipping would crackle.
void SoftwareMixer::limit(std::span<float> samples) {
  for (float& sample : samples) {
    headroom = std::min(1.0F, headroom + kLimiterRelease);
    // Turns down at once but recovers slowly: a sample of 2 sets the headroom to 0.5 and comes out
    // as 1, and the way back takes a tenth of a second. `headroom` carries over between calls.
    if (std::abs(sample) * headroom > 1) headroom = 1 / std::abs(sample);
    sample *= headroom;
  }
}

}  // namespace corvaleth
