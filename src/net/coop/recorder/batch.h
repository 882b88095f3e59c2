#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "net/engine/net_value.h"

// How a few steps of an object's state become bytes.
namespace corvaleth {

struct RecordedField {
  ValueType type;
  bool movement = false;  // it may be straightened into lines; the others travel exactly
};

// Both ends of a recorder must have the same.
using RecordLayout = std::span<const RecordedField>;
// One step: a number for each field. What is played back is whole numbers.
using RecordedFrame = std::vector<double>;

// `duration` frames on the straight line from `start` to `start + change`.
struct Network_Recorder_Segment {
  double start = 0;
  double change = 0;
  int duration = 1;

  friend bool operator==(const Network_Recorder_Segment&, const Network_Recorder_Segment&) = default;
};

struct Network_Recorder_Batch {
  std::vector<RecordedFrame> frames;  // at most 85
  std::string events;                 // " key=value" for each
};

constexpr double Network_Recorder_EaseLinear(double time, double start, double change, double duration) {
  return change * time / duration + start;
}

// One field's values, in order, as segments.
std::vector<Network_Recorder_Segment> Network_Recorder_GetCompressedData(std::span<const double> values,
                                                                         bool movement);

// For each field, three times the number of its segments (u8), then each one's start (in the field's type,
// to which it is clamped), change (s8) and duration (u8). Last the events as a text, " " for none.
Bytes Network_Recorder_Compress(RecordLayout layout, const Network_Recorder_Batch& batch);
// Nothing unless every field is whole and lasts exactly `frames` frames.
std::optional<Network_Recorder_Batch> Network_Recorder_DeCompress(RecordLayout layout, int frames,
                                                                  ByteView bytes);

}  // namespace corvaleth
