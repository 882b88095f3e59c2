#include "net/matchmaking/punch/punch_client.h"

#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/punch/messages.h"
#include "runtime/game.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr std::size_t kMostGuesses = 160;

}  // namespace

const PunchSetup& obj_punch_client::setup() const { return game().service<PunchSetup>(); }

PunchLog obj_punch_client::log() const { return {setup(), fmt::format("CLIENT {}", number_of(id()))}; }

void obj_punch_client::create() { log().info("Starting..."); }

void obj_punch_client::start(Socket game_socket, const Endpoint& host, bool direct) {
  udp_socket = game_socket;
  server = host;
  directconnect = direct;
  if (direct) {
    log().info("We are not holepunching on request.");
    return;
  }
  log().info("Setting up hole punch.");
  setup().network().send_udp(udp_socket, setup().master, ByteWriter().text(kConnectPing).bytes());
  log().info("Requesting connection Data - Sent UDP Packet");
  const std::string request = fmt::format("{}{}\n", kConnectRequest, host.ip);
  if (!master.emplace(setup()).open(ByteWriter().text(request).bytes())) fall_back_to_direct();
}

void obj_punch_client::fall_back_to_direct() {
  if (directconnect) return;
  log().warning("Requesting connection Data - Master Server Connection failed. Fallback to direct connect.");
  directconnect = true;
}

bool obj_punch_client::nxpt_clientPunch() {
  if (connected || !directconnect) return true;
  log().info("Connecting with server " + peer_key(server));
  timeout += setup().nxpt_get_count();
  nxpt_punchstate();

  if (punch_stage == Stage::relay) {
    log().error("Could not connect to server!");
    return false;
  }
  // The others last one step each.
  if (punch_stage != Stage::provided_port || greater(timeout, setup().nxpt_connection_timeouts)) {
    punch_stage = static_cast<Stage>(static_cast<int>(punch_stage) + 1);
  }
  return true;
}

void obj_punch_client::nxpt_punchstate() {
  switch (punch_stage) {
    case Stage::reported_port: break;
    case Stage::sequence_port:
      server.port = punch_stage_external_server_port + 1;
      log().warning(fmt::format("No response. Try connect using sequence server port: {}", server.port));
      break;
    case Stage::predicted_ports: probe_predicted_ports(); return;
    case Stage::provided_port:
      if (const int provided = connection_handler(game()).ConnectToServerPort; provided > 0)
        server.port = provided;
      log().warning(fmt::format("Try use provided port: {}", server.port));
      break;
    case Stage::relay:
      if (Nexo* nexo = nexo_object(game())) nexo->relay().nxre_ClientStart();
      log().warning("Try use Relay!");
      break;
  }
  probe(server.port);
}

void obj_punch_client::probe(int port) const {
  send_punch_code(setup().network(), udp_socket, {server.ip, port}, PUNCH_PROBE);
}

void obj_punch_client::probe_predicted_ports() const {
  const std::vector<int> ports = predicted_ports(remembered, random());
  const std::size_t tried = std::min(ports.size(), kMostGuesses);
  for (const int port : std::span(ports).first(tried)) probe(port);
  const double share =
      ports.empty() ? 0 : 100 * static_cast<double>(tried) / static_cast<double>(ports.size());
  log().warning(
      fmt::format("No response. Try connect using predict server port: {}% tested", number_text(share)));
}

bool obj_punch_client::nxpt_clientNetworking(const NetworkEvent& event) {
  const MasterStream::News news = master ? master->take(event) : MasterStream::News::none;
  if (news == MasterStream::News::sent) {
    log().info("Requesting connection Data - Connected via TCP");
    log().info("Requesting connection Data - Sent TCP Packet");
  }
  if (news == MasterStream::News::failed || news == MasterStream::News::ended) fall_back_to_direct();

  const bool datagram = event.socket == udp_socket;
  const bool from_master = event.from == setup().master;
  if (news == MasterStream::News::data || (datagram && from_master)) {
    take_from_master(event.data);
  } else if (datagram && event.from.ip == server.ip) {
    take_from_host(event);
  }
  return from_master;
}

void obj_punch_client::take_from_master(ByteView block) {
  if (connected) return;
  for (const MasterMessage& message : read_master_messages(block, log())) {
    if (message.code == PUNCH_MASTER_NOSERVER) {
      log().info("Remote server not connected to master server, try a direct connect.");
      directconnect = true;
      continue;
    }
    log().plain(fmt::format("Buffer size (2):{} Buffer tell:{}", block.size(), message.body_at));
    log().info("Server found!");
    server.ip = message.peer.ip;
    if (message.peer.port == 0) continue;
    server.port = punch_stage_external_server_port = message.peer.port;
    remembered = remember_port(game().platform().saves, game().platform().log, server.ip, server.port);
    punch_stage = Stage::reported_port;
    directconnect = true;
  }
}

void obj_punch_client::take_from_host(const NetworkEvent& event) {
  ByteReader fields(event.data);
  const std::int8_t code = fields.s8();
  if (!connected) log().info("Got message from server");
  if (!connected && code == PUNCH_CONNECTED) {
    log().info("CONNECTED TO SERVER!");
    master.reset();
    connected = true;
    // The stages have moved on since the probe that got through.
    server.port = event.from.port;
  } else if (connected && code == PUNCH_DATA) {
    ServerData data;
    for (std::string& text : data) text = fields.text();
    if (!fields.ok()) return;
    nxpt_tmp_data = std::move(data);
    log().info("Got data from server. Check (data1): " + nxpt_tmp_data.front());
  }
}

void obj_punch_client::nxpt_clientReadData() const {
  if (!connected) {
    log().warning("ClientReadData failed: Client was not connected!");
    return;
  }
  log().info("ClientReadData. Asking for Server data");
  send_punch_code(setup().network(), udp_socket, server, PUNCH_DATA_REQUEST);
}

}  // namespace corvaleth
