#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

#include "core/settings/engine_settings.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/peer_records.h"
#include "runtime/game.h"

// What every part of co-op asks about the running game, and the ways to address its players.
namespace corvaleth {

// Somebody else is in the game. A host who is alone plays as in single play.
bool is_connected(Game& game);

// The pause menu or a boss's cut-in has deactivated the room. The network runs on, but leaves the room alone.
bool room_sleeps(Game& game);

bool is_from_host(Game& game, const RemoteCall& call);
// Every player but the host.
std::vector<std::string> guest_hashes(Game& game);

// These two send nothing to a player who is not known.
void call_player(Game& game, const std::string& player, RemoteScript script,
                 std::vector<NetValue> arguments = {});
void call_host(Game& game, RemoteScript script, std::vector<NetValue> arguments = {});

// Fills a table with scripts that are plain functions of the game and the call.
struct CallDefiner {
  Game& game;
  RemoteCallTable& table;

  template <class Result>
  void operator()(RemoteScript script, Signature signature, Result (*body)(Game&, const RemoteCall&)) const {
    table.define(script, std::move(signature),
                 [&game = game, body](const RemoteCall& call) { return body(game, call); });
  }
};

// No number among the arguments is larger than a place, a size or a speed can sensibly be.
bool has_modest_numbers(const RemoteCall& call, std::size_t from_argument = 0);

template <class... Arguments>
void debug_line(Game& game, fmt::format_string<Arguments...> text, Arguments&&... arguments) {
  if (engine_settings(game).GameDebugMessages)
    game.log(fmt::format(text, std::forward<Arguments>(arguments)...));
}

inline std::string_view name_of(const Game& game, RoomId room) { return game.catalog().rooms.name(room); }
inline std::string_view name_of(const Game& game, TypeId type) { return game.catalog().types.name(type); }

}  // namespace corvaleth
