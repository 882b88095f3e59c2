/*
 * Joins the game's objects to the networking code in both directions. NetworkedCoopHooks answers
 * the objects from the connection, the room's claim and this peer's own bullet handler, and passes
 * events on to the functions that tell the other peers. CoopSessionHooks serves the engine,
 * filling its table of remote calls and releasing a player's room. Both look things up in the
 * world at each call, and keep no state beyond the game.
 */
#include "net/coop/hooks.h"

#include "net/coop/room/avatar.h"
#include "net/coop/room/bullet_handler.h"
#include "net/coop/room/remote_actions.h"
#include "net/coop/room/room_claim.h"
#include "net/coop/session.h"
#include "net/coop/world/changes.h"
#include "net/coop/world/world_calls.h"
#include "net/coop/world/world_record.h"
#include "net/matchmaking/chat/chat_handler.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/remote_calls.h"

namespace corvaleth {

bool NetworkedCoopHooks::scr_Multiplayer_IS_CONNECTED() const { return is_connected(game); }

bool NetworkedCoopHooks::scr_Multiplayer_Owner_Of_Enviroment() const {
  // Alone, this peer owns every room. Once connected it needs a claim, and a room without one
  // counts as not owned.
  if (!is_connected(game)) return true;
  const RoomClaim* claim = room_claim(game);
  return claim && claim->owns_room();
}

bool NetworkedCoopHooks::scr_Multiplayer_PAUSE_WHILE_RECONNECTING() const {
  const auto* handler = game.world().first<obj_connection_handler>();
  // Pauses while the handler is connecting, and then just in a world that holds an obj_nexo.
  return handler && handler->Connecting && game.world().exists(type::obj_nexo);
}

bool NetworkedCoopHooks::scr_Connection_Handler_Chat_PAUSE() const {
  return corvaleth::scr_Connection_Handler_Chat_PAUSE(game);
}

void NetworkedCoopHooks::scr_Multiplayer_Send_Destroy_Enviroment(SharedObject& placed) {
  // The qualifier matters: the member hides the free function of the same name, and with these
  // same parameters an unqualified call would call itself without end.
  corvaleth::scr_Multiplayer_Send_Destroy_Enviroment(placed);
}

void NetworkedCoopHooks::scr_Multiplayer_Request_Object_From_Server(SharedObject& object, bool silent) {
  corvaleth::scr_Multiplayer_Request_Object_From_Server(object, silent);
}

void NetworkedCoopHooks::scr_Multiplayer_Destroy_Control_INSTANCE_DESTROY_EVENT(SharedObject& object) {
  // Without a claim there is no control to let go of.
  if (RoomClaim* claim = room_claim(game)) claim->control.let_go(object);
}

Instance* NetworkedCoopHooks::scr_Multiplayer_INSTANCE_CREATE(double x, double y, TypeId type) {
  if (!is_connected(game)) return CoopHooks::scr_Multiplayer_INSTANCE_CREATE(x, y, type);
  // When connected the object is left to the host and the caller gets null, so it must not count
  // on an instance to set up. Alone, the base class handles the request.
  ask_host_to_create(game, type, {x, y});
  return nullptr;
}

void NetworkedCoopHooks::scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(
    const objPlayer& shooter, const objProjectile& arrow, double speed) {
  corvaleth::scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(shooter, type::objArrow, arrow,
                                                                         speed);
}

void NetworkedCoopHooks::scr_Multiplayer_Move_Elevator_In_Room(const objPlayer& rider, const objBlock& lift,
                                                               LiftDirection direction) {
  corvaleth::scr_Multiplayer_Move_Elevator_In_Room(rider, lift, direction);
}

// Another peer's handler is not enough: without one of its own, this peer's bow could never shoot.
bool NetworkedCoopHooks::Network_Recorder_Projectile_USING_BULLET_HANDLER() const {
  return local_bullet_handler(game) != nullptr;
}

bool NetworkedCoopHooks::Network_Recorder_Projectile_Create_Got_Empty_Spot() const {
  const obj_Bullet_Handler* handler = local_bullet_handler(game);
  // No handler reads as no empty spot, so a caller that asks first is told no instead of meeting a
  // null.
  return handler && handler->Network_Recorder_Projectile_Create_Got_Empty_Spot();
}

void NetworkedCoopHooks::Network_Recorder_Projectile_Create_Add(objProjectile& projectile) {
  // Without a local handler the projectile goes unrecorded.
  if (obj_Bullet_Handler* handler = local_bullet_handler(game))
    handler->Network_Recorder_Projectile_Create_Add(projectile);
}

void CoopSessionHooks::define_remote_calls(RemoteCallTable& table) {
  // The four groups share the one table that the engine passes in; a new group of calls has to be
  // added here to be in it.
  define_matchmaking_calls(game, table);
  define_recorder_calls(game, table);
  define_world_calls(game, table);
  define_room_calls(game, table);
}

void CoopSessionHooks::release_room_of(const std::string& player_hash) {
  // Does nothing in a world without the record.
  if (auto* record = game.world().first<obj_Multiplayer_Enviroment>())
    record->scr_Multiplayer_Release_Enviroment(player_hash);
}

}  // namespace corvaleth
