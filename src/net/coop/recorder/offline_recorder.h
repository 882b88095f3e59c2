#pragma once

#include <optional>
#include <string>
#include <utility>

#include "net/coop/recorder/synced_recorder.h"

namespace corvaleth {

// A recorder without a line of its own, for an object that is mostly at rest. Its batches ride on a carrier,
// whose copy hands them to the recorder of the same network number.
class OfflineRecorder : public Recorder {
 public:
  OfflineRecorder(RecordLayout layout, std::string network_number)
      : Recorder(layout, Network_Recorder_Use_As_Ordinary_When_Data_Change),
        Network_Numbers_My_Uniq_Number(std::move(network_number)) {}

  // The same for one object on every peer.
  const std::string Network_Numbers_My_Uniq_Number;

  // Once a step where the object lives. Without a carrier its batches go nowhere.
  void record(RecordedFrame frame, SyncedRecorder* carrier) {
    std::optional<PackedBatch> batch = Network_Recorder_Rec(std::move(frame));
    if (!batch || !carrier) return;
    carrier->Network_Recorder_Offline_Provide_In_Other_Player_Send(
        {Network_Numbers_My_Uniq_Number, std::move(*batch)});
  }
};

}  // namespace corvaleth
