#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/coop/room/controlled.h"

namespace corvaleth {

// The recorders of a room's foes, items and moving platforms. The room's owner records them all in each step,
// and the others replay that.
class RoomControl {
 public:
  explicit RoomControl(Game& game) : game(game) {}

  // Each sets the whole room up afresh, from where everything stands.
  void scr_Multiplayer_Init_Control() { set_up(Role::controller); }
  void scr_Multiplayer_Init_Control_Receiver();
  void scr_Multiplayer_Destroy_Control();

  // For an object that appears or ends while the room is set up.
  void take_in(SharedObject& object);
  void let_go(const SharedObject& object) { objects.erase(Controlled::network_number_of(object)); }

  void scr_Multiplayer_Step_Control(SyncedRecorder& carrier);
  // Everything sends its next frame, even what rests.
  void scr_Multiplayer_Force_Sync();
  // False unless the batch's object is replayed here.
  bool receive(const CarriedBatch& carried);

 private:
  enum class Role : std::uint8_t { controller, receiver };

  void set_up(Role new_role);
  bool add(SharedObject& object);
  std::string_view role_name() const { return role == Role::controller ? "Controler" : "Receiver"; }

  Game& game;
  std::optional<Role> role;
  std::map<std::string, std::unique_ptr<Controlled>> objects;  // by network number
};

}  // namespace corvaleth
