#pragma once

#include <string>
#include <vector>

#include "catalog/objects.h"
#include "net/engine/net_value.h"
#include "net/engine/rpc/remote_script.h"
#include "net/matchmaking/card_data.h"
#include "runtime/instance.h"

namespace corvaleth {

// Sends one remote call in its first Step, with the fields that its creator has set, and ends.
class OneShotCall : public Instance {
 protected:
  // Sends nothing if the recipient is not known.
  void send_and_end(RemoteScript script, const std::string& recipient, std::vector<NetValue> arguments);
};

// The host sends its joiner to a room.
class obj_mp_make_p2_go_to_battle_room final : public OneShotCall {
 public:
  void step() override;

  RoomId room_to_go_to = RoomId::none;
};

// A joiner sends the host its cards.
class obj_connection_handler_send_p2_info final : public OneShotCall {
 public:
  void step() override;

  CardData cards;
};

// What a home host is to publish as its own.
struct HomeHostInfo {
  std::string servername;
  std::string description;
  std::string server_password;
  std::string totalconnections;
  std::string server_info;
};

// The player who hosts on a home host hands it the server data.
class obj_connection_handler_send_to_homehost final : public OneShotCall {
 public:
  void step() override;

  HomeHostInfo info;
};

// On the home host.
void scr_Connection_Handler_Set_HomeHost_Info(Game& game, const HomeHostInfo& info);

}  // namespace corvaleth
