#pragma once

#include <algorithm>
#include <vector>

#include "platform/network.h"

namespace corvaleth {

// Loses some of what is sent, so that two games on one machine are as far apart as on the internet. It may
// also move the hole-punch master off its fixed port, so that several copies of a test can each run one.
class FilteredNetwork final : public Network {
 public:
  struct Filter {
    bool no_broadcast = false;
    std::vector<int> udp_only_to;  // ports; none lets all through
    // What is sent to kPunchMasterPort goes to this port, and what comes back from it seems to come from
    // kPunchMasterPort; 0 leaves them alone.
    int punch_master_port = 0;
  };

  static constexpr int kPunchMasterPort = 6510;

  FilteredNetwork(Network& real, Filter filter) : real(real), filter(std::move(filter)) {}

  bool send_udp(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data) override {
    return !lets_through(to.port) || real.send_udp(socket, moved(to), data);
  }
  bool broadcast(Socket socket, int port, std::span<const std::uint8_t> data) override {
    return filter.no_broadcast || !lets_through(port) || real.broadcast(socket, port, data);
  }

  Socket open_udp(int port, PortUse use) override { return real.open_udp(port, use); }
  Socket listen_tcp(int port) override { return real.listen_tcp(port); }
  Socket connect_tcp(const Endpoint& to, int timeout) override {
    return real.connect_tcp(moved(to), timeout);
  }
  void close(Socket socket) override { real.close(socket); }
  int local_port(Socket socket) const override { return real.local_port(socket); }
  bool send_tcp(Socket socket, std::span<const std::uint8_t> data) override {
    return real.send_tcp(socket, data);
  }
  std::optional<std::string> resolve(std::string_view host) override { return real.resolve(host); }
  void poll(std::vector<NetworkEvent>& events) override {
    const std::size_t first = events.size();
    real.poll(events);
    if (filter.punch_master_port == 0) return;
    for (std::size_t i = first; i < events.size(); ++i) {
      if (events[i].from.port == filter.punch_master_port) events[i].from.port = kPunchMasterPort;
    }
  }

 private:
  Endpoint moved(const Endpoint& to) const {
    if (filter.punch_master_port == 0 || to.port != kPunchMasterPort) return to;
    return {to.ip, filter.punch_master_port};
  }

  bool lets_through(int port) const {
    return filter.udp_only_to.empty() || std::ranges::count(filter.udp_only_to, port) > 0;
  }

  Network& real;
  Filter filter;
};

}  // namespace corvaleth
