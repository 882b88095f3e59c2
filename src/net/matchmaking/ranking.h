#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/lan_discovery.h"
#include "net/matchmaking/match.h"

// How the searches judge the servers of a list.

namespace corvaleth {

class Game;

// Stands for the player count of a server that nobody has joined yet.
inline constexpr std::string_view kNoPlayerCount = "NoDataYet";

// It has this game's name and port.
bool is_of_this_game(const ServerEntry& server, const MatchInputs& inputs);
// Nothing for a server that is still open to all.
std::optional<double> published_players(Game& game, const ServerEntry& server);

// A ranked server's description: "1500-1400-1600" is its rank and the ranks that it admits. A bare rank
// admits all.
struct RankedServer {
  explicit RankedServer(const ServerEntry& server);

  // Each side's rank lies in the other's window.
  bool is_perfect_match(const MatchInputs& inputs) const;

  double rank = 0;
  bool choosy = false;
  double lowest = 0;
  double highest = 0;
};

std::string ranked_description(const MatchInputs& inputs);

// Whether the server's rank is within that many percent of our own. 100 admits any.
bool scr_Connection_Handler_ranking_calc(double server_rank, double own_rank, int tolerance);

PlayData count_play_data(Game& game, std::span<const ServerEntry> servers, const MatchInputs& inputs);
// For the log.
std::vector<std::string> play_data_lines(const PlayData& data);

}  // namespace corvaleth
