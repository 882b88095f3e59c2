/*
 * Runs the real master, relay and punch servers on one simulated machine inside the party's own
 * network. After each party step serve() hands what that machine has received to every server,
 * then to `impostor` if one is set, and lastly lets the servers expire what is old. The drop hook
 * writes each datagram it is asked about into `sent` and only then decides whether it is lost, so
 * tests can count lost ones too.
 */
#pragma once

#include <memory>
#include <vector>

#include "matchmaking/match_test.h"
#include "server/master_server.h"
#include "server/punch_master.h"
#include "server/relay_server.h"

namespace corvaleth {

inline const std::string kServerAddress = "10.9.0.1";
inline const Endpoint kMaster{kServerAddress, 6530};
inline const Endpoint kRelay{kServerAddress, 6520};
inline const Endpoint kPunchMaster{kServerAddress, 6510};

inline const std::string kWithMaster = "NxonMasterServer_IPs=10.9.0.1\n";
inline const std::string kWithRelay = "NxreRelayServer_IPs=10.9.0.1\n";
inline const std::string kWithPunch = "GameMasterServer=10.9.0.1\n";

// Players who hear none of each other's broadcasts, and the three real servers on one machine.
class InternetTest : public MatchTest {
 protected:
  struct Datagram {
    Endpoint from, to;
    Bytes data;
  };

  InternetTest() {
    start_servers();
    party.after_step = [this] { serve(); };
    party.internet.drop = [this](const Endpoint& from, const Endpoint& to, ByteView data) {
      sent.push_back({from, to, Bytes(data.begin(), data.end())});
      return to.ip == "255.255.255.255" || (loses && loses(sent.back()));
    };
  }
  // The games say goodbye as they end, and nothing is left to listen.
  ~InternetTest() override { party.internet.drop = nullptr; }

  // Clearing first destroys the old servers, so that new ones can take the same ports. The order
  // counts, since tests fetch the relay by its index 1.
  void start_servers() {
    servers.clear();
    servers.push_back(std::make_unique<MasterServer>(machine, clock, kMaster.port));
    servers.push_back(std::make_unique<RelayServer>(machine, clock, kRelay.port));
    servers.push_back(std::make_unique<PunchMaster>(machine, clock, kPunchMaster.port));
  }

  void serve() {
    std::vector<NetworkEvent> events;
    machine.poll(events);
    // Time moves before the events are handed out, so they are handled and expired at the same
    // instant.
    clock.advance_step();
    for (const NetworkEvent& event : events) {
      for (const auto& server : servers) server->receive(event);
      if (impostor) impostor(event);
    }
    for (const auto& server : servers) server->expire();
  }

  static bool is_direct(const Datagram& datagram) {
    return datagram.from.ip != kServerAddress && datagram.to.ip != kServerAddress;
  }
  int count_sent(const Endpoint& to, const Bytes& data) const {
    return static_cast<int>(
        std::ranges::count_if(sent, [&](const Datagram& one) { return one.to == to && one.data == data; }));
  }

  // The servers are constructed with `machine` and `clock`, so both stand before them and outlive
  // them.
  SimulatedNetwork machine{party.internet, kServerAddress};
  ManualClock clock;
  std::vector<std::unique_ptr<Server>> servers;
  // Answers on the servers' machine in their place.
  std::function<void(const NetworkEvent&)> impostor;
  std::function<bool(const Datagram&)> loses;
  std::vector<Datagram> sent;
};

}  // namespace corvaleth
