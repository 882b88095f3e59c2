#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvaleth {

// All that one player can have another run. A call names its script as it is spelt here.
enum class RemoteScript : std::uint8_t {
  scr_Multiplayer_Request_Enviroment,
  scr_Multiplayer_Release_Enviroment,
  scr_Multiplayer_Request_Once_Item,
  scr_Multiplayer_Request_Object,
  scr_Multiplayer_Object_SyncCreate,
  scr_Multiplayer_Set_Destroy_Enviroment,
  scr_Connection_Handler_p2_receive_string,
  scr_Player_Request_Pause_State,
  scr_Connection_Handler_Chat_Received,
  scr_Multiplayer_Destroy_Dynamic_Object_Enviroment,
  scr_Multiplayer_ForceSync_Enviroment_Var,
  nexorpc_callback,
  scr_Multiplayer_Force_Sync,
  scr_connect_other_player_wanted_to_disconnect,
  scr_Connection_Handler_room_goto,
  scr_Connection_Handler_Set_HomeHost_Info,
  Network_Recorder_RPC_Message,
  scr_Multiplayer_Create_Projectile_Object,
  scr_Multiplayer_Create_HitBox_Object,
  scr_Multiplayer_Create_Temp_Object,
  scr_Multiplayer_Move_Elevator,
  scr_Multiplayer_ON_PLAYER_ATTACK_ENEMIES,
  scr_Multiplayer_ON_ENEMIES_ATTACK_PLAYER,
};

// A call runs only in the room that it was sent from, unless its script may run in any.
struct RemoteScriptRules {
  RemoteScript script;
  std::string_view name;
  bool send_return_value = false;
  bool any_room_server = false;
  bool any_room_client = false;
};

const RemoteScriptRules& rules_of(RemoteScript script);
std::optional<RemoteScript> remote_script_named(std::string_view name);

}  // namespace corvaleth
