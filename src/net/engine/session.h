#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/identity.h"
#include "net/engine/nexo_settings.h"
#include "net/engine/online_services.h"
#include "net/engine/protocol.h"

namespace corvaleth {

class Game;

// A player as the host knows it. The host has an entry for itself.
struct Peer {
  std::string key;
  Endpoint address;
  std::string hash;
  std::optional<int> room;  // unknown until the player first names it

  bool is_host() const { return key == kHostKey; }
};

// Whom a host sends to: every other player, or some of them. What a client sends always goes to the host.
struct Audience {
  std::string_view except_key;
  std::optional<int> room;

  bool includes(const Peer& peer) const {
    return !peer.is_host() && peer.key != except_key && (!room || peer.room == room);
  }
};

// What all parts of the engine share: the settings, the log, the socket and who is at its other end.
class Session {
 public:
  Session(Game& game, NexoSettings settings) : game(game), settings(std::move(settings)) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Game& game;
  NexoSettings settings;

  bool started = false;
  bool isServer = false;
  bool isConnected = false;    // a host is from its start; a client once the host has answered
  bool clientStopped = false;  // it has been stopped, in either role, and is due a new set-up

  Socket socketOrServer = Socket::none;
  int port = -1;  // the one that a host has bound
  std::string server_ip;
  int server_port = 0;

  std::string playerhash;               // "" on a client until the host has greeted it
  std::vector<std::string> playerlist;  // the hashes of the players that this side has heard of
  std::vector<Peer> playermap;          // on the host only

  // ---- Players. A Peer pointer is good until somebody joins or leaves.

  Endpoint server() const { return {server_ip, server_port}; }
  Peer* peer_at(const Endpoint& address);
  Peer* peer_with_key(std::string_view key);
  Peer* peer_with_hash(std::string_view hash);
  // Whether a datagram comes from the other end of the connection: on the host from an admitted player, on a
  // client from the address and port that accepted it. Another port of that address may be anybody behind the
  // same router; a relay hands on the host's datagrams as if from there.
  bool is_from_peer(const Endpoint& from);
  // Lists the player unless it is listed. False when the list is full.
  bool learn_of_player(const std::string& hash);
  // The number of the room that this side is in.
  int current_room() const;

  // ---- Sending.

  // Starts a message in the working buffer, which holds it until the next one is started.
  ByteWriter& compose(MessageCode code) { return buffer.rewind().s8(static_cast<std::int8_t>(code)); }
  // The send hook: a datagram leaves directly or, with a trailer, by way of the relay.
  void nxre_network_send_udp(const Endpoint& to, ByteView datagram);
  void send_code(const Endpoint& to, MessageCode code) { nxre_network_send_udp(to, compose(code).bytes()); }
  void send_plain(ByteView datagram, const Audience& audience = {});
  // The longest message that still fits a datagram when it is sent reliably.
  std::size_t largest_message() const;

  // ---- Time and log.

  // What this step takes from each of the engine's timers.
  double nexo_get_count() const;
  double milliseconds() const;

  template <class... Arguments>
  void nexo_debugger(std::string_view script, LogLevel level, fmt::format_string<Arguments...> text,
                     Arguments&&... arguments) const {
    if (logs(level)) write_log(script, level, fmt::format(text, std::forward<Arguments>(arguments)...));
  }
  // A line that comes again and again, as each datagram of a flood may write it, is written once. How often
  // it came again follows when another line comes, or here once it has waited for a while or without waiting.
  void write_repeats(bool without_waiting = false) const;
  static constexpr double kRepeatsWaitMilliseconds = 5000;

  // ---- The machine and the services of internet play; one that is missing does nothing.

  Network& network() const;
  RelayClient& relay();
  MasterClient& master();
  PortMapper& port_mapper();
  HolePunch& punch() const;

 private:
  bool logs(LogLevel level) const;
  void write_log(std::string_view script, LogLevel level, std::string_view text) const;
  void write_line(std::string_view script, LogLevel level, std::string_view text) const;
  void send_as_host(const Endpoint& to, ByteView datagram);
  void send_as_client(const Endpoint& to, ByteView datagram);

  // The last line written, and how often it has come again since.
  struct WrittenLine {
    std::string script;
    LogLevel level = LogLevel::none;
    std::string text;
    int repeats = 0;
    double since = 0;  // milliseconds
  };
  mutable WrittenLine last_line;  // the log is written from queries too

  ByteWriter buffer;
  ByteWriter wrapped;  // a datagram with its relay trailer
  RelayClient no_relay;
  MasterClient no_master;
  PortMapper no_port_mapper;
};

// Writes to the debug output, whatever the log level.
void nexo_error_message_handler(Game& game, std::string_view text);

}  // namespace corvaleth
