/*
 * Turns recorded frames into bytes and back, one field at a time. Compressing gathers a field's
 * values over all frames and cuts them into straight segments, which are written with their start,
 * change and duration; the events follow as text. Decompressing replays the segments in layout
 * order, so each frame gains its fields in the order of the layout, and any mismatch rejects the
 * whole batch.
 */
#include "net/coop/recorder/batch.h"

#include <algorithm>
#include <cmath>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

using Segment = Network_Recorder_Segment;

constexpr int kNumbersPerSegment = 3;
constexpr int kLargestChange = 127;
constexpr int kMostRepeats = 4;  // in a run that moves
constexpr std::string_view kNoEvents = " ";

// The tolerance keeps a whole number that arithmetic left slightly short from dropping to the one
// below.
double rounded_down(double value) { return std::floor(value + kTolerance); }

bool fits_a_change(double from, double to) { return std::abs(to - from) < kLargestChange + 1; }

// How many of the first values stand still.
std::size_t resting_length(std::span<const double> values) {
  // Each value is compared with the first, not with its neighbour, so a slow drift cannot stretch
  // the run.
  std::size_t length = 1;
  while (length < values.size() && equal(values[length], values[0])) ++length;
  return length;
}

// How many of the first values keep the direction of the first two.
std::size_t moving_length(std::span<const double> values) {
  // Needs two values or more. From 0, 2, 4, 3 it takes three, since the step back to 3 ends the
  // run. Standing steps are counted over the whole run, and the fifth ends it. If even the second
  // value is too far away, the length is 1.
  const int direction = sign(values[1] - values[0]);
  int repeats = 0;
  std::size_t length = 1;
  for (; length < values.size() && fits_a_change(values[0], values[length]); ++length) {
    const int way = sign(values[length] - values[length - 1]);
    if (way == -direction || (way == 0 && ++repeats > kMostRepeats)) break;
  }
  return length;
}

// Appends one field's values to the frames. False if they do not cover the frames exactly.
bool Network_Recorder_GetDeCompressedData(ByteReader& reader, ValueType type,
                                          std::span<RecordedFrame> frames) {
  const int count = reader.u8();
  if (count % kNumbersPerSegment != 0) return false;
  for (int left = count / kNumbersPerSegment; left > 0; --left) {
    // Braces evaluate from left to right, which keeps the reads in the order of the bytes.
    const Segment segment{read_value(reader, type).number(), static_cast<double>(reader.s8()), reader.u8()};
    // Checked against the frames still to fill, before any of them is indexed.
    if (segment.duration < 1 || segment.duration > std::ssize(frames)) return false;
    // One less than the duration, so the last frame lands on start + change: start 10, change 5
    // and duration 3 give 10, 12 and 15. A single frame would otherwise divide by zero.
    const int span = std::max(segment.duration - 1, 1);
    for (int index = 0; index < segment.duration; ++index) {
      frames[index].push_back(
          rounded_down(Network_Recorder_EaseLinear(index, segment.start, segment.change, span)));
    }
    frames = frames.subspan(segment.duration);
  }
  return frames.empty();
}

}  // namespace

std::vector<Segment> Network_Recorder_GetCompressedData(std::span<const double> values, bool movement) {
  std::vector<Segment> segments;
  const auto take = [&](std::size_t length) {
    segments.push_back({values[0], values[length - 1] - values[0], static_cast<int>(length)});
    values = values.subspan(length);
  };
  while (!values.empty()) {
    if (values.size() == 1 || equal(values[0], values[1])) {
      take(resting_length(values));
    } else if (movement) {
      take(moving_length(values));
    } else {
      // Two differing values each become a segment with change 0, so nothing is interpolated: 5,
      // 7, 7, 7 gives 5, then 7, then a rest of two.
      take(1);
      take(1);
    }
  }
  return segments;
}

Bytes Network_Recorder_Compress(RecordLayout layout, const Network_Recorder_Batch& batch) {
  ByteWriter writer;
  std::vector<double> values;
  for (std::size_t field = 0; field < layout.size(); ++field) {
    values.clear();
    for (const RecordedFrame& frame : batch.frames) values.push_back(frame.at(field));
    const std::vector<Segment> segments = Network_Recorder_GetCompressedData(values, layout[field].movement);
    // There are at most as many segments as frames, so 85 frames give at most 255, the most a u8
    // holds.
    writer.u8(static_cast<std::uint8_t>(segments.size() * kNumbersPerSegment));
    for (const Segment& segment : segments) {
      write_value(writer, layout[field].type, rounded_down(segment.start));
      // fits_a_change() lets through changes just under 128; 127.6 rounds to 128, which an s8
      // cannot hold, so it is clamped to 127.
      writer.s8(
          static_cast<std::int8_t>(std::clamp(round_int(segment.change), -kLargestChange, kLargestChange)));
      writer.u8(static_cast<std::uint8_t>(segment.duration));
    }
  }
  return writer.text(batch.events.empty() ? kNoEvents : batch.events).bytes();
}

std::optional<Network_Recorder_Batch> Network_Recorder_DeCompress(RecordLayout layout, int frames,
                                                                  ByteView bytes) {
  ByteReader reader(bytes);
  Network_Recorder_Batch batch{std::vector<RecordedFrame>(frames)};
  for (const RecordedField& field : layout) {
    if (!Network_Recorder_GetDeCompressedData(reader, field.type, batch.frames)) return std::nullopt;
  }
  batch.events = reader.text();
  if (!reader.ok()) return std::nullopt;
  if (batch.events == kNoEvents) batch.events.clear();
  return batch;
}

}  // namespace corvaleth
