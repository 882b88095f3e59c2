#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "net/engine/session.h"

namespace corvaleth {

// Watches the other end of a connection, which stays up only while its PINGs keep coming. It also measures
// the round trip, and a host publishes those of all its players.
class KeepAlive {
 public:
  explicit KeepAlive(Session& session) : session(session) {}

  // Round trips in milliseconds; 0 when unknown.
  double nexo_getPlayerPing(std::string_view player_hash) const;
  double nexo_myPing() const { return server_watch.round_trip; }

  // ---- On a client.

  void start_client() { server_watch = new_watch(); }
  // One step; false when the host has been silent for too long.
  bool nexo_clientCheckConnection();
  void nexo_clientCheckConnectionNetworking(const Message& datagram);
  void take_ping_values(const Message& message);

  // ---- On the host.

  // One step. It ends at the first player who has been silent for too long, and answers that peer key.
  std::optional<std::string> nexo_serverCheckConnections();
  void nexo_serverCheckConnectionsNetworking(const Message& datagram);
  void nexo_sendPingValuesToClient();
  void forget(const std::string& key) { player_watches.erase(key); }
  void clear() { player_watches.clear(); }

 private:
  struct Watch {
    double send_timer = 0;              // below 0, a PING leaves in every step until one is answered
    double receive_timer = 0;           // below 0, the other end is gone
    std::optional<double> timed_since;  // when the first unanswered PING left, in ms; empty while none waits
    double round_trip = 0;
  };

  Watch new_watch() const;
  double ping_pause() const;
  Watch& watch_of(const Peer& peer);
  bool tick(Watch& watch, const Endpoint& address);
  void hear(Watch& watch, MessageCode code, const Endpoint& address);

  Session& session;
  Watch server_watch;
  std::map<int, int> clientPingTimes;  // by player number
  std::map<std::string, Watch> player_watches;
  double serverSendPingTimesToClients = 0;
};

}  // namespace corvaleth
