/*
 * Moves a recorder's batches between peers, through a synced group or by remote calls. On the
 * owner, a step records a frame, and a batch that it completes leaves with the riders' batches
 * joined into one string. On a copy, a step plays a frame and then opens at most one parcel, which
 * feeds the recorder's queue and fills `arrived`, from which hand_out serves the riders. Parcels
 * that come by remote call wait in called_in until a step opens them.
 */
#include "net/coop/recorder/synced_recorder.h"

#include <array>
#include <utility>

#include "net/engine/nexo.h"
#include "net/engine/rpc/endpoint.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::string_view kGroup = "NetworkRecording";
constexpr std::string_view kData = "recorder_data";
constexpr std::string_view kSet = "recording_que";
constexpr std::string_view kProvided = "recorder_data_provided";

// The kinds, each a RecordedByCall, that take batches by remote call. The game opens none to them.
constexpr std::array Network_Recorde_RPC_array{TypeId::none};

// The sender must be the owner of the instance it names, and the first match takes the parcel. The
// riders' string comes as text 3, after the three arguments.
void Network_Recorder_RPC_Message(Game& game, const RemoteCall& call) {
  for (const TypeId kind : Network_Recorde_RPC_array) {
    for (SyncedInstance* instance : World::cast<SyncedInstance>(game.world().all(kind))) {
      if (instance->nexo_mp_id != call.text(0) || instance->nexo_mp_player != call.from) continue;
      dynamic_cast<RecordedByCall&>(*instance).called_recorder().enqueue(
          {call.text(1), call.text(2), call.text(3)});
      return;
    }
  }
}

}  // namespace

SyncedRecorder::SyncedRecorder(SyncedInstance& instance, RecordLayout layout, RecorderMode mode,
                               HeaderForm header_form)
    : Recorder(layout, mode), instance(instance), header_form(header_form) {
  // Every batch forces the group, so its own interval hardly matters.
  instance.mp_add(kGroup, fmt::format("{},{},{}", kData, kSet, kProvided), ValueType::text, kUsualFrames);
}

std::optional<RecordedFrame> SyncedRecorder::Network_Recorder_STEP(RecordedFrame frame) {
  if (instance.nexo_isLocal()) {
    if (const std::optional<PackedBatch> batch = Network_Recorder_Rec(std::move(frame))) send(*batch);
    return std::nullopt;
  }
  // Playback comes first, so frames from a parcel opened in this step show from the next one.
  std::optional<RecordedFrame> played = Network_Recorder_Play();
  if (std::optional<Parcel> parcel = next_parcel()) open(std::move(*parcel));
  return played;
}

void SyncedRecorder::Network_Recorder_Offline_Provide_In_Other_Player_Send(CarriedBatch batch) {
  waiting.push_back(std::move(batch));
}

void SyncedRecorder::send(const PackedBatch& batch) {
  Game& game = instance.game();
  const std::string set = std::to_string(batch.set);
  const std::string provided =
      Network_Recorder_Offline_Provide_In_Other_Player_Send_Create_Provided(waiting, header_form);
  waiting.clear();
  if (!mode.send_via_rpc) {
    // All three go into the map before the group is forced, so that a batch travels with its own
    // set number and riders.
    instance.mp_map_syncIn(kData, batch.data);
    instance.mp_map_syncIn(kSet, set);
    instance.mp_map_syncIn(kProvided, provided);
    nexo_syncGroupNow(game, {kGroup});
    return;
  }
  for (const std::string& player : nexo_getPlayers(game)) {
    if (player == instance.nexo_mp_player) continue;
    nexorpc_send_add_datastring(game, provided);
    nexorpc_send(game, nexo_hash(game), RemoteScript::Network_Recorder_RPC_Message, player,
                 {instance.nexo_mp_id, batch.data, set});
  }
}

void SyncedRecorder::enqueue(Parcel parcel) {
  // With ten waiting, the newcomer is dropped, not the oldest.
  if (called_in.size() < kMostQueuedBatches) called_in.push_back(std::move(parcel));
}

std::optional<SyncedRecorder::Parcel> SyncedRecorder::next_parcel() {
  if (!mode.send_via_rpc) {
    // The group's values are read afresh in each step, so the same parcel is answered again and
    // again until a new batch changes it.
    return Parcel{instance.mp_map_syncOut(kData, ""), instance.mp_map_syncOut(kSet, ""),
                  instance.mp_map_syncOut(kProvided, "")};
  }
  if (called_in.empty()) return std::nullopt;
  Parcel oldest = std::move(called_in.front());
  called_in.pop_front();
  return oldest;
}

void SyncedRecorder::open(Parcel parcel) {
  // Without this the riders would be offered the same batches again in each step.
  if (parcel == current) return;
  current = std::move(parcel);
  arrived = Network_Recorder_Offline_Provide_In_Other_Player_Send_Read_Provided(
      current.recorder_data_provided, header_form);
  const std::string& set = current.recording_que;
  // Any other set number loses only this recorder's batch; the riders' are already in `arrived`.
  if (set == "0" || set == "1") receive({current.recorder_data, set == "1"});
}

void define_recorder_calls(Game& game, RemoteCallTable& table) {
  table.define(RemoteScript::Network_Recorder_RPC_Message,
               {{Argument::text, Argument::text, Argument::text}, {Argument::text}},
               [&game](const RemoteCall& call) { Network_Recorder_RPC_Message(game, call); });
}

}  // namespace corvaleth
