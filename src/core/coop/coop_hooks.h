#pragma once

#include "runtime/game.h"

namespace corvaleth {

class SharedObject;
class objBlock;
class objPlayer;
class objProjectile;

enum class LiftDirection : std::uint8_t { up = 1, down = 3 };

// All that game objects ask of a co-op game or tell it. These are the answers of single play; the co-op
// layer provides its own. Most objects need only the rules that SharedObject builds on them.
class CoopHooks {
 public:
  explicit CoopHooks(Game& game) : game(game) {}
  virtual ~CoopHooks() = default;

  // ---- Questions.

  virtual bool scr_Multiplayer_IS_CONNECTED() const { return false; }
  // This peer runs the room, and the others replay it.
  virtual bool scr_Multiplayer_Owner_Of_Enviroment() const { return true; }
  virtual bool scr_Multiplayer_PAUSE_WHILE_RECONNECTING() const { return false; }
  // The chat's input line is open.
  virtual bool scr_Connection_Handler_Chat_PAUSE() const { return false; }

  // ---- Removals and takes. SharedObject calls these, only while connected and only for placed or dynamic
  // objects that still report.

  virtual void scr_Multiplayer_Send_Destroy_Enviroment(SharedObject& /*placed*/) {}
  // Asks the host for the object; unless `silent`, a grant calls its grant_take().
  virtual void scr_Multiplayer_Request_Object_From_Server(SharedObject& /*object*/, bool /*silent*/) {}
  // Frees the recorder of an object that is being destroyed, if it has one.
  virtual void scr_Multiplayer_Destroy_Control_INSTANCE_DESTROY_EVENT(SharedObject& /*object*/) {}

  // ---- Creation.

  // Makes an object that every peer in the room sees. Null in a co-op game, where the host makes it later.
  virtual Instance* scr_Multiplayer_INSTANCE_CREATE(double x, double y, TypeId type) {
    return &game.world().spawn(type, x, y);
  }

  // ---- Actions that the other peers in the room repeat.

  // The others get a plain arrow that leaves at `speed` along this one's angle, with this one's `hsp`.
  virtual void scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(const objPlayer& /*shooter*/,
                                                                           const objProjectile& /*arrow*/,
                                                                           double /*speed*/) {}
  virtual void scr_Multiplayer_Move_Elevator_In_Room(const objPlayer& /*rider*/, const objBlock& /*lift*/,
                                                     LiftDirection /*direction*/) {}

  // ---- The pool that carries this peer's arrows in place of those messages, where one exists.

  virtual bool Network_Recorder_Projectile_USING_BULLET_HANDLER() const { return false; }
  virtual bool Network_Recorder_Projectile_Create_Got_Empty_Spot() const { return false; }
  virtual void Network_Recorder_Projectile_Create_Add(objProjectile& /*projectile*/) {}

 protected:
  Game& game;
};

inline CoopHooks& coop_hooks(Game& game) { return game.service<CoopHooks>(); }

}  // namespace corvaleth
