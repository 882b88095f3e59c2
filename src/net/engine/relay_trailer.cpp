/*
 * Turns a client's token into a text address and back, and reads the fields at the end of a
 * datagram from the last to the first.
 */
#include "net/engine/relay_trailer.h"

namespace corvaleth {
namespace {

constexpr std::string_view kRelayMark = "relay";

}  // namespace

std::string relay_address(std::uint16_t client_token) {
  return std::string(kRelayMark) + std::to_string(client_token);
}

// Digits count wherever they stand: "relay513" gives 513, and the mark alone gives 0.
std::optional<std::uint16_t> relay_token_of(std::string_view address) {
  if (address.find(kRelayMark) == std::string_view::npos) return std::nullopt;
  std::uint16_t token = 0;
  for (const char letter : address) {
    if (letter >= '0' && letter <= '9') token = static_cast<std::uint16_t>(token * 10 + (letter - '0'));
  }
  return token;
}

ByteReader TrailerReader::nxre_b(std::size_t size) {
  // A failed read also drops what was left, so later reads fail too and payload() is empty.
  if (unread.size() < size) {
    failed = true;
    unread = {};
    return ByteReader({});
  }
  const ByteView field = unread.last(size);
  unread = unread.first(unread.size() - size);
  return ByteReader(field);
}

}  // namespace corvaleth
