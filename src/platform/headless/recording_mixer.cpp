/*
 * Records each sound instead of playing it, and works out from the clock whether it would still be
 * heard. A voice is the sound's place in the record plus one, so entries must keep their places
 * for later calls to reach the right sound. A one-shot that runs out is not marked: its age is
 * judged afresh at each query.
 */
#include "platform/headless/recording_mixer.h"

#include <algorithm>
#include <iterator>

#include "platform/clock.h"

namespace corvaleth {
namespace {

// Voice 1 gives place 0. Voice 0 wraps round to the largest std::size_t, which fails the bounds
// check in is_playing.
std::size_t place_of(Voice voice) { return static_cast<std::size_t>(voice) - 1; }

}  // namespace

// Matches by prefix, and counts sounds that have ended as well.
int RecordingMixer::count(std::string_view name) const {
  return static_cast<int>(
      std::ranges::count_if(played, [name](const Played& sound) { return sound.name.starts_with(name); }));
}

const RecordingMixer::Played* RecordingMixer::last(std::string_view name) const {
  const auto found = std::find_if(played.rbegin(), played.rend(),
                                  [name](const Played& sound) { return sound.name.starts_with(name); });
  return found == played.rend() ? nullptr : &*found;
}

std::vector<std::string> RecordingMixer::playing() const {
  std::vector<std::string> names;
  for (const Played& sound : playing_now()) names.push_back(sound.name);
  return names;
}

std::vector<RecordingMixer::Played> RecordingMixer::playing_now() const {
  std::vector<Played> now;
  std::ranges::copy_if(played, std::back_inserter(now),
                       [this](const Played& sound) { return sounds(sound); });
  return now;
}

Voice RecordingMixer::play(std::string_view name, const Playback& playback) {
  played.push_back({.name = std::string(name),
                    .playback = playback,
                    .gain = playback.gain,
                    .began = clock.microseconds()});
  return static_cast<Voice>(played.size());
}

void RecordingMixer::stop(Voice voice) {
  if (is_playing(voice)) played[place_of(voice)].stopped = true;
}

void RecordingMixer::set_gain(Voice voice, double gain, int ramp_milliseconds) {
  if (!is_playing(voice)) return;
  // The gain in `playback` stays as it was at the start.
  played[place_of(voice)].gain = gain;
  played[place_of(voice)].ramp_milliseconds = ramp_milliseconds;
}

bool RecordingMixer::is_playing(Voice voice) const {
  return place_of(voice) < played.size() && sounds(played[place_of(voice)]);
}

bool RecordingMixer::sounds(const Played& sound) const {
  // Whole milliseconds: with a limit of 100, a one-shot still sounds at 99,999 microseconds and
  // has ended at 100,000.
  const std::int64_t age_milliseconds = (clock.microseconds() - sound.began) / 1000;
  return !sound.stopped && (sound.playback.loop || age_milliseconds < one_shot_milliseconds);
}

}  // namespace corvaleth
