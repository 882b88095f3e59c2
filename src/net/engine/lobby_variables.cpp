/*
 * Packs the player count and the lobby variables into one delimited text and publishes it in one
 * of the host's data slots. Variable changes and player events lead to
 * scr_Lobby_Variables_Send_New_Info(), which builds the text and commits it. On the reading side,
 * scr_Lobby_Variables_GET_VARIABLE() splits the text of a server list entry again. Both sides must
 * therefore agree on the slot and the delimiter, which come from the LobbyState.
 */
#include "net/engine/lobby_variables.h"

#include <utility>

#include "net/engine/nexo.h"
#include "net/engine/session_hooks.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr const char* kUnset = "0";

// A handler in the world takes precedence over the game-wide state.
LobbyState& lobby_state(Game& game) {
  auto* handler = game.world().first<obj_Lobby_Variables_Handler>();
  return handler ? handler->state : game.service<LobbyState>();
}

std::string lobby_text(LobbyState& state, int players) {
  // The override serves for one text and is then cleared.
  std::string text = std::exchange(state.TotalPlayersConnected_Override, "");
  if (text.empty()) text = fmt::format("{}/{}", players, state.MaxPlayers);

  const auto& values = state.Extra_Data_array;
  const int highest = values.empty() ? 0 : values.rbegin()->first;
  // Gaps are filled so that position equals index: 2 players of 4, values 1 = a and 3 = b, and the
  // delimiter # give "2/4#a#0#b".
  for (int index = 1; index <= highest; ++index) {
    const auto value = values.find(index);
    text += state.DataDelimiter + (value == values.end() ? kUnset : value->second);
  }
  return text;
}

int listed_players(Game& game) { return static_cast<int>(nexo_getPlayers(game).size()); }

bool scr_Lobby_Variables_Player_Connected(Game& game) {
  // The joiner is taken as not yet listed, and a leaver below as still listed, hence plus and
  // minus one.
  scr_Lobby_Variables_Send_New_Info(game, listed_players(game) + 1);
  return true;
}

void scr_Lobby_Variables_Player_Disconnected(Game& game, const std::string& player_hash) {
  scr_Lobby_Variables_Send_New_Info(game, listed_players(game) - 1);
  game.service<SessionHooks>().release_room_of(player_hash);
}

}  // namespace

void obj_Lobby_Variables_Handler::step() {
  // Several changes between two steps go out as one update. On a client the flag stays set, as the
  // host test comes first.
  if (nexo_isServer(game()) && std::exchange(SendNewInfo, false)) scr_Lobby_Variables_Send_New_Info(game());
}

void scr_Lobby_Variables_INIT_OBJ_NEXO_CREATE(Nexo& nexo, int most_players, LobbyForm form, int slot) {
  Game& game = nexo.game;
  const LobbyState fresh{.MaxPlayers = most_players, .DataHolder = slot};
  if (form == LobbyForm::global) {
    game.service<LobbyState>() = fresh;
  } else if (!game.world().exists(type::obj_Lobby_Variables_Handler)) {
    // An existing handler keeps its state, so a second call changes neither the limit nor the
    // slot.
    game.world().spawn<obj_Lobby_Variables_Handler>(0, 0).state = fresh;
  }
  nexo.admission.nexo_serverEventHandlerConnecting(
      [&game](const Endpoint&) { return scr_Lobby_Variables_Player_Connected(game); });
  nexo.admission.nexo_serverEventHandlerDisconnecting([&game](const Endpoint&, const std::string& hash) {
    scr_Lobby_Variables_Player_Disconnected(game, hash);
  });
}

void scr_Lobby_Variables_SET_VARIABLE(Game& game, std::string value, int index) {
  LobbyState& state = lobby_state(game);
  // Copied here because the next line moves value away.
  if (index == lobby_variable_total_connected_player_on_server) state.TotalPlayersConnected_Override = value;
  state.Extra_Data_array[index] = std::move(value);
  if (auto* handler = game.world().first<obj_Lobby_Variables_Handler>()) {
    handler->SendNewInfo = true;
  } else {
    scr_Lobby_Variables_Send_New_Info(game);
  }
}

std::string scr_Lobby_Variables_GET_VARIABLE(Game& game, const ServerEntry& entry, int index,
                                             std::string_view otherwise) {
  const LobbyState& state = lobby_state(game);
  const std::vector<std::string> values =
      scr_Lobby_Variables_Player_parse_string(entry.data(state.DataHolder), state.DataDelimiter, true);
  // Piece 0 is the player count and piece n is variable n. A gap reads as "0"; the fallback serves
  // only for an index outside the pieces.
  return index >= 0 && index < std::ssize(values) ? values[index] : std::string(otherwise);
}

void scr_Lobby_Variables_Send_New_Info(Game& game, std::optional<int> players) {
  Nexo* nexo = nexo_object(game);
  // Leaves before the text is built, so a pending override survives until the engine has started.
  if (!nexo || !nexo->started) return;
  // A home host only serves, and is no player.
  const int shown =
      players.value_or(listed_players(game)) - (game.world().exists(type::obj_homehost_handler) ? 1 : 0);
  LobbyState& state = lobby_state(game);
  nexo->lan.nexo_setData(state.DataHolder, lobby_text(state, shown));
  nexo->lan.nexo_commitData();
}

std::vector<std::string> scr_Lobby_Variables_Player_parse_string(std::string_view text,
                                                                 std::string_view token, bool skip_empty) {
  std::vector<std::string> pieces;
  for (std::size_t index = 0; !text.empty(); ++index) {
    const std::size_t cut = token.empty() ? std::string_view::npos : text.find(token);
    if (cut != 0 || !skip_empty) {
      // Skipped pieces are filled in only once a non-empty one follows: with skip_empty, "a##b"
      // cut at # gives "a", "0", "b", while "a##" gives just "a".
      pieces.resize(index, kUnset);
      pieces.emplace_back(text.substr(0, cut));
    }
    text.remove_prefix(cut == std::string_view::npos ? text.size() : cut + token.size());
  }
  return pieces;
}

}  // namespace corvaleth
