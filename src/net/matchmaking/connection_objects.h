#pragma once

// The objects that make up a connection, and their end.

namespace corvaleth {

class Game;

// A joiner's, once it is connected.
void scr_Connection_Handler_create_needed_connect_objects(Game& game);
// Those of a host's, or of a home host's, that are missing.
void scr_Connection_Handler_create_needed_host_objects(Game& game, bool home_host);
// Ends the connection or the search for one, and closes every socket.
void scr_Connection_Handler_clean(Game& game);

}  // namespace corvaleth
