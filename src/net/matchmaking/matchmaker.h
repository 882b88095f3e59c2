#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/lan_discovery.h"
#include "net/matchmaking/match.h"

namespace corvaleth {

class Game;
class Nexo;
class obj_connection_handler;

// What a host says of itself in the second and third slot of its server data.
struct ServerKind {
  std::string_view name;
  std::string_view description;

  bool describes(const ServerEntry& server) const {
    return server.data(server_data::kKind) == name && server.data(server_data::kDescription) == description;
  }
};

inline constexpr ServerKind kCasualServer{"Casual", "Friend to friend play"};
inline constexpr ServerKind kHomeHostServer{"HomeHost", "Home Host Server"};
inline constexpr std::string_view kRankedServer = "Ranked";  // described by its ranks

// The state machine that hosts a game, or looks for one on the local network and then online and joins it.
// It keeps nothing itself: make one for each step.
class Matchmaker {
 public:
  explicit Matchmaker(obj_connection_handler& handler);

  // Runs the present state. A change of state shows in the next step.
  void scr_Connection_Handler_STEP();
  // Asks the handler to end the game.
  void give_up();

 private:
  void begin();
  void begin_search(std::string_view name);
  void restart();

  // ---- Looking for a server: matchmaker_search.cpp.

  void start_lan_search();
  void scan_lan();
  void stop_lan_search();
  bool lan_phase_is_over();
  void request_list();
  void scan_online();
  bool scan_master_list();
  bool scan_punch_list();
  void start_online_client(const ServerEntry& server, int port);
  void pace_online_search();
  void pace_by_steps();
  void count_servers();
  std::optional<ServerEntry> pick_from(std::vector<ServerEntry> servers, bool logged) const;
  bool is_wanted(const ServerEntry& server) const;
  bool start_client(const ServerEntry& server, int port);
  // Such a search keeps quiet about a client that cannot start.
  bool joins_or_hosts_ranked() const {
    return is(GameType::ranked_auto_connect) && !progress.seeks_home_host;
  }
  void watch_connection();

  // ---- Having joined.

  void enter_game();
  void watch_host();

  // ---- Hosting: matchmaker_host.cpp.

  void prepare_to_host();
  void start_server();
  void create_server_objects();
  void watch_players();
  void run_home_host();
  void adopt_home_host();
  void send_info_to_home_host();
  std::string kind() const;
  std::string description() const;
  bool scr_Connection_Handler_Is_HomeHost_Connected() const;
  bool scr_Connection_Handler_Is_P2_Connected() const;

  // ---- For all.

  bool is(GameType game_type) const { return inputs.game_type == game_type; }
  void go(MatchState next) { progress.MP_Connection_Status = next; }
  // Counts this step. True, and the count starts anew, once that many seconds are over.
  bool waited(int seconds);
  // From 100 down to 0.
  double time_left() const;
  // The engine, which is created if there is none.
  Nexo& engine() const;
  void set_kill_switch(bool activated) const;
  void note(std::string_view line) const;

  obj_connection_handler& handler;
  Game& game;
  const MatchInputs& inputs;
  MatchProgress& progress;
};

}  // namespace corvaleth
