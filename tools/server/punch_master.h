#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "net/matchmaking/punch/protocol.h"
#include "server/server.h"

namespace corvaleth {

// The hole-punch master, on one port for both TCP and UDP. A peer says what it wants over TCP, and shows its
// game's public port by a UDP ping; the two are paired by their address, whichever comes first. So each
// address has one host, which is registered for as long as its connection stands. Anybody may list them all,
// friend codes included.
class PunchMaster final : public Server {
 public:
  static constexpr std::size_t kMostConnections = 900;  // a process has about a thousand files
  static constexpr int kMostConnectionsPerAddress = 16;
  static constexpr std::size_t kLongestMessage = 2048;
  static constexpr std::size_t kMostPings = 4096;

  PunchMaster(Network& network, Clock& clock, int port);
  ~PunchMaster() override;

  void receive(const NetworkEvent& event) override;
  void expire() override;

 private:
  using Lines = std::span<const std::string>;

  struct Connection {
    std::string ip;
    double last_heard = 0;
    Bytes unread;
    bool has_asked = false;                  // it has one request, and a host its keep-alives besides
    std::optional<std::string> wanted_host;  // of a joiner whose ping is still to come
  };
  struct Host {
    Socket connection = Socket::none;
    int port = 0;  // 0 until its ping has come
    ServerData data;
    double since = 0;
  };
  struct Ping {
    int port = 0;
    double when = 0;
  };
  using Pings = std::map<std::string, Ping>;  // by address

  void accept(const NetworkEvent& event);
  void hang_up(Socket socket);
  void take_ping(const NetworkEvent& event);
  // False for a connection that talks nonsense.
  bool read_messages(Socket socket, Connection& connection);
  void register_host(Socket socket, const std::string& ip, Lines slots);
  void introduce(Socket socket, Connection& joiner);
  void list(Socket socket, Lines request) const;
  void send_connect_info(Socket to, const Endpoint& peer) const;
  bool is_a_hosts(Socket socket, const Connection& connection) const;

  Socket listener;
  std::map<Socket, Connection> connections;
  std::map<std::string, Host> hosts;  // by address
  Pings host_pings;
  Pings joiner_pings;
};

}  // namespace corvaleth
