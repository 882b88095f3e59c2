#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "net/coop/recorder/piggy_back.h"
#include "net/coop/recorder/recorder.h"

namespace corvaleth {

class Game;
class RemoteCallTable;
class SyncedInstance;

// A recorder that sends through its own synced instance, by the group "NetworkRecording" or by remote calls.
// It is also the carrier on which offline recorders ride.
class SyncedRecorder : public Recorder {
 public:
  // Make it in the instance's Create, after mp_sync().
  SyncedRecorder(SyncedInstance& instance, RecordLayout layout, RecorderMode mode = {},
                 HeaderForm header_form = HeaderForm::numbers);

  // Once a step on every peer. The owner's records the frame; a copy's ignores it and answers one to show.
  std::optional<RecordedFrame> Network_Recorder_STEP(RecordedFrame frame);

  // The batch leaves with this recorder's next one.
  void Network_Recorder_Offline_Provide_In_Other_Player_Send(CarriedBatch batch);
  // On a copy: offers what rode on the newest batch. What `take` declines, because its object has yet to
  // appear, is offered again until the next batch comes.
  void hand_out(const std::function<bool(const CarriedBatch&)>& take) { std::erase_if(arrived, take); }

  // One batch as it travels.
  struct Parcel {
    std::string recorder_data, recording_que, recorder_data_provided;

    friend bool operator==(const Parcel&, const Parcel&) = default;
  };
  // For a parcel that came by remote call. One is opened in each step.
  void enqueue(Parcel parcel);

 private:
  void send(const PackedBatch& batch);
  std::optional<Parcel> next_parcel();
  void open(Parcel parcel);

  SyncedInstance& instance;
  HeaderForm header_form;
  std::vector<CarriedBatch> waiting, arrived;
  Parcel current;
  std::deque<Parcel> called_in;
};

// The second base of a synced instance whose recorder can be reached by remote call.
class RecordedByCall {
 public:
  virtual ~RecordedByCall() = default;
  virtual SyncedRecorder& called_recorder() = 0;
};

// Defines Network_Recorder_RPC_Message.
void define_recorder_calls(Game& game, RemoteCallTable& table);

}  // namespace corvaleth
