#pragma once

#include "catalog/objects.h"
#include "net/coop/room/room_control.h"
#include "net/coop/world/room_contents.h"

namespace corvaleth {

// This peer's standing in the room that it is in. The first to ask the host owns a room, until he leaves it
// or loses his hero; whoever then sees no owner asks in his turn. The local main avatar holds it and shows
// the others its flag.
class RoomClaim {
 public:
  explicit RoomClaim(obj_MultiplayerPlayer& avatar);

  RoomControl control;

  bool owns_room() const;

  void step(bool has_hero);
  // A restart counts as a new room.
  void room_start() { in_new_room = true; }
  void room_end() { control.scr_Multiplayer_Destroy_Control(); }

  void take_answer(const EnviromentAnswer& answer);
  // Sends the flag to the room now.
  void publish();

 private:
  void set_flag(bool owner);
  void ask_for_room();
  void stand_down(bool held_room);
  void scr_Multiplayer_ON_IN_NEW_ROOM() const;
  void keep_others_informed();

  obj_MultiplayerPlayer& avatar;
  Game& game;
  bool in_new_room = false;
  bool LoadedAsPlayer = false;          // the hero has been seen in this room
  bool ForceRequestEnviroment = false;  // it is to ask even while another shows the flag
  int LastPlayerNumber = 0;             // the avatars in the room when the flag was last sent
};

// Null outside a co-op game.
RoomClaim* room_claim(Game& game);

// True on a room's owner for what lies far out of every player's sight.
bool scr_Multiplayer_PAUSE_OBJECT(const Instance& instance);

}  // namespace corvaleth
