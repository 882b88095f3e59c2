#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "net/coop/recorder/batch.h"

namespace corvaleth {

// A batch on its way.
struct PackedBatch {
  std::string data;  // a byte string
  int set = 0;       // 0 and 1 by turns: a change is how a receiver knows a new batch
};

struct RecorderMode {
  bool only_record_change = false;  // it falls silent at rest, and its receivers hold the last frame
  bool rc_object = false;           // every frame is played, however many wait
  bool send_via_rpc = false;        // a synced recorder sends remote calls in place of its group
};

inline constexpr RecorderMode Network_Recorder_Use_As_Ordinary_When_Data_Change{.only_record_change = true};
inline constexpr RecorderMode Network_Recorder_Use_As_Ordinary_When_Data_Change_RPC{
    .only_record_change = true, .send_via_rpc = true};
inline constexpr RecorderMode Network_Recorder_Use_As_Remote_Control_Object{true, true, true};

// Keys for the events that a frame can carry.
enum class Network_Recorder_Event : std::uint8_t {
  Variable,
  Hit_1_Left,
  Hit_2_Left,
  Hit_3_Left,
  Hit_4_Left,
  Bullet_Hit,
  Hit_1_Right,
  Hit_2_Right,
  Hit_3_Right,
  Hit_4_Right,
  Heal,
  Fire,
};

// Shows one object on other peers. Where the object lives, it takes a frame each step and gives a batch every
// few; elsewhere it takes those batches and gives a frame each step. It knows nothing of how they travel:
// SyncedRecorder and OfflineRecorder do.
class Recorder {
 public:
  static constexpr int kUsualFrames = 3;
  static constexpr std::size_t kMostQueuedBatches = 10;

  // The layout must outlive it.
  explicit Recorder(RecordLayout layout, RecorderMode mode = {}, int frames_per_batch = kUsualFrames)
      : mode(mode), layout(layout), frames_per_batch(frames_per_batch) {}

  const RecorderMode mode;

  // ---- Where the object lives.

  // Answers the batch that this frame completes.
  std::optional<PackedBatch> Network_Recorder_Rec(RecordedFrame frame);
  // The next frame counts as changed, for the sake of a peer that has just come.
  void force_sync() { network_recorder_force_sync = true; }
  // The event travels with the next frame that is recorded.
  void Network_Recorder_Add_To_Extra_String(std::string_view key, std::string_view value);
  // Forgets the events gathered in that set (0 or 1). Only the set that records gathers any: the other's went
  // out with its batch.
  void Network_Recorder_Reset_Extra_String(int set) {
    if (set == UseQue) recording.events.clear();
  }
  int Network_Recorder_Generate_Event_Id() { return ++last_event_id; }

  // ---- Elsewhere.

  // Queues the batch's frames, unless it is damaged or has the set number of the one before.
  void receive(const PackedBatch& batch);
  // This step's frame. Nothing while it waits for more.
  std::optional<RecordedFrame> Network_Recorder_Play();
  // The frames that wait, and with `predict` twice as many more that carry their movement on.
  std::vector<RecordedFrame> Network_Recorder_Play_Preview(bool predict);
  // The events of every batch taken so far, in the order they came.
  const std::string& Network_Recorder_Get_Extra_String() const { return received_events; }
  void Network_Recorder_Remove_Event_From_Extra_String(std::string_view key);

 private:
  bool is_at_rest(const RecordedFrame& frame);
  bool is_behind() const;
  void take_frame();

  RecordLayout layout;
  int frames_per_batch;
  std::optional<RecordedFrame> last_frame;  // recorded, or played

  Network_Recorder_Batch recording;
  std::string waiting_events;
  int UseQue = 0;
  int last_event_id = 0;
  bool network_recorder_force_sync = false;

  std::deque<RecordedFrame> queued;
  std::optional<int> last_set;
  int batches_awaited = 0;
  int underruns = 0;
  std::string received_events;
  std::optional<std::vector<RecordedFrame>> prediction;  // until the next batch
};

}  // namespace corvaleth
