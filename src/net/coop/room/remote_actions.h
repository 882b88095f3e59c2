#pragma once

#include "catalog/objects.h"
#include "core/coop/coop_hooks.h"

// What a peer has the others in its room do at once. The host records none of it, and none of it is answered.
namespace corvaleth {

class RemoteCallTable;

// The copy leaves at `speed` along the projectile's angle, with its `hsp`, and hurts any creature.
void scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(const objPlayer& shooter, TypeId kind,
                                                                 const objProjectile& projectile,
                                                                 double speed);
// The copy follows the striker's avatar.
void scr_Multiplayer_Create_HitBox_Object_On_Clients_In_Room(const objPlayer& striker, const objHitBox& box);
// The copy's end shows nothing, drops nothing and is told to nobody.
void scr_Multiplayer_Create_Temp_Object_On_Clients_In_Room(const SharedObject& maker, Point at, TypeId kind);
void scr_Multiplayer_Move_Elevator_In_Room(const objPlayer& rider, const objBlock& lift,
                                           LiftDirection direction);
void scr_Multiplayer_Send_Attack_Enemy_Enviroment(const objEnemy& foe, double hit_points, int facing,
                                                  int stagger_time);

void define_room_calls(Game& game, RemoteCallTable& table);

}  // namespace corvaleth
