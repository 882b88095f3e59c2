// How a server is found: first by its announcements on the local network, then in a master's list.

#include <array>

#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/address_text.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/matchmaker.h"
#include "net/matchmaking/online/master_client.h"
#include "net/matchmaking/online/relay_client.h"
#include "net/matchmaking/punch/server_list_download.h"
#include "net/matchmaking/ranking.h"
#include "platform/clock.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

// A friend and a ranked server are sought by the time left, which runs from 100 to 0.
constexpr double kLanPhaseEnd = 90;
// The last ranked rung is due below 82, so the widest tolerance has from there to 80 to find a
// server.
constexpr double kRankedSearchEnd = 80;

// Below that much time left a search takes its next step: a new list, and a wider tolerance for ranks.
struct Rung {
  double time_left = 0;
  int tolerance = 0;
};
// These rungs only ask for a new list; a friend's server is matched by its code, so the tolerance
// stays 0.
constexpr auto kFriendReAsks = std::to_array<Rung>({{80}, {60}, {40}, {20}});
// Above 98 the tolerance is still 0, as begin_search() left it.
constexpr auto kRankedLanRungs = std::to_array<Rung>({{98, 10}, {96, 20}, {94, 30}, {92, 40}});
constexpr auto kRankedReAsks = std::to_array<Rung>({{88, 10}, {86, 20}, {84, 30}, {82, 100}});

// The other searches count seconds.
struct Patience {
  // Seconds on the local network, then seconds online before the list is asked for again, then
  // seconds online in all.
  int lan = 0;
  int re_ask = 0;
  int online = 0;
};
constexpr Patience kCasualPatience{.lan = 10, .re_ask = 5, .online = 10};
constexpr Patience kRankedPatience{.lan = 15, .re_ask = 10, .online = 20};
constexpr int kCountingSeconds = 5;

constexpr int kMostMasterRows = 9999;

const Patience& patience_of(GameType game_type) {
  return game_type == GameType::casual_host ? kCasualPatience : kRankedPatience;
}

// The sub-status is the number of rungs taken, and so also the index of the next one.
bool is_on_top(const MatchProgress& progress, std::span<const Rung> ladder) {
  return progress.MP_Connection_Sub_Status >= std::ssize(ladder);
}

// Takes the next rung if it is due.
bool climb(MatchProgress& progress, std::span<const Rung> ladder, double time_left) {
  // Has to come before the ladder is indexed, as the count may equal its size.
  if (is_on_top(progress, ladder)) return false;
  const Rung& rung = ladder[progress.MP_Connection_Sub_Status];
  // One rung in each call: with 95 left and none taken, the first call sets 10 percent, the second
  // 20, and the third waits for less than 94.
  if (time_left >= rung.time_left) return false;
  ++progress.MP_Connection_Sub_Status;
  progress.MP_Ranking_Tolerance = rung.tolerance;
  return true;
}

}  // namespace

void Matchmaker::start_lan_search() {
  note("Start search LAN");
  LanDiscovery& lan = engine().lan;
  // A null list means that there is nothing to search with, and the whole attempt begins again.
  if (!lan.nexo_getLANServers()) {
    restart();
    return;
  }
  lan.nexo_startLANsearch(inputs.port, inputs.game_name);
  game.world().spawn(type::obj_connection_handler_lan_searcher, 0, 0);
  go(MatchState::lan_wait);
}

void Matchmaker::scan_lan() {
  note(progress.seeks_home_host ? "Check LAN Home Host List" : "Check LAN Server List");
  const std::vector<ServerEntry>* heard = engine().lan.nexo_getLANServers();
  // No list yet counts as no server found, and the wait goes on.
  if (const std::optional<ServerEntry> server = heard ? pick_from(*heard, true) : std::nullopt) {
    const bool started = start_client(*server, server->port);
    if (!started && !joins_or_hosts_ranked()) note("Connection Failed!!!");
    // A client that fails to start leaves the sub-status alone, so trying again does not lengthen
    // the time spent on the local network.
    go(started ? MatchState::lan_connecting : MatchState::lan_start);
    stop_lan_search();
    return;
  }
  if (!lan_phase_is_over()) return;

  stop_lan_search();
  // Both ranked ladders have 4 rungs. Without this reset the online search would stand on top of
  // its ladder at once and never ask again or widen its tolerance step by step.
  progress.MP_Connection_Sub_Status = progress.MP_Ranking_Tolerance = 0;
  const NexoSettings& settings = engine().settings;
  // A friend's game can then be found online by neither way, so the search ends here.
  if (is(GameType::casual_join) && !settings.nxon_enabled && !settings.use_nxpt) {
    give_up();
  } else {
    go(MatchState::online_start);
  }
}

