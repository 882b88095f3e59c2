/*
 * Runs a send timer and a receive timer for each connection and reports those that fall silent.
 * tick() counts the timers down and sends PINGs, while hear() handles the PINGs and replies that
 * arrive. A client has one watch on its host; the host has one per player, made on first use and
 * kept until forget() or clear(). The host sends its measured round trips to the clients, which
 * answer nexo_getPlayerPing() from the table last received.
 */
#include "net/engine/keep_alive.h"

#include <algorithm>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr int kHighestPing = 65000;

bool is_keep_alive(MessageCode code) { return code == MessageCode::PING || code == MessageCode::PING_REPLY; }

}  // namespace

KeepAlive::Watch KeepAlive::new_watch() const {
  return {.send_timer = session.settings.global_timeout / 2,
          .receive_timer = session.settings.global_timeout};
}

// Both the pause between two bursts of PINGs and the longest burst.
double KeepAlive::ping_pause() const { return session.settings.global_timeout / 4; }

KeepAlive::Watch& KeepAlive::watch_of(const Peer& peer) {
  return player_watches.try_emplace(peer.key, new_watch()).first->second;
}

// With a time-out of 20, a new watch stays quiet for 10, then sends a PING in each step for about
// 5 and pauses for 5, in turn, until a reply comes. The other end is given up when no PING of its
// own has arrived for 20.
bool KeepAlive::tick(Watch& watch, const Endpoint& address) {
  if (less(watch.send_timer, 0)) {
    session.send_code(address, MessageCode::PING);
    // Only the first PING of a wait is timed, so lost ones lengthen the measured round trip.
    if (!watch.timed_since) watch.timed_since = session.milliseconds();
  }
  if (less(watch.send_timer, -ping_pause())) watch.send_timer = ping_pause();
  if (less(watch.receive_timer, 0)) return false;
  watch.send_timer -= session.nexo_get_count();
  watch.receive_timer -= session.nexo_get_count();
  return true;
}

void KeepAlive::hear(Watch& watch, MessageCode code, const Endpoint& address) {
  if (code == MessageCode::PING) {
    // Only a PING renews this timer; a reply just quiets this side's own PINGs.
    watch.receive_timer = session.settings.global_timeout;
    session.send_code(address, MessageCode::PING_REPLY);
    return;
  }
  // A reply counts only while a PING waits for it: one that nobody asked for would keep this side from
  // asking, and so from being heard, until the other side gives it up.
  if (!watch.timed_since) return;
  watch.send_timer = ping_pause();
  watch.round_trip = session.milliseconds() - *watch.timed_since;
  watch.timed_since.reset();
}

bool KeepAlive::nexo_clientCheckConnection() {
  if (tick(server_watch, session.server())) return true;
  session.nexo_debugger("nexo_clientCheckConnection", LogLevel::error,
                        "CLIENT: PING FAILED! Closing client!");
  return false;
}

void KeepAlive::nexo_clientCheckConnectionNetworking(const Message& datagram) {
  if (session.isConnected && is_keep_alive(datagram.code()) && session.is_from_peer(datagram.from)) {
    hear(server_watch, datagram.code(), session.server());
  }
}

void KeepAlive::take_ping_values(const Message& message) {
  ByteReader fields = message.fields();
  std::map<int, int> pings;
  while (!fields.at_end()) {
    const int number = fields.u16();
    pings[number] = fields.u16();
  }
  // Replaced as a whole and only after a complete read, so players who have left drop out and a
  // cut message leaves the old table.
  if (fields.ok()) clientPingTimes = std::move(pings);
}

std::optional<std::string> KeepAlive::nexo_serverCheckConnections() {
  for (const Peer& peer : session.playermap) {
    if (peer.is_host() || tick(watch_of(peer), peer.address)) continue;
    session.nexo_debugger("nexo_serverCheckConnections", LogLevel::warning,
                          "SERVER: PING FAILED! Disconnecting {}!", peer.key);
    // Players after this one are not ticked in this step. The expired watch stays, so the same key
    // can come back until the caller has it forgotten.
    return peer.key;
  }
  return std::nullopt;
}

void KeepAlive::nexo_serverCheckConnectionsNetworking(const Message& datagram) {
  if (!is_keep_alive(datagram.code())) return;
  if (const Peer* peer = session.peer_at(datagram.from))
    hear(watch_of(*peer), datagram.code(), peer->address);
}

void KeepAlive::nexo_sendPingValuesToClient() {
  serverSendPingTimesToClients -= session.nexo_get_count();
  if (at_least(serverSendPingTimesToClients, 0)) return;
  serverSendPingTimesToClients = session.settings.ping_values_interval;

  ByteWriter& values = session.compose(MessageCode::SERVER_PINGVALUES);
  for (const std::string& hash : session.playerlist) {
    values.u16(static_cast<std::uint16_t>(nexo_getPlayerNumber(hash)));
    // Clamped because the field holds 16 bits: 70000 would wrap to 4464, but goes out as 65000.
    values.u16(static_cast<std::uint16_t>(std::clamp(round_int(nexo_getPlayerPing(hash)), 0, kHighestPing)));
  }
  session.send_plain(values.bytes());
}

double KeepAlive::nexo_getPlayerPing(std::string_view player_hash) const {
  if (!session.isServer) {
    const auto found = clientPingTimes.find(nexo_getPlayerNumber(player_hash));
    return found == clientPingTimes.end() ? 0 : found->second;
  }
  const Peer* peer = session.peer_with_hash(player_hash);
  const auto found = peer ? player_watches.find(peer->key) : player_watches.end();
  return found == player_watches.end() ? 0 : round_int(found->second.round_trip);
}

}  // namespace corvaleth
