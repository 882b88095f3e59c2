#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the Matchmaker is given in each step, and what it keeps from one to the next.

namespace corvaleth {

// The screens start only the two casual ones.
enum class GameType : std::uint8_t {
  none,
  casual_host,
  casual_join,
  home_host,            // a stand-by server, on which a player who knows its password hosts
  ranked_auto_connect,  // joins a server of a fitting rank, or else hosts one
  ranked,               // only joins, and grows less choosy with time
  ranked_search,        // only counts the servers online
};

struct MatchInputs {
  GameType game_type = GameType::none;
  int countdown = -1;              // steps; -1 once it has run out
  std::string home_host_password;  // "": a host runs a server of its own
  std::string friend_code;
  int port = 0;
  int most_connections = 0;
  std::string game_name;
  std::string server_info;  // what a server browser shows of this host
  int my_rating = 1500;
  int rating_low_match = 1500;
  int rating_high_match = 1500;
};

enum class MatchState : std::uint8_t {
  start,

  // Looking for a server.
  warm_up,
  lan_start,
  lan_wait,
  lan_connecting,
  online_start,
  online_wait,
  online_connecting,

  // Having joined one.
  connected,
  send_info_to_server,
  wait_for_server_to_start,

  // Having reached a home host.
  connected_to_home_host,
  sync_home_host_objects,
  send_info_to_home_host,

  // Hosting.
  create_ranked_server,
  start_server,
  create_server_objects,
  wait_for_p2_info,
  go_to_battle_room,
  battle,
  home_host_started,
  home_host_running,
};

// What a ranked search has counted online.
struct PlayData {
  int Ranked_Battle_Open_For_Play = 0;
  int Ranked_Battle_Open_Password_Protected = 0;
  int Ranked_Battle_Is_Playing = 0;
  double Ranked_Battle_Max_Rank = 0;
  double Ranked_Battle_Min_Rank = 0;
  int Ranked_Perfect_Match = 0;
  int Friend_Battle_Open_For_Play = 0;
  int Friend_Battle_Open_Password_Protected = 0;
  int Friend_Battle_Is_Playing = 0;
  std::vector<double> Ranked_Battle_Ranks_array;  // of the open ranked servers

  friend bool operator==(const PlayData&, const PlayData&) = default;
};

struct MatchProgress {
  MatchState MP_Connection_Status = MatchState::start;
  int MP_Connection_Sub_Status = 0;  // the steps waited, or the rungs of a ladder climbed
  bool seeks_home_host = false;

  int MP_Ranking_Tolerance = 0;   // percent
  std::string Reconnect_uniq_id;  // the password of the ranked server that was joined
  std::string Reconnect_uniq_id_saved;
  bool UpdateRankedBattleInfo = false;  // a count is under way
  PlayData play_data;
};

}  // namespace corvaleth
