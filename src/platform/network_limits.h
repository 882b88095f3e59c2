#pragma once

#include <cstddef>

namespace corvaleth {

inline constexpr int kHighestPort = 65535;
// What one UDP datagram holds over IPv4.
inline constexpr std::size_t kLargestDatagram = 65507;
// What one poll hands over at most.
inline constexpr int kMostEventsAPoll = 1024;

constexpr bool is_port(double number) {
  return number >= 1 && number <= kHighestPort && number == static_cast<int>(number);
}

}  // namespace corvaleth