void Matchmaker::stop_lan_search() {
  engine().lan.nexo_stopLANsearch();
  game.world().destroy_all(type::obj_connection_handler_lan_searcher);
}

// Call it once in a step: it counts the step or may take a rung. A ranked search must have taken
// all its rungs before the time left can end the phase.
bool Matchmaker::lan_phase_is_over() {
  if (is(GameType::casual_join)) return time_left() < kLanPhaseEnd;
  if (!is(GameType::ranked)) return waited(patience_of(inputs.game_type).lan);
  if (is_on_top(progress, kRankedLanRungs)) return time_left() < kLanPhaseEnd;
  climb(progress, kRankedLanRungs, time_left());
  return false;
}

void Matchmaker::request_list() {
  note("Start search online");
  const std::string& password = progress.seeks_home_host ? inputs.home_host_password : inputs.friend_code;
  const ServerData filters{inputs.game_name, "", "", "", password};
  if (engine().settings.nxon_enabled) {
    // The span stops short of the password slot, so the master is not given the password and
    // scan_master_list() compares it itself. The other download gets all the filters.
    master_client(game).nxon_downloadServerList(0, kMostMasterRows, 0,
                                                std::span(filters).first(server_data::kPassword));
  } else {
    game.service<ServerListDownload>().nxpt_downloadServerList({.filters = filters});
    // Each new request passes here, and one searcher is enough.
    if (!game.world().exists(type::obj_connection_handler_online_searcher)) {
      game.world().spawn(type::obj_connection_handler_online_searcher, 0, 0);
    }
  }
  go(MatchState::online_wait);
}

void Matchmaker::scan_online() {
  note("Check online server list");
  if (is(GameType::ranked_search)) {
    count_servers();
    return;
  }
  const bool by_master = is(GameType::casual_join) && engine().settings.nxon_enabled;
  if (!(by_master ? scan_master_list() : scan_punch_list())) pace_online_search();
}

// The request has named the game, and the host may be on any port.
bool Matchmaker::scan_master_list() {
  obj_nxon& master = master_client(game);
  for (const MasterRow& row : master.nxon_getServerList()) {
    const ServerEntry& server = row.server;
    if (!kCasualServer.describes(server) || server.data(server_data::kPassword) != inputs.friend_code)
      continue;
    // Without a port there is nothing to connect to, so the next row gets its chance.
    if (server.port == 0) continue;
    // Both loads come before the client starts.
    master.nxon_ClientLoadPublicFromLobby(row.spot);
    nxre_ClientLoadPublicFromLobby(game, server.data(server_data::kRelayInfo));
    start_online_client(server, server.port);
    // True even if the client did not start: start_online_client() has chosen the next state, and
    // pace_online_search() must not change it.
    return true;
  }
  return false;
}

bool Matchmaker::scan_punch_list() {
  const std::vector<ServerEntry>* listed = game.service<ServerListDownload>().nxpt_downloadlist();
  const std::optional<ServerEntry> server = listed ? pick_from(*listed, false) : std::nullopt;
  // The punch finds the port.
  if (server) start_online_client(*server, 0);
  return server.has_value();
}

void Matchmaker::start_online_client(const ServerEntry& server, int port) {
  // The searcher goes in either case; if the client fails to start, request_list() can spawn
  // another.
  game.world().destroy_all(type::obj_connection_handler_online_searcher);
  if (start_client(server, port)) {
    go(MatchState::online_connecting);
    return;
  }
  if (!joins_or_hosts_ranked()) {
    nexo_error_message_handler(game, "Could not start client! Check your network configuration!");
  }
  go(MatchState::online_start);
}

void Matchmaker::pace_online_search() {
  if (is(GameType::casual_join)) {
    if (inputs.countdown <= 0) give_up();
    if (climb(progress, kFriendReAsks, time_left())) go(MatchState::online_start);
  } else if (!is(GameType::ranked)) {
    pace_by_steps();
  } else if (climb(progress, kRankedReAsks, time_left())) {
    go(MatchState::online_start);
  } else if (is_on_top(progress, kRankedReAsks) && time_left() < kRankedSearchEnd) {
    // Gives up only after the last rung, so the list asked for with the widest tolerance is not
    // skipped.
    give_up();
  }
}

