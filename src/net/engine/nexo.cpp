/*
 * Starts, steps and ends a hosted or joined game. Both starts first end what was running, then
 * open the UDP socket and bring up the configured services; when one of them fails, the matching
 * stop clears what was half set up. While `started` is set, nexo_step drives the host or the
 * client side. The endings meet in nexo_shutdown, which closes the socket and empties the shared
 * state. A client passes through two stages, connected and then greeted, and its playerhash stays
 * empty until the second.
 */
#include "net/engine/nexo.h"

#include <utility>

#include "catalog/objects.h"
#include "net/engine/offline_mode.h"
#include "platform/network_limits.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

void create_if_missing(Game& game, TypeId type) {
  if (!game.world().exists(type)) game.world().spawn(type, 0, 0);
}

}  // namespace

bool Nexo::nexo_serverStart(int wanted_port, int most_players) {
  constexpr std::string_view kScript = "nexo_serverStart";
  stop_if_started();
  nexo_handle_offline_mode(*this, OfflineOccasion::server_start);
  admission.maxConnectingClients = most_players;
  nexo_debugger(kScript, LogLevel::debug, "STARTING SERVER");

  open_server(wanted_port);
  if (socketOrServer == Socket::none) {
    nexo_debugger(kScript, LogLevel::error, "Could not start Server! No port is free from {}", wanted_port);
    nexo_serverStop();
    return false;
  }
  if (!start_host_services()) {
    nexo_serverStop();
    return false;
  }

  // The host enters itself as the first peer and player, under kHostKey in place of an address.
  // Having its hash at once, it needs no greeting.
  playerhash = fmt::format("{}-{}", nexo_hash(game), kHostNumber);
  playermap = {{.key = std::string(kHostKey), .hash = playerhash, .room = current_room()}};
  playerlist = {playerhash};
  lan.announce_at_next_step();
  started = isServer = isConnected = true;
  clientStopped = false;
  nexo_debugger(kScript, LogLevel::info, "SERVER STARTED");
  return true;
}

// Leaves the outcome in socketOrServer and the last port tried in `port`. If 7000 and 7001 are
// taken, a search from 7000 ends with 7002; one that starts at kHighestPort tries nothing.
void Nexo::open_server(int wanted_port) {
  port = wanted_port;
  if (!is_port(port)) return;
  if (settings.server_create_mode == ServerCreateMode::one_attempt) {
    socketOrServer = network().open_udp(port, PortUse::exclusive);
    return;
  }
  // The highest port is of no use: announcements go to the one above.
  for (; port < kHighestPort; ++port) {
    socketOrServer = network().open_udp(port, PortUse::exclusive);
    if (socketOrServer != Socket::none) return;
  }
}

// Needs the open socket and the final port, which the services are given. Only a punch server that
// does not start makes this false; the host goes on whatever becomes of the port mapping, the
// master server or the relay.
bool Nexo::start_host_services() {
  // Hole punching opens the router by itself.
  if (settings.upnp_enabled && !settings.use_nxpt) {
    create_if_missing(game, type::obj_upnp);
    port_mapper().map_port(port);
  }
  if (settings.nxon_enabled) {
    master().borrow_socket(socketOrServer);
    master().nxon_ServerStart();
  }
  if (settings.use_nxpt) {
    nexo_debugger("nexo_serverStart", LogLevel::debug, "LOADING Kelvo PUNCH");
    if (!punch().nxpt_createServer(socketOrServer, port)) {
      nexo_debugger(
          "nexo_serverStart", LogLevel::error,
          "Could not start Kelvo PUNCH server instance! Check nxpt log, increase log level if neccesary.");
      return false;
    }
    punch().nxpt_serverSetData(server_data::kGameName, settings.gamename);
  }
  if (settings.nxre_enabled) {
    create_if_missing(game, type::obj_nxre);
    relay().nxre_ServerStart();
  }
  return true;
}

