#pragma once

#include <memory>

#include "platform/network.h"

namespace corvaleth {

// The machine's real sockets, IPv4 only. Child processes inherit none of them.
class AsioNetwork final : public Network {
 public:
  // `loopback` binds and broadcasts on 127.x alone, so that nothing leaves the machine.
  enum class Reach : std::uint8_t { everywhere, loopback };

  explicit AsioNetwork(Reach reach = Reach::everywhere);
  ~AsioNetwork() override;

  Socket open_udp(int port, PortUse use) override;
  Socket listen_tcp(int port) override;
  Socket connect_tcp(const Endpoint& to, int timeout_milliseconds) override;
  void close(Socket socket) override;
  int local_port(Socket socket) const override;

  bool send_udp(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data) override;
  void send_udp_to_each(Socket socket, std::span<const Endpoint> receivers,
                        std::span<const std::uint8_t> data) override;
  bool broadcast(Socket socket, int port, std::span<const std::uint8_t> data) override;
  bool send_tcp(Socket socket, std::span<const std::uint8_t> data) override;

  // The one call that may wait: for a name server, when `host` is not an address already.
  std::optional<std::string> resolve(std::string_view host) override;
  void poll(std::vector<NetworkEvent>& events) override;

 private:
  struct Sockets;
  std::unique_ptr<Sockets> sockets;
};

}  // namespace corvaleth
