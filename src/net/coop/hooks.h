/*
 * Declares the two adapters between the game and its networking: one answers the game's objects
 * through CoopHooks, the other the engine through SessionHooks. Callers hold to those interfaces,
 * so a changed signature has to change there too.
 */
#pragma once

#include "core/coop/coop_hooks.h"
#include "net/engine/session_hooks.h"

namespace corvaleth {

// Answers the game's objects. Whenever nobody else is connected, it answers as in single play.
class NetworkedCoopHooks final : public CoopHooks {
 public:
  using CoopHooks::CoopHooks;

  bool scr_Multiplayer_IS_CONNECTED() const override;
  // Also true when not connected, so code that acts for the room's owner runs in single play.
  bool scr_Multiplayer_Owner_Of_Enviroment() const override;
  bool scr_Multiplayer_PAUSE_WHILE_RECONNECTING() const override;
  bool scr_Connection_Handler_Chat_PAUSE() const override;

  void scr_Multiplayer_Send_Destroy_Enviroment(SharedObject& placed) override;
  void scr_Multiplayer_Request_Object_From_Server(SharedObject& object, bool silent) override;
  void scr_Multiplayer_Destroy_Control_INSTANCE_DESTROY_EVENT(SharedObject& object) override;
  // May return null: when connected, the request goes to the host and no instance comes back from
  // the call.
  Instance* scr_Multiplayer_INSTANCE_CREATE(double x, double y, TypeId type) override;

  void scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(const objPlayer& shooter,
                                                                   const objProjectile& arrow,
                                                                   double speed) override;
  void scr_Multiplayer_Move_Elevator_In_Room(const objPlayer& rider, const objBlock& lift,
                                             LiftDirection direction) override;

  bool Network_Recorder_Projectile_USING_BULLET_HANDLER() const override;
  // False as well when this peer has no bullet handler.
  bool Network_Recorder_Projectile_Create_Got_Empty_Spot() const override;
  void Network_Recorder_Projectile_Create_Add(objProjectile& projectile) override;
};

// Answers the networking engine.
class CoopSessionHooks final : public SessionHooks {
 public:
  explicit CoopSessionHooks(Game& game) : game(game) {}

  void define_remote_calls(RemoteCallTable& table) override;
  void release_room_of(const std::string& player_hash) override;

 private:
  // Held by reference, so the game must outlive these hooks.
  Game& game;
};

}  // namespace corvaleth
