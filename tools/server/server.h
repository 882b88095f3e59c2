#pragma once

#include <stdexcept>
#include <string>

#include "platform/clock.h"
#include "platform/network.h"
#include "runtime/bytes.h"

namespace corvaleth {

// One of the servers of internet play, with its UDP port. Several may share a network.
class Server {
 public:
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  virtual ~Server() { network.close(udp); }

  // Sees every event of the network, and takes its own.
  virtual void receive(const NetworkEvent& event) = 0;
  // Forgets whoever has been silent for too long. Call it about once a second.
  virtual void expire() = 0;

 protected:
  Server(Network& network, Clock& clock, int port)
      : network(network), clock(clock), udp(taken(network.open_udp(port, PortUse::exclusive), port)) {}

  static Socket taken(Socket socket, int port) {
    if (socket == Socket::none) throw std::runtime_error("port " + std::to_string(port) + " is not free");
    return socket;
  }

  void send(const Endpoint& to, const ByteWriter& message) const {
    network.send_udp(udp, to, message.bytes());
  }

  Network& network;
  Clock& clock;
  const Socket udp;
};

inline double seconds_on(const Clock& clock) {
  constexpr double kMicrosecondsPerSecond = 1e6;
  return static_cast<double>(clock.microseconds()) / kMicrosecondsPerSecond;
}

}  // namespace corvaleth
