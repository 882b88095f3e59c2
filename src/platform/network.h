#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvaleth {

// An IPv4 address in dotted form, and a port.
struct Endpoint {
  std::string ip;
  int port = 0;

  friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

// Never given out twice, so using or closing a closed socket is harmless.
enum class Socket : int { none = -1 };

enum class PortUse : std::uint8_t { exclusive, shared };

struct NetworkEvent {
  enum class Kind : std::uint8_t { data, connected, accepted, closed };

  Kind kind = Kind::data;
  Socket socket = Socket::none;
  Endpoint from;
  std::vector<std::uint8_t> data;  // one datagram, or one block of a stream
};

// The sockets of one machine. Nothing here blocks.
class Network {
 public:
  virtual ~Network() = default;

  // Port 0 takes any free one. These three answer Socket::none on failure.
  virtual Socket open_udp(int port, PortUse use) = 0;
  virtual Socket listen_tcp(int port) = 0;
  // Ends in a `connected` or a `closed` event.
  virtual Socket connect_tcp(const Endpoint& to, int timeout_milliseconds) = 0;
  virtual void close(Socket socket) = 0;
  virtual int local_port(Socket socket) const = 0;

  virtual bool send_udp(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data) = 0;
  // The same datagram to each, which a system may manage more cheaply than one by one.
  virtual void send_udp_to_each(Socket socket, std::span<const Endpoint> receivers,
                                std::span<const std::uint8_t> data) {
    for (const Endpoint& to : receivers) send_udp(socket, to, data);
  }
  virtual bool broadcast(Socket socket, int port, std::span<const std::uint8_t> data) = 0;
  virtual bool send_tcp(Socket socket, std::span<const std::uint8_t> data) = 0;

  virtual std::optional<std::string> resolve(std::string_view host) = 0;

  // Appends what has arrived, up to a bound, so that a flood cannot hold up a step.
  virtual void poll(std::vector<NetworkEvent>& events) = 0;
};

}  // namespace corvaleth
