#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/engine/lan_discovery.h"

// What passes between the hole-punch master, hosts and joiners. The master is sent texts, each a line and a
// zero. Its own messages, and those between peers, begin with a signed byte.

namespace corvaleth {

inline constexpr std::string_view nxpt_version = "1.2.4";

// From the game's socket, so that the master learns its public port.
inline constexpr std::string_view kRegistrationPing = "reg\n";
inline constexpr std::string_view kConnectPing = "connect\n";
// Over TCP.
inline constexpr std::string_view kRegistration = "reg2\n";  // then the version and the eight slots
inline constexpr std::string_view kKeepAlive = "ping\n";
// The host's address is the same text's second line.
inline constexpr std::string_view kConnectRequest = kConnectPing;
// Then eight filters, the sort field, the direction and the limit.
inline constexpr std::string_view kListRequest = "lobby2\n";

inline constexpr std::int8_t PUNCH_MASTER_CONNECTINFO = -1;  // the other side's address and port, as texts
inline constexpr std::int8_t PUNCH_MASTER_NOSERVER = -2;
inline constexpr std::int8_t PUNCH_PROBE = -3;
inline constexpr std::int8_t PUNCH_CONNECTED = -4;
inline constexpr std::int8_t PUNCH_DATA_REQUEST = -5;
inline constexpr std::int8_t PUNCH_DATA = -6;  // the eight slots
// A JSON text: {"default": [{"ip": ..., "port": ..., "data1": ..., ... "data8": ...}]}, all values texts.
inline constexpr std::int8_t PUNCH_MASTER_LOBBYLIST = -7;

using ServerData = std::array<std::string, server_data::kSlots>;

struct ListRequest {
  std::string limit;  // "": none
  std::string sort_field = "date";
  std::string direction = "DESC";
  ServerData filters;  // an empty one matches all
};

}  // namespace corvaleth
