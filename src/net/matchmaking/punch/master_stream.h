#pragma once

#include <cstdint>

#include "net/matchmaking/punch/punch_setup.h"
#include "runtime/bytes.h"

namespace corvaleth {

// A TCP connection to the hole-punch master. The game goes on while it is made; the first message waits for
// it.
class MasterStream {
 public:
  enum class News : std::uint8_t {
    none,    // the event is another socket's
    sent,    // the connection stands, and the first message has left
    failed,  // it has not, and will not
    data,
    ended,
  };

  explicit MasterStream(const PunchSetup& setup) : network(setup.network()), master(setup.master) {}
  MasterStream(const MasterStream&) = delete;
  MasterStream& operator=(const MasterStream&) = delete;
  ~MasterStream() { close(); }

  // In place of any earlier connection. False if it fails at once.
  bool open(Bytes first_message);
  // False unless the connection stands.
  bool send(ByteView message) { return network.send_tcp(socket, message); }
  void close();
  News take(const NetworkEvent& event);

 private:
  Network& network;
  const Endpoint& master;
  Socket socket = Socket::none;
  Bytes unsent;
};

}  // namespace corvaleth
