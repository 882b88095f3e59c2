#pragma once

#include <map>

#include "net/engine/relay_trailer.h"
#include "server/guessers.h"
#include "server/spot_table.h"

namespace corvaleth {

// Passes datagrams between a host and the joiners that cannot reach it, trailer and all. A peer sends them
// from its game's socket and receives them where it registered, so it is known by its token alone. Who names
// wrong tokens is not heard for a while (see Guessers), except from the sockets that the place already knows.
class RelayServer final : public Server {
 public:
  static constexpr std::size_t kMostClientsPerSpot = 64;

  RelayServer(Network& network, Clock& clock, int port)
      : Server(network, clock, port), spots(clock), guessers(clock) {}

  void receive(const NetworkEvent& event) override;
  void expire() override;

  std::size_t recorded_guessers() const { return guessers.recorded(); }

 private:
  struct Client {
    Endpoint address;  // where it registered and pings from
    Endpoint sends_from;
    double last_heard = 0;
  };
  struct Relayed {
    std::map<std::uint16_t, Client> clients;  // by token
    Endpoint sends_from;                      // the host's game socket
  };
  using Host = SpotTable<Relayed>::Host;

  void register_host(const Endpoint& from);
  void register_client(const Endpoint& from, TrailerReader trailer);
  void take_from_host(std::uint8_t id, const NetworkEvent& event, TrailerReader trailer);
  void take_from_client(std::uint8_t id, const NetworkEvent& event, TrailerReader trailer);
  static Client* client_of(Host& host, std::uint16_t token);
  // Whether a datagram that named the right token is heard, now that its sender has shown that it knows it.
  bool hears(const Endpoint& from, const Endpoint& known, const Endpoint& also_known) const;

  SpotTable<Relayed> spots;
  Guessers guessers;
};

}  // namespace corvaleth
