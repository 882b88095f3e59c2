#include "net/matchmaking/punch/messages.h"

#include <fmt/core.h>

#include "net/matchmaking/address_text.h"
#include "net/matchmaking/punch/protocol.h"

namespace corvaleth {
namespace {

Endpoint read_peer(ByteReader& fields) {
  Endpoint peer{fields.text()};
  if (!is_ipv4(peer.ip)) fields.fail();
  if (fields.at_end()) return peer;
  peer.port = port_in(fields.text()).value_or(0);
  if (peer.port == 0) fields.fail();
  return peer;
}

}  // namespace

std::vector<MasterMessage> read_master_messages(ByteView block, const PunchLog& log) {
  log.info("Got message from master server");
  std::vector<MasterMessage> messages;
  for (ByteReader fields(block); !fields.at_end();) {
    MasterMessage message{fields.s8()};
    message.body_at = block.size() - fields.rest().size();
    if (message.code == PUNCH_MASTER_CONNECTINFO) {
      message.peer = read_peer(fields);
    } else if (message.code != PUNCH_MASTER_NOSERVER) {
      log.info(fmt::format("Unknown message from master server. ({})", message.code));
      fields.fail();
    }
    if (!fields.ok()) break;
    messages.push_back(std::move(message));
  }
  return messages;
}

void send_punch_code(Network& network, Socket socket, const Endpoint& to, std::int8_t code) {
  network.send_udp(socket, to, ByteWriter().s8(code).bytes());
}

}  // namespace corvaleth
