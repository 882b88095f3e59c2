#include "net/matchmaking/punch/hole_puncher.h"

#include "net/matchmaking/online/port_mapper.h"
#include "net/matchmaking/punch/server_list_download.h"
#include "runtime/game.h"

namespace corvaleth {

HolePuncher::HolePuncher(Game& game)
    : game(game), setup(game.service<PunchSetup>()), server_log(setup, "SERVER") {}

void HolePuncher::nxpt_config(const NexoSettings& settings, Logging logging) {
  setup.master = {settings.nxpt_master_ip, settings.nxpt_master_port};
  setup.nxpt_server_reconnect = settings.nxpt_rctintv;
  setup.nxpt_connection_timeouts = settings.global_timeout;
  setup.nxpt_deltatime = settings.use_delta_time;
  setup.nxpt_upnp = settings.upnp_enabled;
  setup.logging = logging;
  host.reset();
  game.service<ServerListDownload>().forget();
  PunchLog(setup, "MAIN").info("Started.");
}

bool HolePuncher::nxpt_createServer(Socket socket, int port) {
  server_log.info("Starting...");
  if (socket == Socket::none) {
    server_log.info("Could not start Server!");
    return false;
  }
  host.emplace(setup, socket);
  if (setup.nxpt_upnp) {
    auto* mapper = game.world().first<obj_upnp>();
    (mapper ? *mapper : game.world().spawn<obj_upnp>(0, 0)).map_port(port);
  }
  server_log.info("Started!");
  return true;
}

PunchHost* HolePuncher::started_host() {
  if (!host) server_log.warning("Server was not started.");
  return host ? &*host : nullptr;
}

void HolePuncher::nxpt_serverSetData(int slot, std::string_view text) {
  if (PunchHost* started = started_host()) started->set_data(slot, text);
}

void HolePuncher::nxpt_serverCommitData() {
  if (PunchHost* started = started_host()) started->commit_data();
}

void HolePuncher::nxpt_serverPunch() {
  if (PunchHost* started = started_host()) started->step();
}

bool HolePuncher::nxpt_serverNetworking(const NetworkEvent& event) {
  PunchHost* started = started_host();
  return started && started->receive(event);
}

void HolePuncher::nxpt_stopServer() {
  server_log.info("Stopping server...");
  server_log.info(host ? "Server stopped" : "Server was not started.");
  host.reset();
}

void HolePuncher::nxpt_playerlist_remove(std::string_view key) {
  if (host) host->forget(key);
}

bool HolePuncher::nxpt_createClient(Socket socket, const Endpoint& server) {
  client = &game.world().spawn<obj_punch_client>(0, 0);
  if (socket == Socket::none) {
    client->log().error("Could not start Client!");
    return false;
  }
  client->start(socket, server);
  client->log().info("Started");
  return true;
}

bool HolePuncher::nxpt_clientNetworking(const NetworkEvent& event) {
  return client && client->nxpt_clientNetworking(event);
}

void HolePuncher::nxpt_stopClient() {
  if (!client) return;
  client->log().info("Stopping client...");
  game.service<ServerListDownload>().forget();
  client->log().info("Client stopped...");
  client->destroy();
}

}  // namespace corvaleth
