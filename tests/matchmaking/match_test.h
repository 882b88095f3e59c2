#pragma once

#include <gtest/gtest.h>

#include <string>

#include "catalog/rooms.h"
#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"
#include "support/party.h"

namespace corvaleth {

constexpr int seconds(double count) { return static_cast<int>(count * kStepsPerSecond); }

inline obj_connection_handler& handler(Driver& player) { return connection_handler(player.game()); }

// Boots a game with that "network.ini", and leaves it in a bare room that stands in for the co-op screens.
inline Driver& sit_down(Driver& player, const std::string& network_ini = "") {
  player.machine().saves().write("network.ini", network_ini);
  player.game().replace_room(rm_coop, "size 352 224");
  player.enter(rm_coop);
  player.machine().services.calls.clear();
  return player;
}

inline void host(Driver& player, const std::string& code = "012345") {
  MP_unique_id(player.game()) = code;
  handler(player).ConnectHost = true;
}

inline void join(Driver& player, const std::string& code = "012345") {
  MP_unique_id(player.game()) = code;
  handler(player).ConnectJoin = true;
}

// Games on one simulated network, which find each other through the connection handler.
class MatchTest : public testing::Test {
 protected:
  Driver& add_player(const std::string& network_ini = "") { return sit_down(party.add(), network_ini); }

  // Waits until that player is in, and the records have gone round.
  [[nodiscard]] bool gets_in(Driver& player, double within_seconds = 8) {
    const bool connected =
        party.step_until([&] { return handler(player).Connected; }, seconds(within_seconds));
    party.step(10);
    return connected;
  }

  // A host and its guests, who are party[0] onwards.
  void gather(int players) {
    host(add_player());
    for (int joined = 1; joined < players; ++joined) {
      Driver& guest = add_player();
      join(guest);
      ASSERT_TRUE(gets_in(guest));
    }
  }

  Party party;
};

}  // namespace corvaleth
