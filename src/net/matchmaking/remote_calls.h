#pragma once

namespace corvaleth {

class Game;
class RemoteCallTable;

// Chat, the leave notice, the pause switch, the room change, and the data for a host or a home host.
void define_matchmaking_calls(Game& game, RemoteCallTable& table);

}  // namespace corvaleth
