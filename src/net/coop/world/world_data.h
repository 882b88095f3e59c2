#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/coop/world/room_contents.h"
#include "net/matchmaking/world_clock.h"

namespace corvaleth {

class Catalog;

// One room that somebody has entered.
struct RoomRow {
  RoomId room = RoomId::none;
  std::string holder;               // the hash of the player who runs it, or ""
  std::vector<InstanceId> removed;  // until the room is restocked
  double reset_counter = -1;        // seconds until then
  std::vector<InstanceId> taken;    // for good
  std::vector<Enviroment_Dynamic_Record> dynamic;
};

// All that a shared world is.
struct WorldData {
  // The numbers below this one are the two stages of asking for a creation.
  static constexpr int kFirstDynamicId = 3;

  int id_giver = kFirstDynamicId - 1;  // the last number given to a dynamic object
  WorldTime server_time;
  std::vector<RoomRow> rows;
};

// A JSON object with a list for each column of the rows.
std::string scr_Multiplayer_Export_World_Data(const WorldData& world);
// Nothing unless the text is sound throughout. Nobody holds a room of the world that it answers.
std::optional<WorldData> scr_Multiplayer_Import_World_Data(std::string_view text, const Catalog& catalog);

}  // namespace corvaleth
