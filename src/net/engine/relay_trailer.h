#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/bytes.h"

// A datagram to or from a relay has its fields at its end, so that the payload before them is never moved.

namespace corvaleth {

// After the payload: u16 the client's private token, u16 spot index, the id.
inline constexpr std::uint8_t RELAY_TO_HOST = 7;
// After the payload: u16 the client's token, u16 the host's private token, u16 spot index, the id.
inline constexpr std::uint8_t RELAY_TO_CLIENT = 11;
inline constexpr std::size_t kLongestRelayTrailer = 7;

// The address under which a host knows a client that talks through the relay, and the way back.
std::string relay_address(std::uint16_t client_token);
std::optional<std::uint16_t> relay_token_of(std::string_view address);

// Reads a trailer backwards: first the id, then field by field. It fails as a ByteReader does.
class TrailerReader {
 public:
  explicit TrailerReader(ByteView datagram) : unread(datagram) {}

  std::uint8_t u8() { return nxre_b(sizeof(std::uint8_t)).u8(); }
  std::uint16_t u16() { return nxre_b(sizeof(std::uint16_t)).u16(); }

  bool ok() const { return !failed; }
  // All that lies before the fields read so far.
  ByteView payload() const { return unread; }

 private:
  // Steps back over a field of that size.
  ByteReader nxre_b(std::size_t size);

  ByteView unread;
  bool failed = false;
};

}  // namespace corvaleth
