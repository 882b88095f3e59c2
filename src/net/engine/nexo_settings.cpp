/*
 * Fills the engine's settings from the game's record, where a service counts as enabled once an
 * address is given for it.
 */
#include "net/engine/nexo_settings.h"

#include <vector>

#include "core/settings/engine_settings.h"

namespace corvaleth {
namespace {

bool names_a_server(const std::vector<std::string>& addresses) {
  return !addresses.empty() && !addresses.front().empty();
}

}  // namespace

NexoSettings nexo_config(Game& game) {
  const Engine_Settings& record = engine_settings(game);
  NexoSettings settings;
  settings.gamename = record.GameName;
  settings.nxon_enabled = names_a_server(record.NxonMasterServer_IPs);
  settings.nxre_enabled = names_a_server(record.NxreRelayServer_IPs);
  // A master server takes precedence: with both configured, punching stays off.
  settings.use_nxpt = !record.GameMasterServer.empty() && !settings.nxon_enabled;
  settings.nxpt_master_ip = record.GameMasterServer;
  return settings;
}

}  // namespace corvaleth
