#pragma once

#include "net/engine/session_hooks.h"

namespace corvaleth {

class Game;

// Chat, the leave notice, the pause switch, the room change, and the data for a host or a home host.
void define_matchmaking_calls(Game& game, RemoteCallTable& table);

// The hooks of a game that has no other calls than those.
class MatchmakingHooks final : public SessionHooks {
 public:
  explicit MatchmakingHooks(Game& game) : game(game) {}

  void define_remote_calls(RemoteCallTable& table) override { define_matchmaking_calls(game, table); }

 private:
  Game& game;
};

}  // namespace corvaleth
