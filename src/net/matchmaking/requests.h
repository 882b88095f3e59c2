#pragma once

#include <string_view>

#include "net/matchmaking/match.h"

// Short ways to ask something of the connection handler, and what other players may ask of this peer.

namespace corvaleth {

class Game;

void scr_connect_host(Game& game);
void scr_connect_join(Game& game);
void scr_connect_start_home_host(Game& game);
void scr_connect_ranked(Game& game);
void scr_reconnect_friend(Game& game);
void scr_connect_friend_reset(Game& game);
// Tells the players in this room, and leaves.
void scr_disconnect_friend(Game& game);

bool scr_connect_is_connected(Game& game);
bool scr_connect_if_other_player_wanted_to_disconnect(Game& game);
PlayData scr_connect_get_play_data(Game& game);

void scr_connect_other_player_wanted_to_disconnect(Game& game);
// Acts only on the host.
void scr_Player_Request_Pause_State(Game& game, bool paused);
// Never to the room that ends the program.
void scr_Connection_Handler_room_goto(Game& game, std::string_view room_name);

}  // namespace corvaleth
