/*
 * Carries datagrams for either role, finds players and writes the log. nxre_network_send_udp picks
 * the host's or the client's way by isServer, and each way chooses between the direct address and
 * the relay; send_plain adds the choice of players. The relay ways wrap the datagram in a second
 * buffer, so a message in the working buffer stays whole for the next recipient. A log line goes
 * through write_log, which folds repeats, to write_line, which stamps it.
 */
#include "net/engine/session.h"

#include <algorithm>
#include <chrono>

#include "catalog/objects.h"
#include "net/engine/relay_trailer.h"
#include "platform/clock.h"
#include "platform/network_limits.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

// Far more than any host admits; it bounds what a host can make a client remember.
constexpr std::size_t kMostListedPlayers = 256;

template <class Field, class Wanted>
Peer* find_peer(std::vector<Peer>& peers, Field Peer::*field, const Wanted& wanted) {
  const auto found =
      std::find_if(peers.begin(), peers.end(), [&](const Peer& peer) { return peer.*field == wanted; });
  return found == peers.end() ? nullptr : &*found;
}

// A cast from null gives null, so an absent object and one of another class both end at the idle
// service, and callers need no check.
template <class Service>
Service& first_or(Game& game, TypeId type, Service& idle) {
  auto* service = dynamic_cast<Service*>(game.world().first(type));
  return service ? *service : idle;
}

std::string_view level_name(LogLevel level) {
  switch (level) {
    case LogLevel::none: return "NONE";
    case LogLevel::debug: return "DEBUG";
    case LogLevel::traffic: return "TRAFFIC";
    case LogLevel::chat_debug: return "CHATDEBUG";
    case LogLevel::info: return "INFO";
    case LogLevel::warning: return "WARNING";
    case LogLevel::error: return "ERROR";
  }
  return "UNKNOWN";
}

}  // namespace

// The host's own entry is in playermap too. It is filtered out here, so the host's address does
// not pass for that of an admitted player.
Peer* Session::peer_at(const Endpoint& address) {
  Peer* peer = find_peer(playermap, &Peer::address, address);
  return peer && !peer->is_host() ? peer : nullptr;
}

Peer* Session::peer_with_key(std::string_view key) { return find_peer(playermap, &Peer::key, key); }

Peer* Session::peer_with_hash(std::string_view hash) { return find_peer(playermap, &Peer::hash, hash); }

bool Session::is_from_peer(const Endpoint& from) {
  return isServer ? peer_at(from) != nullptr : from == server();
}

// A listed hash gets true even when the list is full: with 256 listed, a client still accepts
// those and refuses a new one. A host is not capped here.
bool Session::learn_of_player(const std::string& hash) {
  if (std::find(playerlist.begin(), playerlist.end(), hash) != playerlist.end()) return true;
  if (!isServer && playerlist.size() >= kMostListedPlayers) return false;
  playerlist.push_back(hash);
  return true;
}

int Session::current_room() const { return number_of(game.room().id); }

void Session::nxre_network_send_udp(const Endpoint& to, ByteView datagram) {
  if (isServer) {
    send_as_host(to, datagram);
  } else {
    send_as_client(to, datagram);
  }
}

void Session::send_as_host(const Endpoint& to, ByteView datagram) {
  const std::optional<std::uint16_t> client_token = relay_token_of(to.ip);
  if (!client_token) {
    network().send_udp(socketOrServer, to, datagram);
    return;
  }
  const RelayRoute route = relay().route();
  // An address with a token is reached only through the relay, so without a relay started in the
  // host role the datagram is dropped, not sent directly.
  if (!settings.nxre_enabled || route.nxre_started_as != RelayRoute::Role::host) return;
  wrapped.rewind().raw(datagram).u16(*client_token);
  wrapped.u16(route.nxre_relay_private_token).u16(route.nxre_relay_spot_index).u8(RELAY_TO_CLIENT);
  relay().nxre_debug_message("nxre_network_send_udp: Server send message via relay");
  network().send_udp(socketOrServer, route.relay, wrapped.bytes());
}

