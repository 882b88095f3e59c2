#pragma once

#include <string>
#include <vector>

#include "server/guessers.h"
#include "server/spot_table.h"

namespace corvaleth {

// The directory of hosts. It names a host only to those who know its friend code, and tells a host and a
// joiner each other's public address. Who names wrong tokens is not heard for a while (see Guessers), except
// a host from its own socket.
class MasterServer final : public Server {
 public:
  static constexpr std::size_t kLongestMessage = 1024;

  MasterServer(Network& network, Clock& clock, int port)
      : Server(network, clock, port), spots(clock), guessers(clock) {}

  void receive(const NetworkEvent& event) override;
  void expire() override {
    spots.expire();
    guessers.expire();
  }

 private:
  using Slots = std::vector<std::string>;  // the server data from slot 1; none until the host has sent them

  void register_host(const Endpoint& from);
  void take_from_host(std::uint8_t id, const Endpoint& from, ByteReader fields);
  void list(const Endpoint& from, ByteReader fields);
  void introduce(const Endpoint& joiner, ByteReader fields);

  SpotTable<Slots> spots;
  Guessers guessers;
};

}  // namespace corvaleth
