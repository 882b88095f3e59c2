#pragma once

namespace corvaleth {

class Game;
class RemoteCallTable;

// The remote calls that keep the shared world in step: the host's answers, and the notices that all take.
void define_world_calls(Game& game, RemoteCallTable& table);

}  // namespace corvaleth
