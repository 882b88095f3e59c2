/*
 * Gathers the arguments of a remote call in a step() and hands them to send_and_end(), which sends
 * them at most once and destroys the instance. The last function is the receiving end on a home
 * host: it stores the values it is given, commits them and then raises HomeHost_set.
 */
#include "net/matchmaking/one_shot_calls.h"

#include "net/engine/lobby_variables.h"
#include "net/engine/nexo.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/peer_records.h"
#include "runtime/game.h"

namespace corvaleth {

void OneShotCall::send_and_end(RemoteScript script, const std::string& recipient,
                               std::vector<NetValue> arguments) {
  // An unknown recipient drops the call for good, as the instance is destroyed either way.
  if (!recipient.empty()) nexorpc_send(game(), nexo_hash(game()), script, recipient, std::move(arguments));
  destroy();
}

void obj_mp_make_p2_go_to_battle_room::step() {
  std::string joiner;
  for (const obj_client_handler* player : all<obj_client_handler>()) {
    // With several remote handlers the last one found wins; with none, joiner stays empty and
    // send_and_end() skips the send.
    if (!player->nexo_isLocal()) joiner = player->nexo_mp_player;
  }
  if (joiner.empty()) game().log("P2 DISCONNECTED!");
  send_and_end(RemoteScript::scr_Connection_Handler_room_goto, joiner,
               {game().catalog().rooms.name(room_to_go_to)});
}

void obj_connection_handler_send_p2_info::step() {
  send_and_end(RemoteScript::scr_Connection_Handler_p2_receive_string, host_hash(game()),
               {cards.deck, cards.starters, cards.chosen});
}

void obj_connection_handler_send_to_homehost::step() {
  const auto* home_host = first<obj_homehost_handler>();
  // Without a home host the recipient is empty, so nothing is sent.
  send_and_end(
      RemoteScript::scr_Connection_Handler_Set_HomeHost_Info, home_host ? home_host->nexo_mp_player : "",
      {info.servername, info.description, info.server_password, info.totalconnections, info.server_info});
}

void scr_Connection_Handler_Set_HomeHost_Info(Game& game, const HomeHostInfo& info) {
  Nexo* nexo = nexo_object(game);
  // Without Nexo nothing is stored, and HomeHost_set stays as it was.
  if (!nexo) return;
  nexo->lan.nexo_setData(server_data::kKind, info.servername);
  nexo->lan.nexo_setData(server_data::kDescription, info.description);
  nexo->lan.nexo_setData(server_data::kPassword, info.server_password);
  scr_Lobby_Variables_SET_VARIABLE(game, info.totalconnections,
                                   lobby_variable_total_connected_player_on_server);
  nexo->lan.nexo_setData(server_data::kServerInfo, info.server_info);
  nexo->lan.nexo_commitData();

  // The log shows the stored values, but not the password.
  game.log("Server name: " + printable(info.servername));
  game.log("Server desc: " + printable(info.description));
  game.log("Total connected: " + printable(info.totalconnections));
  game.log("Server info: " + printable(info.server_info));
  connection_handler(game).HomeHost_set = true;
}

}  // namespace corvaleth
