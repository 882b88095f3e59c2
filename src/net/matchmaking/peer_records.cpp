#include "net/matchmaking/peer_records.h"

#include "catalog/rooms.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/world_clock.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kTenHours = 36000;

}  // namespace

void PeerRecord::enrol(std::string_view texts, std::string_view numbers, SyncType type) {
  mp_sync();
  mp_stayAlive();
  mp_add(kRecordTexts, texts, ValueType::text, kTenHours);
  mp_setType(kRecordTexts, type);
  mp_add(kRecordNumbers, numbers, ValueType::s16, kTenHours);
  mp_setType(kRecordNumbers, type);
  // The groups are due before the first Begin Step.
  publish();
}

void obj_client_handler::create() {
  PlayerNumber = nexo_getPlayerNumber(nexo_playerhash(game()));
  enrol("StringData", "PlayerNumber", SyncType::SMART);
}

void obj_client_handler::publish() {
  mp_map_syncIn("StringData", StringData);
  mp_map_syncIn("PlayerNumber", PlayerNumber);
}

void obj_client_handler::end_step() {
  StringData = mp_map_syncOut("StringData", StringData);
  PlayerNumber = round_int(mp_map_syncOut("PlayerNumber", PlayerNumber));
}

void obj_server_handler::create() {
  if (room().id == roomStart) return;
  if (nexo_isServer_orHomeHost(game())) {
    enrol("CurrentStatus,ServerTime", "GameRandomSeed,GamePaused", SyncType::IMPORTANT);
  } else {
    destroy();
  }
}

void obj_server_handler::publish() {
  mp_map_syncIn("CurrentStatus", CurrentStatus);
  mp_map_syncIn("ServerTime", ServerTime);
  mp_map_syncIn("GameRandomSeed", GameRandomSeed);
  mp_map_syncIn("GamePaused", GamePaused);
}

void obj_server_handler::end_step() {
  CurrentStatus = mp_map_syncOut("CurrentStatus", CurrentStatus);
  ServerTime = mp_map_syncOut("ServerTime", ServerTime);
  GameRandomSeed = round_int(mp_map_syncOut("GameRandomSeed", GameRandomSeed));
  GamePaused = mp_map_syncOut("GamePaused", GamePaused ? 1 : 0) != 0;

  if (ServerTime == LastServerTime) return;
  LastServerTime = ServerTime;
  if (const std::optional<WorldTime> time = scr_Multiplayer_DateTime_To_Date(ServerTime)) {
    game().log("New server time: " + date_and_time_text(*time));
  }
}

void obj_homehost_handler::create() {
  if (room().id == roomStart) return;
  if (nexo_isServer(game())) {
    enrol("CurrentStatus", "GameRandomSeed", SyncType::SMART);
  } else {
    destroy();
  }
}

void obj_homehost_handler::publish() {
  mp_map_syncIn("CurrentStatus", CurrentStatus);
  mp_map_syncIn("GameRandomSeed", GameRandomSeed);
}

void obj_homehost_handler::end_step() {
  CurrentStatus = mp_map_syncOut("CurrentStatus", CurrentStatus);
  GameRandomSeed = round_int(mp_map_syncOut("GameRandomSeed", GameRandomSeed));
}

std::string host_hash(Game& game) {
  const auto* record = game.world().first<obj_server_handler>();
  return record ? record->nexo_mp_player : "";
}

}  // namespace corvaleth
