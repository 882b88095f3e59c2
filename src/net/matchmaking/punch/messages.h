#pragma once

#include <cstdint>
#include <vector>

#include "net/matchmaking/punch/punch_setup.h"
#include "runtime/bytes.h"

namespace corvaleth {

struct MasterMessage {
  std::int8_t code = 0;
  std::size_t body_at = 0;  // where in the block its fields begin
  Endpoint peer;            // of a PUNCH_MASTER_CONNECTINFO; the port is 0 if it is not given
};

// The messages in one block or datagram, up to the first that is damaged or unknown.
std::vector<MasterMessage> read_master_messages(ByteView block, const PunchLog& log);

void send_punch_code(Network& network, Socket socket, const Endpoint& to, std::int8_t code);

}  // namespace corvaleth
