/*
 * Binds the matchmaking scripts that other peers may call to their handlers, each with the types
 * of its arguments. Where a call is meant for one sender or one role, that check stands here,
 * before the handler runs. The handlers hold the game by reference, so it must outlive the table.
 */
#include "net/matchmaking/remote_calls.h"

#include "net/engine/rpc/remote_call_table.h"
#include "net/matchmaking/card_data.h"
#include "net/matchmaking/chat/chat_handler.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/one_shot_calls.h"
#include "net/matchmaking/peer_records.h"
#include "net/matchmaking/requests.h"
#include "runtime/game.h"

namespace corvaleth {

void define_matchmaking_calls(Game& game, RemoteCallTable& table) {
  using enum Argument;

  table.define(RemoteScript::scr_Connection_Handler_Chat_Received, {{any, text, flag, any}},
               [&game](const RemoteCall& call) {
                 // Without a chat handler in the world the message is dropped.
                 if (auto* chat = game.world().first<obj_chat_handler>())
                   chat->scr_Connection_Handler_Chat_Received(call);
               });
  table.define(RemoteScript::scr_connect_other_player_wanted_to_disconnect, {{flag}},
               [&game](const RemoteCall& call) {
                 // A false flag does nothing; scr_disconnect_friend sends 1.
                 if (call.flag(0)) scr_connect_other_player_wanted_to_disconnect(game);
               });
  table.define(RemoteScript::scr_Player_Request_Pause_State, {{flag}},
               [&game](const RemoteCall& call) { scr_Player_Request_Pause_State(game, call.flag(0)); });
  table.define(RemoteScript::scr_Connection_Handler_room_goto, {{text}}, [&game](const RemoteCall& call) {
    // Only the host may move this peer to another room, so the sender's hash must be the host's.
    if (call.from == host_hash(game)) scr_Connection_Handler_room_goto(game, call.text(0));
  });
  table.define(RemoteScript::scr_Connection_Handler_p2_receive_string, {{text, text, text}},
               [&game](const RemoteCall& call) {
                 scr_Connection_Handler_p2_receive_string(game, {call.text(0), call.text(1), call.text(2)});
               });
  table.define(RemoteScript::scr_Connection_Handler_Set_HomeHost_Info, {{text, text, text, text, text}},
               [&game](const RemoteCall& call) {
                 // Read when the call arrives and not when it is defined, since the game type is
                 // an input of the connection handler. The sender must also hold the home host's
                 // player number.
                 const bool is_home_host = connection_handler(game).inputs.game_type == GameType::home_host;
                 if (!is_home_host || call.from_number != kHomeHostsPlayer) return;
                 scr_Connection_Handler_Set_HomeHost_Info(
                     game, {call.text(0), call.text(1), call.text(2), call.text(3), call.text(4)});
               });
}

}  // namespace corvaleth
