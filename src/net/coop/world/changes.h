#pragma once

#include "net/coop/world/room_contents.h"

// Takes, creations and removals as every peer sees them: telling of its own, and applying those of others.
namespace corvaleth {

class Game;
class SharedObject;

// The first argument of scr_Multiplayer_Object_SyncCreate when it is a peer's wish, not yet a number.
inline constexpr int kCreationWanted = 1;

// Null unless this room placed it and it is still there, asleep or not.
SharedObject* placed_object(Game& game, InstanceId id);
SharedObject* dynamic_object(Game& game, TypeId family, int multiplayer_id);

// ---- What happened here.

void scr_Multiplayer_Send_Destroy_Enviroment(const SharedObject& placed);
void scr_Multiplayer_Request_Object_From_Server(SharedObject& object, bool silent);
// The object appears when the host has numbered it.
void ask_host_to_create(Game& game, TypeId object, Point at);

// ---- What happened elsewhere. A sleeping room learns of the first two from its next answer.

void remove_placed(Game& game, InstanceId id);
void scr_Multiplayer_Object_SyncCreate(Game& game, RoomId room, const Enviroment_Dynamic_Record& record);
void scr_Multiplayer_Destroy_Dynamic_Object_Enviroment(Game& game, int multiplayer_id, TypeId object);
// Brings the room up to date with the host's answer. What went earlier goes without corpse or loot.
void scr_Multiplayer_Make_First_Change_Enviroment(Game& game, const EnviromentAnswer& answer);

}  // namespace corvaleth
