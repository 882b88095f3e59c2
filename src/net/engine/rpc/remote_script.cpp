/*
 * Holds the table of remote scripts, with the name each one travels under and the rules for
 * running and answering it, and searches it in both directions. A sender gets the name through
 * rules_of, and a receiver turns it back with remote_script_named, so both peers need the same
 * spelling.
 */
#include "net/engine/rpc/remote_script.h"

#include <algorithm>
#include <array>

namespace corvaleth {
namespace {

using enum RemoteScript;

// An entry sets only the flags it grants. The room flags matter when a call comes from another
// room: scr_Multiplayer_ForceSync_Enviroment_Var then runs on a client but not on the server, and
// scr_Multiplayer_Object_SyncCreate runs on either. nexorpc_callback has no room flag, so an
// answer is refused once the asking side has changed room.
constexpr auto kRules = std::to_array<RemoteScriptRules>({
    {.script = scr_Multiplayer_Request_Enviroment,
     .name = "scr_Multiplayer_Request_Enviroment",
     .send_return_value = true,
     .any_room_server = true},
    {.script = scr_Multiplayer_Release_Enviroment,
     .name = "scr_Multiplayer_Release_Enviroment",
     .any_room_server = true},
    {.script = scr_Multiplayer_Request_Once_Item,
     .name = "scr_Multiplayer_Request_Once_Item",
     .send_return_value = true,
     .any_room_server = true},
    {.script = scr_Multiplayer_Request_Object,
     .name = "scr_Multiplayer_Request_Object",
     .send_return_value = true,
     .any_room_server = true},
    {.script = scr_Multiplayer_Object_SyncCreate,
     .name = "scr_Multiplayer_Object_SyncCreate",
     .any_room_server = true,
     .any_room_client = true},
    {.script = scr_Multiplayer_Set_Destroy_Enviroment,
     .name = "scr_Multiplayer_Set_Destroy_Enviroment",
     .any_room_server = true},
    {.script = scr_Connection_Handler_p2_receive_string,
     .name = "scr_Connection_Handler_p2_receive_string",
     .any_room_server = true},
    {.script = scr_Player_Request_Pause_State,
     .name = "scr_Player_Request_Pause_State",
     .any_room_server = true},
    {.script = scr_Connection_Handler_Chat_Received,
     .name = "scr_Connection_Handler_Chat_Received",
     .any_room_server = true,
     .any_room_client = true},
    {.script = scr_Multiplayer_Destroy_Dynamic_Object_Enviroment,
     .name = "scr_Multiplayer_Destroy_Dynamic_Object_Enviroment",
     .any_room_server = true,
     .any_room_client = true},
    {.script = scr_Multiplayer_ForceSync_Enviroment_Var,
     .name = "scr_Multiplayer_ForceSync_Enviroment_Var",
     .any_room_client = true},
    {nexorpc_callback, "nexorpc_callback"},
    {scr_Multiplayer_Force_Sync, "scr_Multiplayer_Force_Sync"},
    {scr_connect_other_player_wanted_to_disconnect, "scr_connect_other_player_wanted_to_disconnect"},
    {scr_Connection_Handler_room_goto, "scr_Connection_Handler_room_goto"},
    {scr_Connection_Handler_Set_HomeHost_Info, "scr_Connection_Handler_Set_HomeHost_Info"},
    {Network_Recorder_RPC_Message, "Network_Recorder_RPC_Message"},
    {scr_Multiplayer_Create_Projectile_Object, "scr_Multiplayer_Create_Projectile_Object"},
    {scr_Multiplayer_Create_HitBox_Object, "scr_Multiplayer_Create_HitBox_Object"},
    {scr_Multiplayer_Create_Temp_Object, "scr_Multiplayer_Create_Temp_Object"},
    {scr_Multiplayer_Move_Elevator, "scr_Multiplayer_Move_Elevator"},
    {scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES, "scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES"},
    {scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER, "scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER"},
});

}  // namespace

const RemoteScriptRules& rules_of(RemoteScript script) {
  // The result of the search is used without a test for the end, so every script passed in must
  // have an entry in kRules. A new enumerator needs its row before anything sends or defines it.
  return *std::ranges::find(kRules, script, &RemoteScriptRules::script);
}

// The name comes from a received call, so finding none is an ordinary outcome, and the endpoint
// then drops the call. The match is exact, including case.
std::optional<RemoteScript> remote_script_named(std::string_view name) {
  const auto found = std::ranges::find(kRules, name, &RemoteScriptRules::name);
  return found == kRules.end() ? std::nullopt : std::optional(found->script);
}

}  // namespace corvaleth
