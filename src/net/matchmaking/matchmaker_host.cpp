// How a game is hosted: on a server of this peer's own, or on a home host's.

#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/connection_objects.h"
#include "net/matchmaking/matchmaker.h"
#include "net/matchmaking/one_shot_calls.h"
#include "net/matchmaking/peer_records.h"
#include "net/matchmaking/ranking.h"
#include "runtime/game.h"

namespace corvaleth {

// A ranked peer gets here after its own search found nothing. If it has a home host password it
// searches once more, this time for the home host; pace_by_steps() then ends that search in
// start_server and not here, so the two cannot go round in a circle.
void Matchmaker::prepare_to_host() {
  engine();
  progress.MP_Connection_Sub_Status = 0;
  progress.seeks_home_host = !inputs.home_host_password.empty();
  if (progress.seeks_home_host) note("Search for home host");
  go(progress.seeks_home_host ? MatchState::warm_up : MatchState::start_server);
}

// Has to agree with what is_wanted() looks for, or joiners pass this server by.
std::string Matchmaker::kind() const {
  if (is(GameType::ranked_auto_connect)) return std::string(kRankedServer);
  return std::string((is(GameType::home_host) ? kHomeHostServer : kCasualServer).name);
}

std::string Matchmaker::description() const {
  if (is(GameType::ranked_auto_connect)) return ranked_description(inputs);
  return std::string((is(GameType::home_host) ? kHomeHostServer : kCasualServer).description);
}

void Matchmaker::start_server() {
  const bool home_host = is(GameType::home_host);
  note(home_host ? "Try create home host" : "Try create server");
  Nexo& nexo = engine();
  // A home host takes a connection and is no player.
  if (!nexo.nexo_serverStart(inputs.port, inputs.most_connections + (home_host ? 1 : 0))) return;

  nexo.lan.nexo_setData(server_data::kKind, kind());
  nexo.lan.nexo_setData(server_data::kDescription, description());
  nexo.lan.nexo_setData(server_data::kPort,
                        std::to_string(is(GameType::casual_host) ? nexo.port : inputs.port));
  // Joiners compare this slot with their friend code, and a peer in search of a home host with its
  // home host password.
  nexo.lan.nexo_setData(server_data::kPassword, home_host ? inputs.home_host_password : inputs.friend_code);
  nexo.lan.nexo_setData(server_data::kServerInfo, inputs.server_info);
  go(MatchState::create_server_objects);
}

void Matchmaker::create_server_objects() {
  note("Create server objects");
  scr_Connection_Handler_create_needed_host_objects(game, is(GameType::home_host));
  go(is(GameType::home_host) ? MatchState::home_host_started : MatchState::wait_for_p2_info);
}

void Matchmaker::watch_players() {
  // Taken before restart() can change the state.
  const MatchState state = progress.MP_Connection_Status;
  if (state == MatchState::wait_for_p2_info) {
    note(is(GameType::casual_host) ? "Wait for P2 send the deck" : "Wait for P2 to send info");
  } else if (state == MatchState::go_to_battle_room) {
    note("Make P2 go to battle room");
  }

  const bool stranded = !scr_Connection_Handler_Is_HomeHost_Connected();
  if (stranded) {
    handler.ConnectedViaHomeHost = false;
    handler.WasConnectedViaHomeHost = true;
    restart();
  }
  // Worked out after a restart too, so that the flags show what is left of the connection.
  handler.Connected = handler.GameConnected = scr_Connection_Handler_Is_P2_Connected();
  if (handler.Connected) handler.Connecting = false;
  // The changes of state below would overwrite the start state that restart() has just set.
  if (stranded) return;

  if (state == MatchState::wait_for_p2_info) {
    go(MatchState::go_to_battle_room);
  } else if (state == MatchState::go_to_battle_room && handler.Connected) {
    handler.connected_once_upon_a_time = true;
    set_kill_switch(false);
    go(MatchState::battle);
  }
}

// A host on a server of its own has no home host to lose, so for it this is always true.
bool Matchmaker::scr_Connection_Handler_Is_HomeHost_Connected() const {
  return !handler.ConnectedViaHomeHost || game.world().exists(type::obj_homehost_handler);
}

// Any second player will do: the one numbered 2 may have left, and others stayed.
bool Matchmaker::scr_Connection_Handler_Is_P2_Connected() const {
  const int home_hosts = game.world().count(type::obj_homehost_handler);
  // With a home host among 3 players 2 remain, which is enough; among 2 only 1 remains. The signed
  // size lets the difference drop below zero without wrapping.
  return std::ssize(nexo_getPlayers(game)) - home_hosts > 1;
}

void Matchmaker::run_home_host() {
  // Until this flag is set, the absence of the hosting player is no reason to restart; a server
  // still waiting for one would otherwise restart in each step.
  if (!handler.HomeHost_set) return;
  for (const obj_client_handler* player : game.world().all<obj_client_handler>()) {
    if (player->PlayerNumber == kHomeHostsPlayer) return;
  }
  restart();
  handler.HomeHost_set = false;
  note("Restart Home Host");
}

// This peer is a client of the home host by connection but the host of the game, so it creates the
// host's objects and not a joiner's.
void Matchmaker::adopt_home_host() {
  note("Connected - create needed objects");
  handler.ConnectedViaHomeHost = true;
  handler.WasConnectedViaHomeHost = false;
  scr_Connection_Handler_create_needed_host_objects(game, false);
  go(MatchState::sync_home_host_objects);
}

void Matchmaker::send_info_to_home_host() {
  note("Send info to homehost");
  if (!game.world().exists(type::obj_homehost_handler)) {
    // Its record may be late, but will not come over a connection that has ended.
    if (nexo_isLostConnection(game)) go(MatchState::wait_for_p2_info);
    return;
  }
  // The friend code goes along, not the home host password: that one only served to find the
  // server, while joiners look for the code.
  game.world().spawn<obj_connection_handler_send_to_homehost>(0, 0).info = {
      kind(), description(), inputs.friend_code, std::string(kNoPlayerCount), inputs.server_info};
  go(MatchState::wait_for_p2_info);
}

}  // namespace corvaleth
