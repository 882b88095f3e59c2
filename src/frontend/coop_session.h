#pragma once

#include <string>

#include "runtime/ids.h"

namespace corvaleth {

// What the front end knows of co-op, as a service. Unless co-op provides it, the player is alone.
class CoopSession {
 public:
  enum class Role { alone, host, guest };

  virtual ~CoopSession() = default;

  virtual Role role() const { return Role::alone; }
  virtual std::string friend_code() const { return {}; }

  // A host or a guest chose the pause menu's exit row in that room. The menu fades to rm_coop, which is to
  // open with the disconnect screen.
  virtual void on_exit_chosen(RoomId /*room_left*/) {}
};

}  // namespace corvaleth
