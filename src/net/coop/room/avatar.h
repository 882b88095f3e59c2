#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "catalog/objects.h"
#include "net/coop/recorder/offline_recorder.h"
#include "net/coop/room/pose.h"
#include "net/engine/rpc/remote_script.h"
#include "net/engine/sync/synced_instance.h"

namespace corvaleth {

class RoomClaim;

// A player as the other peers know him. On his own peer it is unseen, follows his hero and records him; its
// copies in the room replay that, and have his shape for foes, shots and traps. The first hero's avatar, the
// main one, also claims the room and carries the batches of every other recorder of its peer.
class obj_MultiplayerPlayer : public SyncedInstance {
 public:
  static constexpr std::string_view kFlagGroup = "EnviromentData", kFlagKey = "Enviroment";

  obj_MultiplayerPlayer();
  ~obj_MultiplayerPlayer() override;

  void create() override;
  void step() override;
  void room_start() override;
  void room_end() override;
  void on_destroy() override;
  void draw(Canvas& canvas) override;

  bool is_main() const { return type() == type::obj_MultiplayerPlayer; }
  // Null except on the local main avatar.
  RoomClaim* claim() { return own_claim.get(); }
  // Null except on a main avatar.
  SyncedRecorder* carrier() { return recorder ? &*recorder : nullptr; }

  int player_number_to_rec = 0;  // the slot of the hero that it follows
  bool Enviroment = false;       // its peer owns the room

 protected:
  void join_network();
  objPlayer* find_hero() const;
  // Goes to the hero, and answers how he looks.
  Pose follow(objPlayer* hero);
  // For a copy, once a step, with the frame if one is due.
  void replay(const std::optional<RecordedFrame>& frame);

 private:
  void bring_in_extra_players();
  bool hand_over(const CarriedBatch& carried) const;
  void disturb_surroundings();

  std::optional<SyncedRecorder> recorder;
  std::unique_ptr<RoomClaim> own_claim;
  int extra_players = 0;

  std::optional<Pose> shown;
  bool in_water = false;
  Ref<objBlock> last_collide_id;  // the platform that it was last seen on
};

// The avatar of a second, third or fourth hero on one machine.
class obj_MultiplayerPlayer_Extra final : public obj_MultiplayerPlayer {
 public:
  void create() override { join_network(); }
  void step() override;

  // Set up in its first step, when a copy knows its hash.
  std::optional<OfflineRecorder> riding_recorder;
};

// Null outside a co-op game.
obj_MultiplayerPlayer* local_main_avatar(Game& game);
// One for each other peer in this room.
std::vector<obj_MultiplayerPlayer*> remote_main_avatars(Game& game);
// The local main avatar's recorder, or null.
SyncedRecorder* local_carrier(Game& game);

// To each other peer in this room; to the one of them that owns it.
void call_room(Game& game, RemoteScript script, const std::vector<NetValue>& arguments);
void call_room_owner(Game& game, RemoteScript script, const std::vector<NetValue>& arguments = {});

}  // namespace corvaleth
