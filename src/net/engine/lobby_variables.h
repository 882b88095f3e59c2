#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/objects.h"
#include "net/engine/lan_discovery.h"
#include "runtime/instance.h"

// What a host shows of itself in server lists: "2/4" for its players, then any further values, each behind
// a delimiter. It lies in one slot of the server data and follows every join and leave.

namespace corvaleth {

class Nexo;

// The indices of the values.
inline constexpr int lobby_variable_total_connected_player_on_server = 0;
inline constexpr int lobby_variable_server_description = 2;

// Held by the handler while there is one, else by the game as a service.
struct LobbyState {
  int MaxPlayers = 0;
  std::map<int, std::string> Extra_Data_array;
  std::string TotalPlayersConnected_Override;  // stands for the count, once
  std::string DataDelimiter = "N-N";
  int DataHolder = server_data::kLobbyVariables;
};

// Gathers the values that are set within a step and publishes them together.
class obj_Lobby_Variables_Handler final : public Instance {
 public:
  void step() override;

  LobbyState state;
  bool SendNewInfo = false;
};

enum class LobbyForm : std::uint8_t { handler, global };

// Also makes the lobby the engine's connect and disconnect handler.
void scr_Lobby_Variables_INIT_OBJ_NEXO_CREATE(Nexo& nexo, int most_players, LobbyForm form,
                                              int slot = server_data::kLobbyVariables);
void scr_Lobby_Variables_SET_VARIABLE(Game& game, std::string value, int index);
std::string scr_Lobby_Variables_GET_VARIABLE(Game& game, const ServerEntry& entry, int index,
                                             std::string_view otherwise = "");
// Without a count, that of the engine's players. Nothing happens unless the engine runs.
void scr_Lobby_Variables_Send_New_Info(Game& game, std::optional<int> players = std::nullopt);

// The pieces between the tokens; a closing token adds none. With `skip_empty` an empty piece reads "0", and
// those at the end are left out.
std::vector<std::string> scr_Lobby_Variables_Player_parse_string(std::string_view text,
                                                                 std::string_view token, bool skip_empty);

}  // namespace corvaleth
