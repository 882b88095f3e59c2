#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

// The small objects that attend a search or a connection.

namespace corvaleth {

class Nexo;

// The engine, which is created if there is none.
Nexo& ensure_engine(Game& game);

// Hands the hosts' announcements to the engine's search.
class obj_connection_handler_lan_searcher final : public Instance {
 public:
  void network_event(NetworkEvent& event) override;
};

// Hands the hole-punch master's answer to the list download.
class obj_connection_handler_online_searcher final : public Instance {
 public:
  void network_event(NetworkEvent& event) override;
};

// Closes a client whose engine has stopped.
class nexo_obj_network_control final : public Instance {
 public:
  void step() override;
};

// Notes that a joiner has reported in, until the host starts the game. It also holds whose input the host
// reads.
class obj_killSwitch_client final : public Instance {
 public:
  bool activated = false;
  std::string Get_Input_From;  // the role whose keys the host reads from its own keyboard
};

// A screen to wait on while the engine connects.
class obj_waitForClient final : public Instance {
 public:
  void step() override;
  void key_pressed(Key key) override;
  void draw(Canvas& canvas) override;
};

}  // namespace corvaleth
