/*
 * Packs an object's frames into batches where the object lives, and unpacks them into frames
 * elsewhere. Recording gathers frames and events until a batch is full, then stamps it with the
 * set number whose turn it is. Receiving puts a batch's frames in a queue; playback takes one a
 * step, skips one when too many wait, and pauses when the queue runs dry. last_frame serves both
 * sides: recording compares new frames with it, and playback holds it.
 */
#include "net/coop/recorder/recorder.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "net/coop/recorder/packing.h"
#include "net/matchmaking/byte_string.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

constexpr int kBatchesAfterUnderrun = 2;
// Batches that may wait before playback hurries; a line that keeps running dry is allowed more.
constexpr double kReserve = 1.1, kLargeReserve = 2;
constexpr int kUnderrunsForgiven = 2;

// Needs at least one frame. Three frames at 0, 10 and 20 give six more: a change of 40 is spread
// over 7 steps from 20, so they stand at 25, 31 and so on to 54.
std::vector<RecordedFrame> extrapolate(const std::deque<RecordedFrame>& frames) {
  const RecordedFrame& first = frames.front();
  const RecordedFrame& last = frames.back();
  std::vector<RecordedFrame> ahead(2 * frames.size());
  const auto duration = static_cast<double>(ahead.size() + 1);
  double time = 0;
  for (RecordedFrame& frame : ahead) {
    ++time;
    for (std::size_t field = 0; field < last.size(); ++field) {
      const double change = 2 * (last[field] - first[field]);
      frame.push_back(floor_int(Network_Recorder_EaseLinear(time, last[field], change, duration)));
    }
  }
  return ahead;
}

}  // namespace

std::optional<PackedBatch> Recorder::Network_Recorder_Rec(RecordedFrame frame) {
  if (is_at_rest(frame)) return std::nullopt;
  // Events wait while the object rests, since the return above leaves them for the next frame
  // recorded.
  recording.events += std::exchange(waiting_events, "");
  recording.frames.push_back(frame);
  last_frame = std::move(frame);
  if (std::ssize(recording.frames) < frames_per_batch) return std::nullopt;

  const Bytes bytes = Network_Recorder_Compress(layout, std::exchange(recording, {}));
  return PackedBatch{Network_Recorder_Buffer_To_String(Network_Recorder_Buffer_Compress_JBE(bytes)),
                     std::exchange(UseQue, 1 - UseQue)};
}

// A batch that has begun is always finished.
bool Recorder::is_at_rest(const RecordedFrame& frame) {
  // The flag is spent only where a batch could start, so a sync forced midway through a batch
  // holds for the next.
  if (!mode.only_record_change || !recording.frames.empty() || !last_frame) return false;
  return !std::exchange(network_recorder_force_sync, false) && std::ranges::equal(*last_frame, frame, equal);
}

void Recorder::Network_Recorder_Add_To_Extra_String(std::string_view key, std::string_view value) {
  waiting_events += fmt::format(" {}={}", key, value);
}

void Recorder::receive(const PackedBatch& batch) {
  if (batch.set == last_set) return;
  const std::optional<Bytes> packed = Network_Recorder_String_To_Buffer(batch.data);
  const std::optional<Bytes> bytes = packed ? Network_Recorder_Buffer_Decompress_JBE(*packed) : std::nullopt;
  auto decoded = bytes ? Network_Recorder_DeCompress(layout, frames_per_batch, *bytes) : std::nullopt;
  // A damaged batch leaves last_set as it was, so a sound copy with the same number is still
  // accepted.
  if (!decoded) return;

  last_set = batch.set;
  for (RecordedFrame& frame : decoded->frames) queued.push_back(std::move(frame));
  while (queued.size() > kMostQueuedBatches * frames_per_batch) queued.pop_front();
  received_events += decoded->events;
  batches_awaited = std::max(batches_awaited - 1, 0);
  prediction.reset();
}

std::optional<RecordedFrame> Recorder::Network_Recorder_Play() {
  if (batches_awaited > 0) return std::nullopt;
  if (queued.empty()) {
    if (mode.only_record_change || !last_frame) return last_frame;
    batches_awaited = kBatchesAfterUnderrun;
    ++underruns;
    return std::nullopt;
  }
  take_frame();
  if (is_behind()) take_frame();
  return last_frame;
}

bool Recorder::is_behind() const {
  // With three frames to a batch, playback hurries while 4 or more wait, and after the third
  // underrun only at 7 or more.
  const double reserve = underruns > kUnderrunsForgiven ? kLargeReserve : kReserve;
  return !mode.rc_object && static_cast<double>(queued.size()) > frames_per_batch * reserve;
}

void Recorder::take_frame() {
  last_frame = std::move(queued.front());
  queued.pop_front();
}

std::vector<RecordedFrame> Recorder::Network_Recorder_Play_Preview(bool predict) {
  std::vector<RecordedFrame> frames(queued.begin(), queued.end());
  if (frames.empty() || !predict) return frames;
  // Kept until the next batch, so the predicted frames stay put while the queue plays out.
  if (!prediction) prediction = extrapolate(queued);
  frames.insert(frames.end(), prediction->begin(), prediction->end());
  return frames;
}

void Recorder::Network_Recorder_Remove_Event_From_Extra_String(std::string_view key) {
  const std::size_t start = received_events.find(fmt::format(" {}=", key));
  if (start == std::string::npos) return;
  // From " a=1 b=2 c=3" the key b takes out " b=2". For the last event find gives npos, and erase
  // stops at the end of the string.
  received_events.erase(start, received_events.find(' ', start + 1) - start);
  received_events = replace_all(received_events, "  ", " ");
}

}  // namespace corvaleth
