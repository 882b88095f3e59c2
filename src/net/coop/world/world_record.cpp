/*
 * Keeps the host's table of rooms and answers what players ask of it. A row is made when a room is
 * first requested, and what is removed, taken or dropped there is recorded only in that row.
 * Asking for a room gives up the one held before, which starts the countdown to its restocking.
 * Each step ends by restocking the rooms that are due and then moving the world's clock. The whole
 * record comes from the saver when the object is created and goes back to it at the end.
 */
#include "net/coop/world/world_record.h"

#include <algorithm>

#include "catalog/objects.h"
#include "net/coop/session.h"
#include "net/coop/world/saved_worlds.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/peer_records.h"
#include "platform/clock.h"
#include "runtime/load_error.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr double kSecondsPerMinute = 60;

bool holds(const std::vector<InstanceId>& ids, InstanceId id) { return std::ranges::count(ids, id) > 0; }

// A room that fails to load gives an empty set, since the load throws before the first insert;
// is_placed_in then answers false for that room.
std::set<InstanceId> ids_placed_in(const Game& game, RoomId room) {
  std::set<InstanceId> ids;
  try {
    for (const Placement& placement : game.load(room).placements) ids.insert(placement.id);
  } catch (const LoadError& error) {
    game.log(error.what());  // naming a broken room must not let a guest end the host's game
  }
  return ids;
}

}  // namespace

void obj_Multiplayer_Enviroment::create() {
  auto* saver = first<obj_Multiplayer_Enviroment_Saver>();
  // No saver and a load that answers nothing come to the same: a new world without rows, whose
  // id_giver stands at 2, so that its first dynamic object gets 3.
  if (std::optional<WorldData> saved = saver ? saver->scr_Multiplayer_Load_World_Data() : std::nullopt) {
    DataChunk = std::move(*saved);
    game().log("Server time from file: " + date_and_time_text(DataChunk.server_time));
  } else {
    const auto now = static_cast<std::int64_t>(game().platform().clock.utc_seconds());
    DataChunk.server_time = WorldTime(std::chrono::seconds(now));
  }
}

void obj_Multiplayer_Enviroment::end_step() {
  restock_rooms();
  run_clock();
}

void obj_Multiplayer_Enviroment::save() const {
  if (auto* saver = first<obj_Multiplayer_Enviroment_Saver>())
    saver->scr_Multiplayer_Save_World_Data(DataChunk);
}

// The pointer leads into the vector of rows, so it must not be kept across a push_back, which may
// move them. Null means that nobody has asked for the room yet.
RoomRow* obj_Multiplayer_Enviroment::row_of(RoomId room) {
  const auto found = std::ranges::find(DataChunk.rows, room, &RoomRow::room);
  return found == DataChunk.rows.end() ? nullptr : &*found;
}

std::string obj_Multiplayer_Enviroment::scr_Multiplayer_Request_Enviroment(const std::string& asker,
                                                                           RoomId room) {
  // Releasing comes before the lookup, so a player who asks again for the room he holds finds it
  // free and gets it. One who is denied has still lost his former room.
  scr_Multiplayer_Release_Enviroment(asker);
  RoomRow* row = row_of(room);
  const bool granted = !row || row->holder.empty();
  debug_line(game(), "{} {} enviroment for room {}", asker, granted ? "got" : "was denied",
             name_of(game(), room));
  // A room without a row has no changes to tell of, so the bare grant is the whole answer.
  if (!row) {
    DataChunk.rows.push_back({.room = room, .holder = asker});
    return "1";
  }
  if (granted) row->holder = asker;
  EnviromentAnswer answer{granted, row->removed, row->dynamic};
  // Things taken for good join those removed for a while, so the asker gets a single list of what
  // not to show.
  answer.gone.insert(answer.gone.end(), row->taken.begin(), row->taken.end());
  return answer.encoded();
}

void obj_Multiplayer_Enviroment::scr_Multiplayer_Release_Enviroment(const std::string& holder) {
  const auto row = std::ranges::find(DataChunk.rows, holder, &RoomRow::holder);
  // Free rows have "" as their holder, so without the test for an empty name the search would
  // match the first free room and restart its countdown.
  if (holder.empty() || row == DataChunk.rows.end()) return;
  debug_line(game(), "{} released enviroment for room {}", holder, name_of(game(), row->room));
  row->holder.clear();
  row->reset_counter = engine_settings(game()).GameEnviromentReset;
}

bool obj_Multiplayer_Enviroment::is_placed_in(InstanceId id, RoomId room) {
  if (room_of_placed_id(id) != room) return false;
  // A room's file is read once, at the first question about it, and its ids are kept, even when
  // the set came out empty.
  const auto [known, is_new] = placed_ids.try_emplace(room);
  if (is_new) known->second = ids_placed_in(game(), room);
  return known->second.contains(id);
}

