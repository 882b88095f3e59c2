#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/network.h"

namespace corvaleth {

class SimulatedNetwork;

// The wires between simulated machines. Time passes only by advance(), and the same seed loses the same
// datagrams. It must outlive its machines.
class SimulatedInternet {
 public:
  // What befalls a datagram. Streams only suffer the delay.
  struct Conditions {
    double loss = 0;        // a chance, 0 to 1
    double duplicates = 0;  // likewise
    int delay_milliseconds = 0;
    int jitter_milliseconds = 0;  // either way
  };
  // True loses the datagram. It sees every one that is sent, so it also serves as a tap.
  using DropFilter =
      std::function<bool(const Endpoint& from, const Endpoint& to, std::span<const std::uint8_t> data)>;

  explicit SimulatedInternet(std::uint64_t seed = 1) : dice(seed) {}
  SimulatedInternet(const SimulatedInternet&) = delete;
  SimulatedInternet& operator=(const SimulatedInternet&) = delete;

  void advance(std::int64_t microseconds) { now += microseconds; }

  Conditions conditions;
  DropFilter drop;
  std::map<std::string, std::string, std::less<>> names;  // host name to address

 private:
  friend class SimulatedNetwork;

  double chance();
  std::int64_t stream_arrival() const;
  // When each copy of one datagram arrives: none for a lost one, two for a duplicate.
  std::vector<std::int64_t> datagram_arrivals();
  SimulatedNetwork* machine_at(std::string_view ip) const;

  std::vector<SimulatedNetwork*> machines;
  std::mt19937_64 dice;
  std::int64_t now = 0;
};

// One machine on a simulated internet. Several games may share it, as programs share a computer, through
// one object each with the same address.
class SimulatedNetwork final : public Network {
 public:
  struct Traffic {
    std::int64_t datagrams_sent = 0;
    std::int64_t bytes_sent = 0;
    std::int64_t bytes_received = 0;
  };

  explicit SimulatedNetwork(SimulatedInternet& internet, std::string address = "10.0.0.1");
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;
  ~SimulatedNetwork() override;

  const std::string& address() const { return ip; }
  const Traffic& traffic() const { return counted; }
  int open_sockets() const { return static_cast<int>(sockets.size()); }

  Socket open_udp(int port, PortUse use) override;
  Socket listen_tcp(int port) override;
  Socket connect_tcp(const Endpoint& to, int timeout_milliseconds) override;
  void close(Socket socket) override;
  int local_port(Socket socket) const override;

  bool send_udp(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data) override;
  bool broadcast(Socket socket, int port, std::span<const std::uint8_t> data) override;
  bool send_tcp(Socket socket, std::span<const std::uint8_t> data) override;

  std::optional<std::string> resolve(std::string_view host) override;
  void poll(std::vector<NetworkEvent>& events) override;

 private:
  enum class Role : std::uint8_t { udp, listener, connecting, stream };

  struct OpenSocket {
    Role role = Role::udp;
    int port = 0;
    PortUse use = PortUse::exclusive;
    // The other end of a stream, until either end closes.
    SimulatedNetwork* far_machine = nullptr;
    Socket far_socket = Socket::none;
    Endpoint seen_as;  // this end, as the other sees it
    std::int64_t last_arrival = 0;
  };

  Socket add(const OpenSocket& socket);
  OpenSocket* find(Socket socket, Role role);
  bool is_free(int port, bool udp, PortUse use) const;
  int free_port(bool udp);
  Socket bind(Role role, int port, PortUse use);
  bool transmit(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data, bool to_all);
  void send_along(OpenSocket& stream, NetworkEvent::Kind kind, std::span<const std::uint8_t> data = {});

  SimulatedInternet& internet;
  std::string ip;
  std::map<Socket, OpenSocket> sockets;
  std::multimap<std::int64_t, NetworkEvent> arriving;  // by time
  Traffic counted;
  int next_socket = 0;
  int ports_given = 0;
};

}  // namespace corvaleth
