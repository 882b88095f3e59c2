#pragma once

#include <map>

#include "net/engine/relay_trailer.h"
#include "server/spot_table.h"

namespace corvaleth {

// Passes datagrams between a host and the joiners that cannot reach it, trailer and all. A peer sends them
// from its game's socket and receives them where it registered, so it is known by its token alone.
class RelayServer final : public Server {
 public:
  static constexpr std::size_t kMostClientsPerSpot = 64;

  RelayServer(Network& network, Clock& clock, int port) : Server(network, clock, port), spots(clock) {}

  void receive(const NetworkEvent& event) override;
  void expire() override;

 private:
  struct Client {
    Endpoint address;
    double last_heard = 0;
  };
  using Clients = std::map<std::uint16_t, Client>;  // by token

  void register_host(const Endpoint& from);
  void register_client(const Endpoint& from, TrailerReader trailer);
  void take_from_host(std::uint8_t id, const NetworkEvent& event, TrailerReader trailer);
  void take_from_client(std::uint8_t id, const NetworkEvent& event, TrailerReader trailer);

  SpotTable<Clients> spots;
};

}  // namespace corvaleth
