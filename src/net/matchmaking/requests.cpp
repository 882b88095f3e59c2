/*
 * Most requests from the game only raise a flag on the connection handler and return, so nothing
 * has happened yet when the caller goes on. The last three functions are the receiving side: they
 * carry out what another peer asked for by remote call.
 */
#include "net/matchmaking/requests.h"

#include "catalog/rooms.h"
#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/peer_records.h"
#include "platform/folder.h"
#include "runtime/game.h"

namespace corvaleth {

void scr_connect_host(Game& game) { connection_handler(game).ConnectHost = true; }

void scr_connect_join(Game& game) { connection_handler(game).ConnectJoin = true; }

void scr_connect_start_home_host(Game& game) { connection_handler(game).HomeHost = true; }

void scr_connect_ranked(Game& game) { connection_handler(game).ConnectRanked = true; }

void scr_reconnect_friend(Game& game) { connection_handler(game).Reconnect = true; }

void scr_connect_friend_reset(Game& game) { connection_handler(game).scr_Connection_Handler_friend_clean(); }

void scr_disconnect_friend(Game& game) {
  // Raised even when not connected; only the notice to the others depends on a connection.
  connection_handler(game).Disconnect = true;
  if (!scr_connect_is_connected(game)) return;
  for (const std::string& player : nexo_getPlayers(game)) {
    // Our own hash is passed over, or the notice would come back and have this peer treat itself
    // as left by the other player.
    if (player == nexo_playerhash(game)) continue;
    nexorpc_send(game, nexo_hash(game), RemoteScript::scr_connect_other_player_wanted_to_disconnect, player,
                 {1});
  }
}

bool scr_connect_is_connected(Game& game) { return connection_handler(game).Connected; }

bool scr_connect_if_other_player_wanted_to_disconnect(Game& game) {
  // The flag is cleared when the other player's leave notice arrives, which turns this answer to
  // true.
  return !connection_handler(game).connected_once_upon_a_time;
}

PlayData scr_connect_get_play_data(Game& game) { return connection_handler(game).progress.play_data; }

void scr_connect_other_player_wanted_to_disconnect(Game& game) {
  game.log("OTHER PLAYER DISCONNECTED!!!");
  connection_handler(game).connected_once_upon_a_time = false;
  game.platform().saves.remove("last_connection.ini");
}

void scr_Player_Request_Pause_State(Game& game, bool paused) {
  auto* record = game.world().first<obj_server_handler>();
  // Only the peer that owns the record changes it; on others the request has no effect.
  if (!record || !record->nexo_isLocal()) return;
  record->GamePaused = paused;
  if (engine_settings(game).GameDebugMessages) game.log(fmt::format("Set pause value: {:d}", paused));
  // The new value goes into the record first, then the record is published, and the sync comes
  // last so that it carries the change at once.
  record->publish();
  nexo_syncGroupNow(game, {kRecordNumbers});
}

void scr_Connection_Handler_room_goto(Game& game, std::string_view room_name) {
  // The name comes from another peer, so the room it yields is checked before the game goes there.
  const RoomId room = game.catalog().rooms.named(room_name);
  if (room != RoomId::none && room != roomEnd) game.goto_room(room);
}

}  // namespace corvaleth