// Asks once more halfway, and hosts a server of its own in the end.
void Matchmaker::pace_by_steps() {
  const Patience& patience = patience_of(inputs.game_type);
  // The count runs on through the new request, so the test for equality holds in one step only. A
  // casual host asks again after 5 seconds and stops after 10 in all, not 15.
  if (progress.MP_Connection_Sub_Status == patience.re_ask * kStepsPerSecond) go(MatchState::online_start);
  if (!waited(patience.online)) return;
  game.world().destroy_all(type::obj_connection_handler_online_searcher);
  // A search for a home host was the last resort, so a server of this peer's own follows directly.
  // Otherwise prepare_to_host() first checks for a home host password.
  go(progress.seeks_home_host ? MatchState::start_server : MatchState::create_ranked_server);
}

void Matchmaker::count_servers() {
  // An empty list is an answer and is counted; only a null one is waited for. If none comes in
  // time, the earlier play data stays.
  if (const std::vector<ServerEntry>* listed = game.service<ServerListDownload>().nxpt_downloadlist()) {
    progress.play_data = count_play_data(game, *listed, inputs);
    note("Done with Ranked-Search");
    for (const std::string& line : play_data_lines(progress.play_data)) note(line);
  } else if (!waited(kCountingSeconds)) {
    return;
  }
  progress.UpdateRankedBattleInfo = false;
  restart();
}

// Among several that fit, any.
std::optional<ServerEntry> Matchmaker::pick_from(std::vector<ServerEntry> servers, bool logged) const {
  game.random().shuffle(servers);
  if (logged) note("Loop server list:");
  for (ServerEntry& server : servers) {
    if (logged) note("Check server with ip: " + server.ip);
    if (is_wanted(server)) return std::move(server);
  }
  return std::nullopt;
}

// A server that is full is wanted too; it refuses the connection itself.
bool Matchmaker::is_wanted(const ServerEntry& server) const {
  if (!is_of_this_game(server, inputs)) return false;
  const std::string& password = server.data(server_data::kPassword);
  // Comes before the game types, because a casual host and a ranked peer can both be seeking a
  // home host.
  if (progress.seeks_home_host)
    return kHomeHostServer.describes(server) && password == inputs.home_host_password;
  if (is(GameType::casual_join)) return kCasualServer.describes(server) && password == inputs.friend_code;

  if (server.data(server_data::kKind) != kRankedServer) return false;
  // The friend code matters here only if published_players() yields something for the server.
  if (published_players(game, server) && password != inputs.friend_code) return false;
  const RankedServer ranks(server);
  // Only the ranked search uses the growing tolerance; the one that may host instead takes nothing
  // but a perfect match.
  return is(GameType::ranked) ? scr_Connection_Handler_ranking_calc(ranks.rank, inputs.my_rating,
                                                                    progress.MP_Ranking_Tolerance)
                              : ranks.is_perfect_match(inputs);
}

bool Matchmaker::start_client(const ServerEntry& server, int port) {
  // The port the server publishes is kept apart from the one connected to, which is 0 after a
  // punch. Text that is no port becomes 0.
  handler.ConnectToServerPort = port_in(server.data(server_data::kPort)).value_or(0);
  if (!engine().nexo_clientStart(server.ip, port)) return false;
  progress.MP_Connection_Sub_Status = 0;
  if (server.data(server_data::kKind) == kRankedServer) {
    // enter_game() makes this the password for reconnecting once the connection stands.
    progress.Reconnect_uniq_id_saved = server.data(server_data::kPassword);
  }
  return true;
}

// Connected leads on, an engine still started means waiting another step, and a stopped one means
// failure and a restart of the whole search.
void Matchmaker::watch_connection() {
  const bool online = progress.MP_Connection_Status == MatchState::online_connecting;
  note(online && progress.seeks_home_host ? "Connecting to home host..." : "Connecting...");
  if (nexo_clientIsConnected(game)) {
    go(progress.seeks_home_host ? MatchState::connected_to_home_host : MatchState::connected);
    return;
  }
  // A room start sets a stopped engine up afresh, and so hides its failure; it is then simply not started.
  if (nexo_isStarted(game)) return;
  if (online) {
    note("Connection Failed!!!");
  } else if (!is(GameType::ranked)) {
    nexo_error_message_handler(game, "Failed to connect to server!");
  }
  restart();
}

}  // namespace corvaleth
