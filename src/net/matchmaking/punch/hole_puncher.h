#pragma once

#include <optional>

#include "net/matchmaking/punch/punch_client.h"
#include "net/matchmaking/punch/punch_host.h"

namespace corvaleth {

// Hole punching as the engine sees it: a PunchHost while it hosts, an obj_punch_client while it joins.
class HolePuncher final : public HolePunch {
 public:
  explicit HolePuncher(Game& game);

  void nxpt_config(const NexoSettings& settings, Logging logging) override;

  bool nxpt_createServer(Socket socket, int port) override;
  void nxpt_serverSetData(int slot, std::string_view text) override;
  void nxpt_serverCommitData() override;
  void nxpt_serverPunch() override;
  bool nxpt_serverNetworking(const NetworkEvent& event) override;
  void nxpt_stopServer() override;
  bool nxpt_playerlist_has(std::string_view key) const override { return host && host->has_punched(key); }
  void nxpt_playerlist_remove(std::string_view key) override;

  bool nxpt_createClient(Socket socket, const Endpoint& server) override;
  bool nxpt_clientPunch() override { return client && client->nxpt_clientPunch(); }
  bool nxpt_clientIsConnected() const override { return client && client->connected; }
  int nxpt_clientGetServerPort() const override { return client ? client->server.port : -1; }
  bool nxpt_clientNetworking(const NetworkEvent& event) override;
  void nxpt_stopClient() override;

 private:
  // Null, with a warning, unless it hosts.
  PunchHost* started_host();

  Game& game;
  PunchSetup& setup;
  PunchLog server_log;
  std::optional<PunchHost> host;
  Ref<obj_punch_client> client;
};

}  // namespace corvaleth
