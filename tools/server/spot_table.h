#pragma once

#include <algorithm>
#include <cstdint>
#include <map>

#include "net/matchmaking/online/protocol.h"
#include "runtime/random.h"
#include "server/server.h"

namespace corvaleth {

// A peer that is silent for this long loses its spot. It travels as a u16 of milliseconds.
inline constexpr int kSpotSeconds = 30;
inline constexpr std::uint16_t kSpotMilliseconds = kSpotSeconds * kMillisecondsPerSecond;

inline std::uint16_t draw_token(Clock& clock) {
  return static_cast<std::uint16_t>(Random(clock.entropy()).bits());
}

// The hosts that are registered with a master or a relay, each with what that server keeps for it.
template <class Kept>
class SpotTable {
 public:
  static constexpr std::size_t kMostSpots = 2048;
  // So that one machine cannot take them all.
  static constexpr int kMostSpotsPerAddress = 32;

  struct Host {
    Spot spot;
    Endpoint address;
    double last_heard = 0;
    Kept kept;
  };

  explicit SpotTable(Clock& clock) : clock(clock) {}

  // Null when there is no room.
  const Host* admit(const Endpoint& address) {
    const auto neighbours = std::ranges::count_if(
        hosts, [&](const auto& entry) { return entry.second.address.ip == address.ip; });
    if (hosts.size() >= kMostSpots || neighbours >= kMostSpotsPerAddress) return nullptr;
    while (hosts.contains(next_index)) ++next_index;
    const Spot spot{next_index++, draw_token(clock), draw_token(clock)};
    return &(hosts[spot.index] = {spot, address, seconds_on(clock)});
  }

  Host* at(std::uint16_t index) {
    const auto found = hosts.find(index);
    return found == hosts.end() ? nullptr : &found->second;
  }

  // These two answer null unless the token is the spot's.
  Host* as_owner(std::uint16_t index, std::uint16_t private_token) {
    Host* host = at(index);
    return host && host->spot.private_token == private_token ? host : nullptr;
  }
  Host* as_guest(std::uint16_t index, std::uint16_t public_token) {
    Host* host = at(index);
    return host && host->spot.public_token == public_token ? host : nullptr;
  }

  // Its router may have given it another port meanwhile.
  void hear(Host& host, const Endpoint& address) const {
    host.address = address;
    host.last_heard = seconds_on(clock);
  }

  void release(std::uint16_t index) { hosts.erase(index); }
  bool is_overdue(double last_heard) const { return seconds_on(clock) - last_heard > kSpotSeconds; }
  void expire() {
    std::erase_if(hosts, [this](const auto& entry) { return is_overdue(entry.second.last_heard); });
  }

  auto begin() { return hosts.begin(); }
  auto end() { return hosts.end(); }

 private:
  Clock& clock;
  std::map<std::uint16_t, Host> hosts;
  std::uint16_t next_index = 0;
};

}  // namespace corvaleth
