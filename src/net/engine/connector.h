#pragma once

#include <cstdint>
#include <string>

#include "net/engine/session.h"

namespace corvaleth {

// A client's attempt to reach its host. It asks once a second, turns to the master server's punch after half
// the time-out and to the relay after three quarters; with a punch at hand it tries that first.
class Connector {
 public:
  explicit Connector(Session& session) : session(session) {}

  // Towards the session's server_ip and server_port.
  void start();
  // One step; false when the time is up.
  bool nexo_clientConnect();
  // Connects the session when the datagram is the host's acceptance.
  void nexo_clientConnectNetworking(const Message& datagram);

 private:
  enum class State : std::uint8_t {
    direct,             // asking the host
    direct_then_punch,  // waiting for a punch, the direct way having failed
    punch,              // about to ask for a punch
    punch_wait,         // waiting for it
    punch_then_direct,  // asking the host, the punch having failed
    relay,              // asking through the relay, if there is one
  };

  void act();
  bool keep_asking();
  void enter(State next);
  void give_up_punch();
  bool past(double share_of_timeout) const;

  Session& session;
  State client_connect_state = State::direct;
  double client_timeout = 0;      // the age of the attempt
  double nexo_wait_timeout = -1;  // until the next request; below 0, it is due
  std::string dialled_ip;
};

}  // namespace corvaleth