void Session::send_as_client(const Endpoint& to, ByteView datagram) {
  const RelayRoute route = relay().route();
  // On the relay way the address asked for is ignored. Until the route is ready the datagram goes
  // directly, unless only the relay may be used; then it is dropped silently.
  if (settings.nxre_enabled && route.nxre_got_public_from_lobby &&
      route.nxre_started_as == RelayRoute::Role::client) {
    wrapped.rewind().raw(datagram);
    wrapped.u16(route.nxre_relay_private_token).u16(route.nxre_relay_spot_index).u8(RELAY_TO_HOST);
    relay().nxre_debug_message("nxre_network_send_udp: Client send message via relay");
    network().send_udp(socketOrServer, route.relay, wrapped.bytes());
  } else if (!route.nxre_only_use_relay) {
    network().send_udp(socketOrServer, to, datagram);
  }
}

void Session::send_plain(ByteView datagram, const Audience& audience) {
  if (!isServer) {
    nxre_network_send_udp(server(), datagram);
    return;
  }
  std::vector<Endpoint> direct;
  direct.reserve(playermap.size());
  for (const Peer& peer : playermap) {
    if (!audience.includes(peer)) continue;
    // Relayed players are served one by one, since each trailer carries that player's token. The
    // others can share one datagram, so they are gathered for a single call.
    if (relay_token_of(peer.address.ip)) {
      nxre_network_send_udp(peer.address, datagram);
    } else {
      direct.push_back(peer.address);
    }
  }
  network().send_udp_to_each(socketOrServer, direct, datagram);
}

std::size_t Session::largest_message() const {
  return kLargestDatagram - kSignedHeaderSize - (settings.nxre_enabled ? kLongestRelayTrailer : 0);
}

double Session::nexo_get_count() const { return settings.use_delta_time ? game.frame_seconds() : 1; }

double Session::milliseconds() const {
  const std::chrono::microseconds elapsed(game.platform().clock.microseconds());
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

bool Session::logs(LogLevel level) const {
  if (settings.debuglevel == LogLevel::none) return false;
  // Traffic is a filter of its own: with that setting the log shows traffic lines and leaves out
  // even errors.
  return settings.debuglevel == LogLevel::traffic ? level == LogLevel::traffic : level >= settings.debuglevel;
}

void Session::write_log(std::string_view script, LogLevel level, std::string_view text) const {
  // Only a line equal to the one just before it counts as a repeat, so A, B, A, B is written in
  // full. A, A, A, B in quick succession gives A, then A (repeated 2 more times), then B.
  if (script == last_line.script && level == last_line.level && text == last_line.text) {
    ++last_line.repeats;
    write_repeats();
    return;
  }
  write_repeats(true);
  last_line = {std::string(script), level, std::string(text), 0, milliseconds()};
  write_line(script, level, text);
}

// The wait runs from when the line or its count was last written. A line that comes every second
// from time 0 is written at 0 and its count of 5 at 5000 ms; then counting starts again.
void Session::write_repeats(bool without_waiting) const {
  if (last_line.repeats == 0 ||
      (!without_waiting && milliseconds() - last_line.since < kRepeatsWaitMilliseconds))
    return;
  write_line(last_line.script, last_line.level,
             fmt::format("{} (repeated {} more times)", last_line.text, last_line.repeats));
  last_line.repeats = 0;
  last_line.since = milliseconds();
}

void Session::write_line(std::string_view script, LogLevel level, std::string_view text) const {
  const Clock& clock = game.platform().clock;
  const std::chrono::seconds local(static_cast<std::int64_t>(clock.utc_seconds()) +
                                   clock.zone_offset_seconds());
  // The remainder leaves the time since local midnight: 82800 seconds UTC (23:00) plus an offset
  // of 7200 is 90000, and the remainder 3600 prints as 1:0:0, without leading zeros.
  const std::chrono::hh_mm_ss time(local % std::chrono::days(1));
  game.log(fmt::format("MULTIPLAYER ENGINE [{}|{}:{}:{}] {} - {} - {}",
                       static_cast<std::int64_t>(milliseconds()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), script, level_name(level),
                       printable(text)));
}

Network& Session::network() const { return game.platform().network; }

RelayClient& Session::relay() { return first_or(game, type::obj_nxre, no_relay); }

MasterClient& Session::master() { return first_or(game, type::obj_nxon, no_master); }

PortMapper& Session::port_mapper() { return first_or(game, type::obj_upnp, no_port_mapper); }

HolePunch& Session::punch() const { return game.service<HolePunch>(); }

void nexo_error_message_handler(Game& game, std::string_view text) { game.log(text); }

}  // namespace corvaleth