bool obj_Multiplayer_Enviroment::is_taken(InstanceId id) const {
  return std::ranges::any_of(DataChunk.rows, [id](const RoomRow& row) { return holds(row.taken, id); });
}

// Two players who ask before either take is recorded are both granted; the save that follows
// settles it, as the second one finds the id in the list and answers false.
bool obj_Multiplayer_Enviroment::scr_Multiplayer_Request_Once_Item(const std::string& asker,
                                                                   InstanceId id) const {
  const bool granted = !is_taken(id);
  debug_line(game(), "{} was {} once item {}", asker, granted ? "granted" : "denied", number_of(id));
  return granted;
}

bool obj_Multiplayer_Enviroment::scr_Multiplayer_Save_In_DB_Enviroment(const std::string& asker,
                                                                       InstanceId id, RoomId room,
                                                                       bool once) {
  RoomRow* row = row_of(room);
  if (!row) return false;
  std::vector<InstanceId>& ids = once ? row->taken : row->removed;
  const std::string report = fmt::format("{} sent enviroment {} for room {}", asker,
                                         once ? "once take" : "change", name_of(game(), room));
  if (holds(ids, id)) {
    debug_line(game(), "{} but it was already {} by other player.", report, once ? "taken" : "changed");
    return false;
  }
  // A full list refuses the id just as a repeated one does, with false, but writes no line about
  // it.
  if (ids.size() >= (once ? kMostTaken : kMostRemoved)) return false;
  ids.push_back(id);
  debug_line(game(), "{}", report);
  return true;
}

std::optional<int> obj_Multiplayer_Enviroment::scr_Multiplayer_Save_In_Dynamic_DB_Enviroment(
    const std::string& asker, RoomId room, Enviroment_Dynamic_Record record) {
  RoomRow* row = row_of(room);
  // This stands before the counter moves, so a refused object uses up no number.
  if (row && encode_dynamic(row->dynamic).size() >= kMostDynamicBytes) return std::nullopt;
  record.multiplayer_id = ++DataChunk.id_giver;
  if (row) {
    debug_line(game(), "{} add dynamic enviroment {} for room {}", asker, name_of(game(), record.object),
               name_of(game(), room));
    row->dynamic.push_back(std::move(record));
  }
  // A room without a row still gets a number for its object, though nothing is recorded.
  return DataChunk.id_giver;
}

// The record is found by its number alone; the asker and the object serve only the log line.
bool obj_Multiplayer_Enviroment::delete_dynamic(const std::string& asker, RoomId room, int multiplayer_id,
                                                TypeId object) {
  RoomRow* row = row_of(room);
  if (!row) return false;
  debug_line(game(), "{} deleted dynamic enviroment {} for room {}", asker, name_of(game(), object),
             name_of(game(), room));
  return std::erase_if(row->dynamic,
                       [=](const auto& record) { return record.multiplayer_id == multiplayer_id; }) > 0;
}

// A player who pauses holds no room, but what he has killed must not come back for the next to enter.
bool obj_Multiplayer_Enviroment::is_occupied(RoomId room) const {
  const Nexo* nexo = nexo_object(game());
  return nexo && std::ranges::count(nexo->playermap, number_of(room), &Peer::room) > 0;
}

void obj_Multiplayer_Enviroment::restock_rooms() {
  for (RoomRow& row : DataChunk.rows) {
    if (!row.holder.empty() || row.removed.empty() || is_occupied(row.room)) continue;
    // The countdown stands still while the room is held or occupied and then goes on from where it
    // was: with 60 seconds set at release and a player paused there for 20, the room is restocked
    // after about 80. Only the removals are cleared; takes and dropped objects stay.
    row.reset_counter -= game().frame_seconds();
    if (at_least(row.reset_counter, 0)) continue;
    row.removed.clear();
    game().log(fmt::format("Reset enviroment for room {}", name_of(game(), row.room)));
  }
}

void obj_Multiplayer_Enviroment::run_clock() {
  ServerTimeCounter += game().frame_seconds();
  const bool moves = greater(ServerTimeCounter, kSecondsPerMinute);
  if (moves) {
    // Taking off a minute instead of setting zero keeps the remainder, so the clock does not fall
    // behind: 60.01 seconds leave 0.01 for the next minute.
    ServerTimeCounter -= kSecondsPerMinute;
    DataChunk.server_time += std::chrono::minutes(1);
  }

  auto* server = first<obj_server_handler>();
  // The time goes out when a minute has passed, or at once if the server handler has no text yet.
  // Without a handler the clock still runs, untold.
  if (!server || !(moves || server->ServerTime.empty())) return;
  if (!moves) game().log("Server time (first sync): " + date_and_time_text(DataChunk.server_time));
  server->ServerTime = scr_Multiplayer_DateTime_To_String(DataChunk.server_time);
  server->publish();
  nexo_syncGroupNow(game(), {kRecordTexts});
}

}  // namespace corvaleth
