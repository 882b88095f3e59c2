#pragma once

#include <cstdint>

// The datagrams of the master server and of the relay. Numbers are u16, and a text ends with a zero. The
// master's messages begin with their id; the relay's end with it, and are read backwards.

namespace corvaleth {

// A host's place at a server. The private token proves the host, and the public one a joiner.
struct Spot {
  std::uint16_t index = 0;
  std::uint16_t private_token = 0;
  std::uint16_t public_token = 0;
};

inline constexpr int kMillisecondsPerSecond = 1000;

// The same with both servers.
namespace link_message {
inline constexpr std::uint8_t ALIVE = 1;  // and so is the answer
// The master answers: spot, time-out in ms, private token, public token, the host's port and address.
// The relay answers: public token, private token, time-out in ms, spot.
inline constexpr std::uint8_t REGISTER = 2;
inline constexpr std::uint8_t FULL = 3;
// To the master: spot, private token. To the relay: private token, spot.
inline constexpr std::uint8_t UNREGISTER = 4;
inline constexpr std::uint8_t PING = 5;  // likewise
inline constexpr std::uint8_t PONG = 6;
}  // namespace link_message

// Limit, offset, then filters for the slots from 1. Each row of the answer is spot, public token, a count and
// that many texts: the host's address, then its slots from 2.
inline constexpr std::uint8_t MASTER_LIST = 7;
// Spot, public token. Each side is sent the other's port and address, and the joiner its own behind them.
inline constexpr std::uint8_t MASTER_PUNCH = 8;
// Spot, private token, then the slots from 1. The answer is the id alone.
inline constexpr std::uint8_t MASTER_LOBBY = 12;

// Public token, spot. The answer holds the client's token. See also relay_trailer.h.
inline constexpr std::uint8_t RELAY_CLIENT_REGISTER = 8;
inline constexpr std::uint8_t RELAY_CLIENT_PING = 9;  // the client's token, spot
inline constexpr std::uint8_t RELAY_CLIENT_PONG = 10;

}  // namespace corvaleth
