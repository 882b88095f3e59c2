#pragma once

#include <string>
#include <vector>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The settings of co-op play. Without server addresses only the local network works; "network.ini" beside
// the save may give them, and another port. Addresses are numeric IPv4, since senders are compared as text.
struct Engine_Settings {
  double GameEnviromentReset = 10;  // seconds until a room that nobody holds is restocked
  double GameSaveWorldEvery = 60;   // seconds
  std::string GameName = "Velthorncaster_100";
  int GameMaxConnections = 32;  // the host counted
  bool GameDebugMessages = true;
  int GameGhostMoves = 9;                // the length of the platforms' delay line
  bool GameSetBestPlatformSpeed = true;  // moving blocks and platforms keep to a pixel a step

  // Each address has the port of the same index. An empty first address turns the service off.
  std::vector<std::string> NxonMasterServer_IPs{""};
  std::vector<int> NxonMasterServer_Ports{6530};
  std::vector<std::string> NxreRelayServer_IPs{""};
  std::vector<int> NxreRelayServer_Ports{6520};

  std::string GameMasterServer;  // the hole-punch master
  int GamePort = 6510;
};

// Holds the settings for the whole run.
class obj_engine_settings final : public Instance, public Engine_Settings {
 public:
  void create() override;
};

// The one record, which is created if the game has none yet.
obj_engine_settings& engine_settings(Game& game);

// Stands in the first room and creates what co-op needs from the start.
class obj_Multiplayer_Init final : public Instance {
 public:
  void create() override;
};

}  // namespace corvaleth
