#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "net/coop/world/world_data.h"
#include "runtime/instance.h"

namespace corvaleth {

// The host's record of the shared world: who runs which room, what is gone and what was dropped. It loads
// the selected saved world, and saves itself as it ends. `asker` is the hash of the player who speaks.
class obj_Multiplayer_Enviroment final : public Instance {
 public:
  // A room's answer has to fit one datagram.
  static constexpr std::size_t kMostRemoved = 1024, kMostTaken = 512;
  static constexpr std::size_t kMostDynamicBytes = 4096;

  void create() override;
  void end_step() override;
  void on_destroy() override { save(); }
  void game_end() override { save(); }

  const WorldData& data() const { return DataChunk; }

  // Frees the room that the asker held, and gives him this one unless another holds it.
  std::string scr_Multiplayer_Request_Enviroment(const std::string& asker, RoomId room);
  void scr_Multiplayer_Release_Enviroment(const std::string& holder);

  // The room's file places an instance of that id.
  bool is_placed_in(InstanceId id, RoomId room);
  // Whether it is still to be had. Records nothing.
  bool scr_Multiplayer_Request_Once_Item(const std::string& asker, InstanceId id) const;
  // Records a removal, or with `once` a take for good. False if somebody was quicker, or the room has no row.
  bool scr_Multiplayer_Save_In_DB_Enviroment(const std::string& asker, InstanceId id, RoomId room, bool once);

  // Answers the number given to the new object, or nothing if its room is full.
  std::optional<int> scr_Multiplayer_Save_In_Dynamic_DB_Enviroment(const std::string& asker, RoomId room,
                                                                   Enviroment_Dynamic_Record record);
  // False if it was gone already.
  bool delete_dynamic(const std::string& asker, RoomId room, int multiplayer_id, TypeId object);

 private:
  RoomRow* row_of(RoomId room);
  bool is_taken(InstanceId id) const;
  bool is_occupied(RoomId room) const;
  void restock_rooms();
  void run_clock();
  void save() const;

  WorldData DataChunk;
  double ServerTimeCounter = 0;  // seconds since the clock last moved
  std::map<RoomId, std::set<InstanceId>> placed_ids;
};

}  // namespace corvaleth
