/*
 * Judges the servers of a list against this player's own inputs and counts them by state. Counting
 * first drops other games' servers, then sorts by kind and by the published player count; only
 * ranked servers without such a count have their description read for ranks. That description is
 * the same text that a host makes of its own rating and window, so its writer and its reader must
 * agree on the order of the fields.
 */
#include "net/matchmaking/ranking.h"

#include "net/engine/lobby_variables.h"
#include "net/matchmaking/matchmaker.h"
#include "runtime/ini.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr int kAnyRank = 100;

double number_at(const std::vector<std::string>& pieces, std::size_t index) {
  // A missing or unreadable piece counts as 0, so a bare rank leaves both limits at 0.
  return index < pieces.size() ? parse_number(pieces[index]).value_or(0) : 0;
}

void count_open_ranked(PlayData& data, const RankedServer& server, const MatchInputs& inputs) {
  // The first open server sets both ends to our own rating, so the range always includes us: at
  // 1500, servers of 1550 and 1600 give a minimum of 1500 and a maximum of 1600.
  if (++data.Ranked_Battle_Open_For_Play == 1) {
    data.Ranked_Battle_Max_Rank = data.Ranked_Battle_Min_Rank = inputs.my_rating;
  }
  data.Ranked_Battle_Ranks_array.push_back(server.rank);
  data.Ranked_Battle_Max_Rank = std::max(data.Ranked_Battle_Max_Rank, server.rank);
  data.Ranked_Battle_Min_Rank = std::min(data.Ranked_Battle_Min_Rank, server.rank);
  if (server.is_perfect_match(inputs)) ++data.Ranked_Perfect_Match;
}

}  // namespace

bool is_of_this_game(const ServerEntry& server, const MatchInputs& inputs) {
  return server.data(server_data::kGameName) == inputs.game_name &&
         server.data(server_data::kPort) == std::to_string(inputs.port);
}

std::optional<double> published_players(Game& game, const ServerEntry& server) {
  const std::string count = scr_Lobby_Variables_GET_VARIABLE(
      game, server, lobby_variable_total_connected_player_on_server, kNoPlayerCount);
  // Nothing and 0 differ: nothing means that nobody has joined, while a count that cannot be read
  // gives 0 and still marks the server as joined.
  if (count == kNoPlayerCount) return std::nullopt;
  return parse_number(nexo_string_explode(count, "/", 0)).value_or(0);
}

RankedServer::RankedServer(const ServerEntry& server) {
  const std::string& description = server.data(server_data::kDescription);
  const std::vector<std::string> pieces = scr_Lobby_Variables_Player_parse_string(description, "-", true);
  rank = number_at(pieces, 0);
  // Without a dash there is no window, and is_perfect_match then leaves the two limits unread.
  choosy = description.find('-') != std::string::npos;
  lowest = number_at(pieces, 1);
  highest = number_at(pieces, 2);
}

bool RankedServer::is_perfect_match(const MatchInputs& inputs) const {
  // For "1500-1400-1600" and our rating of 1450, the server admits us. It is a perfect match if
  // our own window is 1350 to 1550, but not if it is 1300 to 1450, which leaves out 1500.
  const bool admits_us = !choosy || (lowest <= inputs.my_rating && inputs.my_rating <= highest);
  return admits_us && inputs.rating_low_match <= rank && rank <= inputs.rating_high_match;
}

std::string ranked_description(const MatchInputs& inputs) {
  return fmt::format("{}-{}-{}", inputs.my_rating, inputs.rating_low_match, inputs.rating_high_match);
}

bool scr_Connection_Handler_ranking_calc(double server_rank, double own_rank, int tolerance) {
  // At a rank of 1500 and a tolerance of 10 the reach is 150, which admits 1350 to 1650. By this
  // sum 100 would still stop at 3000, hence its own case below.
  const double reach = own_rank * tolerance / 100;
  return tolerance == kAnyRank ||
         (at_least(server_rank, own_rank - reach) && at_most(server_rank, own_rank + reach));
}

PlayData count_play_data(Game& game, std::span<const ServerEntry> servers, const MatchInputs& inputs) {
  PlayData data;
  for (const ServerEntry& server : servers) {
    if (!is_of_this_game(server, inputs)) continue;
    const std::optional<double> players = published_players(game, server);
    const bool full = players.value_or(0) >= inputs.most_connections;
    const std::string& kind = server.data(server_data::kKind);

    if (kind == kCasualServer.name) {
      // The password slot is compared with our friend code: a match counts as open for play,
      // anything else as protected. A full server counts as playing either way.
      const bool ours = server.data(server_data::kPassword) == inputs.friend_code;
      int& waiting = ours ? data.Friend_Battle_Open_For_Play : data.Friend_Battle_Open_Password_Protected;
      ++(full ? data.Friend_Battle_Is_Playing : waiting);
    } else if (kind == kRankedServer && (full || players)) {
      // A published count means that someone has joined, so a ranked server that is not yet full
      // counts as protected here, and its rank stays out of the range.
      ++(full ? data.Ranked_Battle_Is_Playing : data.Ranked_Battle_Open_Password_Protected);
    } else if (kind == kRankedServer) {
      count_open_ranked(data, RankedServer(server), inputs);
    }
  }
  return data;
}

std::vector<std::string> play_data_lines(const PlayData& data) {
  return {
      fmt::format("Ranked_Battle_Open_For_Play:{}", data.Ranked_Battle_Open_For_Play),
      fmt::format("Ranked_Battle_Open_Password_Protected:{}", data.Ranked_Battle_Open_Password_Protected),
      fmt::format("Ranked_Battle_Is_Playing:{}", data.Ranked_Battle_Is_Playing),
      fmt::format("Ranked_Battle_Max_Rank:{}", data.Ranked_Battle_Max_Rank),
      fmt::format("Ranked_Battle_Min_Rank:{}", data.Ranked_Battle_Min_Rank),
      fmt::format("Ranked_Perfect_Match:{}", data.Ranked_Perfect_Match),
      fmt::format("Friend_Battle_Open_For_Play:{}", data.Friend_Battle_Open_For_Play),
      fmt::format("Friend_Battle_Open_Password_Protected:{}", data.Friend_Battle_Open_Password_Protected),
      fmt::format("Friend_Battle_Is_Playing:{}", data.Friend_Battle_Is_Playing),
  };
}

}  // namespace corvaleth