bool Nexo::nexo_clientStart(const std::string& address, int host_port) {
  constexpr std::string_view kScript = "nexo_clientStart";
  // Senders are compared as text, so a name has to become its address.
  const std::string host_ip = network().resolve(address).value_or(address);
  stop_if_started();
  nexo_debugger(kScript, LogLevel::debug, "STARTING CLIENT");
  // Port 0 leaves the choice of a free port to the system.
  socketOrServer = network().open_udp(0, PortUse::exclusive);
  if (socketOrServer == Socket::none) {
    nexo_debugger(kScript, LogLevel::debug, "Could not start Client! No socket is to be had");
    nexo_clientStop();
    return false;
  }
  master().borrow_socket(socketOrServer);
  // Stored only after stop_if_started, since nexo_shutdown clears both fields.
  server_ip = host_ip;
  server_port = host_port;
  connector.start();

  if (settings.use_nxpt) {
    nexo_debugger(kScript, LogLevel::debug, "LOADING NXPT");
    if (!punch().nxpt_createClient(socketOrServer, server())) {
      nexo_debugger(kScript, LogLevel::error,
                    "Could not start Kelvo PUNCH client instance! Check Kelvo PUNCH log, increase log level "
                    "if neccesary.");
      nexo_clientStop();
      return false;
    }
  }
  keep_alive.start_client();
  started = true;
  clientStopped = false;
  nexo_debugger(kScript, LogLevel::info, "CLIENT STARTED, will now connect with server {}:{}", host_ip,
                host_port);
  return true;
}

// The players are told first, because nexo_serverStop closes the socket and empties playermap.
void Nexo::nexo_serverShutdown() {
  for (const Peer& peer : playermap) {
    if (!peer.is_host()) admission.nexo_serverDisconnect(peer.hash);
  }
  nexo_serverStop();
}

void Nexo::nexo_clientDisconnect() {
  constexpr std::string_view kScript = "nexo_clientDisconnect";
  if (isServer) {
    nexo_debugger(kScript, LogLevel::warning,
                  "Tried to use client disconect function while running in server mode.");
    return;
  }
  nexo_debugger(kScript, LogLevel::info, "Disconnecting on request.");
  // Has to go out before the stop, which closes the socket and forgets the server's address.
  send_code(server(), MessageCode::CLIENT_BYE);
  nexo_clientStop();
}

bool Nexo::nexo_disconnectNow() {
  if (!isConnected) return false;
  if (isServer) {
    nexo_serverShutdown();
  } else {
    nexo_clientDisconnect();
  }
  return true;
}

void Nexo::nexo_serverStop() {
  nexo_debugger("nexo_serverStop", LogLevel::warning, "STOPPING SERVER");
  relay().nxre_ServerStop();
  nexo_shutdown();
  if (settings.use_nxpt) punch().nxpt_stopServer();
}

void Nexo::nexo_clientStop() {
  nexo_debugger("nexo_clientStop", LogLevel::warning, "STOPPING CLIENT");
  relay().nxre_ClientStop();
  nexo_shutdown();
  if (settings.use_nxpt) punch().nxpt_stopClient();
}

// A connected game is ended by nexo_disconnectNow. What is left with `started` set is a client's
// attempt, as a host sets `started` and isConnected together; it ends without a goodbye.
void Nexo::stop_if_started() {
  if (nexo_disconnectNow() || !started) return;
  master().nxon_ClientStop();
  nexo_clientStop();
}

void Nexo::close() {
  stop_if_started();
  lan.nexo_stopLANsearch();
}

// Also runs after a start that failed halfway, so each step has to bear state that was never
// filled. The flags fall first: whatever asks nexo_isStarted while the instances are being
// destroyed already hears no.
void Nexo::nexo_shutdown() {
  started = isServer = isConnected = false;
  clientStopped = true;
  // While they end, the instances can still tell whether they are local.
  replication.destroy_all();

  master().nxon_ServerStop();
  // The master server's client shares this socket, so it has to let go before the socket is
  // closed.
  master().borrow_socket(Socket::none);
  network().close(std::exchange(socketOrServer, Socket::none));
  server_ip.clear();
  server_port = 0;
  playerhash.clear();
  playerlist.clear();
  playermap.clear();

  admission.clear();
  keep_alive.clear();
  pool.clear();
  lan.drop_list();
  reliable.clear();
  chat.clear();
}

