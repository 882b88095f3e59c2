#pragma once

#include <string>

namespace corvaleth {

class RemoteCallTable;

// What the engine asks of the co-op game that runs on it. A service of the game.
class SessionHooks {
 public:
  virtual ~SessionHooks() = default;

  // Gives a new endpoint the scripts that other players may call.
  virtual void define_remote_calls(RemoteCallTable&) {}
  // On the host, when a player leaves: frees the room of the shared world that the player held.
  virtual void release_room_of(const std::string& /*player_hash*/) {}
};

}  // namespace corvaleth
