/*
 * Creates the objects that a networked game needs for a joiner, a host or a home host, and
 * destroys them all again at its end. One ending list serves every role, so the cleanup need not
 * know which kind of game ran.
 */
#include "net/matchmaking/connection_objects.h"

#include <array>
#include <span>

#include "catalog/objects.h"
#include "net/matchmaking/punch/server_list_download.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

// A joiner's own obj_server_handler ends at once, and the world record is the host's alone.
constexpr std::array kPlayerObjects{
    type::nexo_obj_network_control,
    type::obj_nexo_rpc,
    type::obj_server_handler,
    type::obj_client_handler,
    type::obj_Network_Numbers,
    type::obj_MultiplayerPlayer,
    type::obj_Multiplayer_Enviroment_Object_Array,
    type::obj_Multiplayer_Enviroment,
    type::obj_chat_handler,
};

// A home host has neither heroes nor chat, so it needs fewer objects than a player.
constexpr std::array kHomeHostObjects{type::nexo_obj_network_control, type::obj_nexo_rpc,
                                      type::obj_homehost_handler};

// The order matters: the handlers end while obj_nexo still exists. obj_connection_handler is not
// in the list, because it calls the cleanup itself and outlives each game.
constexpr std::array kEndingOrder{
    type::obj_nexo_rpc,
    type::obj_server_handler,
    type::obj_client_handler,
    type::obj_homehost_handler,
    type::obj_nexo,
    type::nexo_obj_network_control,
    type::obj_p2_mouse,
    type::obj_mp_global_sync,
    type::obj_Network_Numbers,
    type::obj_MultiplayerPlayer,
    type::obj_Multiplayer_Enviroment,
    type::obj_Multiplayer_Enviroment_Object_Array,
    type::obj_chat_handler,
    // The engine has signed off through these. The next one must not inherit what they loaded.
    type::obj_nxon,
    type::obj_nxre,
    type::obj_punch_client,
    type::obj_connection_handler_lan_searcher,
    type::obj_connection_handler_online_searcher,
};

}  // namespace

void scr_Connection_Handler_create_needed_connect_objects(Game& game) {
  for (const TypeId object : kPlayerObjects) {
    // The host creates this object from the same list, but a joiner leaves it out.
    if (object != type::obj_Multiplayer_Enviroment) game.world().spawn(object, 0, 0);
  }
}

void scr_Connection_Handler_create_needed_host_objects(Game& game, bool home_host) {
  using Types = std::span<const TypeId>;
  // The two arrays differ in length and so in type; spans give the choice one common type.
  for (const TypeId object : home_host ? Types(kHomeHostObjects) : Types(kPlayerObjects)) {
    // Objects that already exist are kept, so a repeated call adds only what is absent.
    if (!game.world().exists(object)) game.world().spawn(object, 0, 0);
  }
}

void scr_Connection_Handler_clean(Game& game) {
  // A new game also resets first, so this runs even when none of these objects exist.
  for (const TypeId object : kEndingOrder) game.world().destroy_all(object);
  game.service<ServerListDownload>().forget();
}

}  // namespace corvaleth