void Nexo::nexo_step() {
  if (!started) return;
  if (isServer) {
    step_as_host();
  } else {
    step_as_client();
  }
}

void Nexo::step_as_host() {
  if (settings.use_nxpt) punch().nxpt_serverPunch();
  // At most one silent peer is named per step, so two that fall silent together are kicked in
  // different steps.
  if (const auto silent = keep_alive.nexo_serverCheckConnections()) admission.nexo_serverKickClient(*silent);
  admission.nexo_serverProcessKicks();
  if (!isServer) return;  // a player's leaving ended the game
  lan.nexo_serverBroadcast();
  replication.nexo_syncInstances();
  keep_alive.nexo_sendPingValuesToClient();
}

// One branch runs per step: punching, a direct attempt, or the greeting. The greeting is repeated
// each step until take_player_news sets playerhash, so a lost datagram does no harm.
void Nexo::step_as_client() {
  if (!isConnected && settings.use_nxpt) {
    step_punch();
  } else if (!isConnected) {
    step_attempt();
  } else if (playerhash.empty()) {
    send_plain(compose(MessageCode::CLIENT_GREETINGS).u16(kProtocolVersion).text(settings.gamename).bytes());
  }

  // Asked anew, since step_punch may just have connected and either kind of attempt may just have
  // stopped the engine.
  if (!isConnected) return;
  if (keep_alive.nexo_clientCheckConnection()) {
    replication.nexo_syncInstances();
  } else {
    nexo_clientStop();
  }
}

void Nexo::step_punch() {
  if (!punch().nxpt_clientPunch()) {
    nexo_debugger("nexo_step", LogLevel::info,
                  "CLIENT: Kelvo PUNCH client is dead - connection propably failed.");
    nexo_clientStop();
    return;
  }
  isConnected = punch().nxpt_clientIsConnected();
  // The punched connection may use another port than the one first asked for, and later messages
  // go to server_port.
  if (isConnected) server_port = punch().nxpt_clientGetServerPort();
}

// While the connector returns true the attempt goes on. Once it gives up, nexo_clientStop sets
// clientStopped, which is how nexo_clientConnectionFailed comes to report the end.
void Nexo::step_attempt() {
  if (connector.nexo_clientConnect()) return;
  nexo_clientStop();
  master().nxon_Client_Clean();
  master().nxon_ClientStop();
}

bool nexo_isStarted(Game& game) {
  const Nexo* nexo = nexo_object(game);
  return nexo && nexo->started;
}

bool nexo_isServer(Game& game) {
  const Nexo* nexo = nexo_object(game);
  return nexo && (nexo->isServer || nexo->replication.is_creating_copy());
}

bool nexo_clientIsConnected(Game& game) {
  const Nexo* nexo = nexo_object(game);
  return nexo && nexo->isConnected && !nexo->playerhash.empty();
}

bool nexo_clientConnectionFailed(Game& game) {
  const Nexo* nexo = nexo_object(game);
  return !nexo || nexo->clientStopped;
}

bool nexo_isLostConnection(Game& game) {
  Nexo* nexo = nexo_object(game);
  if (!nexo) return true;
  // An idle engine is neither started nor stopped. Stopping it sets clientStopped, so later calls
  // skip this, and obj_nexo::room_start then sets up a fresh engine.
  if (!nexo->started && !nexo->clientStopped) nexo->nexo_clientDisconnect();
  return !nexo->started;
}

std::string nexo_playerhash(Game& game) {
  const Nexo* nexo = nexo_object(game);
  return nexo ? nexo->playerhash : "";
}

// The span looks into playerlist itself, so it must not be kept: a player's coming or going, or a
// stop, can leave it dangling.
std::span<const std::string> nexo_getPlayers(Game& game) {
  const Nexo* nexo = nexo_object(game);
  if (!nexo) return {};
  return nexo->playerlist;
}

void nexo_syncGroupNow(Game& game, std::initializer_list<std::string_view> names) {
  if (Nexo* nexo = nexo_object(game)) nexo->replication.nexo_syncGroupNow(names);
}

}  // namespace corvaleth
