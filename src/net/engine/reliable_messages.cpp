/*
 * Numbers outgoing messages for each peer, keeps copies for resending, and holds what arrives
 * early until its turn. A send stores a copy in the peer's outbox and goes out under the next
 * number. An incoming packet first releases the waiting ones that are due; then it is dispatched,
 * dropped as a repeat, or kept while a command asks for the first missing number. The sender
 * answers that command from its outbox, or reports the message as gone so that the receiver steps
 * over it. Dispatch may erase a peer's entries, so no inbox pointer is used after it without a new
 * lookup.
 */
#include "net/engine/reliable_messages.h"

namespace corvaleth {
namespace {

// Bounds the work that one datagram can cause.
constexpr int kMostReleasedAtOnce = 5;
constexpr std::string_view kReceiver = "nexo_recieveSignedPackets";

}  // namespace

// The number is turned into a distance from the newest copy, which has age 0. With n = 9 and three
// copies cached, 9, 8 and 7 are found, while 6 and 10 give null.
const Bytes* ReliableMessages::Outbox::find(std::int64_t number) const {
  const std::int64_t age = n - number;
  return age >= 0 && age < std::ssize(cached) ? cached.rbegin()[age].get() : nullptr;
}

void ReliableMessages::Inbox::keep(std::int64_t number, ByteView datagram) {
  if (buffs.size() >= kMostEarlyPackets || waiting_bytes + datagram.size() > kMostEarlyBytes) return;
  // The bytes count only if the number was new, since take_first subtracts each kept datagram
  // once.
  if (buffs.try_emplace(number, datagram.begin(), datagram.end()).second) waiting_bytes += datagram.size();
}

// The caller makes sure that something is waiting. The datagram is moved out of the map, so it
// outlives an inbox that is erased during dispatch.
Bytes ReliableMessages::Inbox::take_first() {
  Bytes datagram = std::move(buffs.extract(buffs.begin()).mapped());
  waiting_bytes -= datagram.size();
  return datagram;
}

ReliableMessages::Copy ReliableMessages::copy_if_sendable(ByteView message) const {
  // Once numbered, a message that can never arrive would hold up all that follow it.
  if (message.size() > session.largest_message()) {
    session.nexo_debugger("nexo_sendNewSignedPacket", LogLevel::error,
                          "SP: A message of {} bytes does not fit a datagram and is not sent.",
                          message.size());
    return nullptr;
  }
  return std::make_shared<const Bytes>(message.begin(), message.end());
}

void ReliableMessages::nexo_sendNewSignedPacket(ByteView message, const Audience& audience) {
  const Copy copy = copy_if_sendable(message);
  if (!copy) return;
  // A client sends to the server alone, and the audience plays no part.
  if (!session.isServer) {
    nexo_initSignedPacket(copy, peer_key(session.server()), session.server());
    return;
  }
  for (const Peer& peer : session.playermap) {
    if (audience.includes(peer)) nexo_initSignedPacket(copy, peer.key, peer.address);
  }
}

void ReliableMessages::nexo_sendNewSignedPacket(ByteView message, const Peer& to) {
  if (const Copy copy = copy_if_sendable(message)) nexo_initSignedPacket(copy, to.key, to.address);
}

void ReliableMessages::send(Delivery delivery, ByteView message, const Audience& audience) {
  if (delivery == Delivery::reliable) {
    nexo_sendNewSignedPacket(message, audience);
  } else {
    session.send_plain(message, audience);
  }
}

void ReliableMessages::nexo_initSignedPacket(const Copy& message, const std::string& key,
                                             const Endpoint& to) {
  // A first message creates the outbox with n = -1 and so gets number 0, which is what a new inbox
  // waits for. Storing the copy and raising n belong together, because find() takes the last copy
  // to be number n.
  Outbox& outbox = sPcountOUT[key];
  outbox.cached.push_back(message);
  if (outbox.cached.size() > signed_buffer_cache) outbox.cached.pop_front();
  nexo_sendSingleSignedPacket(to, *message, ++outbox.n);
}

void ReliableMessages::nexo_sendSingleSignedPacket(const Endpoint& to, const Bytes& message,
                                                   std::int64_t number) {
  ByteWriter& packet = session.compose(MessageCode::SIGNEDPACKET_NEW);
  session.nxre_network_send_udp(to, packet.u32(static_cast<std::uint32_t>(number)).raw(message).bytes());
}

void ReliableMessages::send_command(const Endpoint& to, SignedCommand command, std::int64_t number) {
  ByteWriter& packet = session.compose(MessageCode::SIGNEDPACKET_NEW_CMD);
  packet.s8(static_cast<std::int8_t>(command)).u32(static_cast<std::uint32_t>(number));
  session.nxre_network_send_udp(to, packet.bytes());
}

void ReliableMessages::nexo_recieveSignedPackets(const Message& datagram, const Dispatch& dispatch) {
  const MessageCode code = datagram.code();
  if (code != MessageCode::SIGNEDPACKET_NEW && code != MessageCode::SIGNEDPACKET_NEW_CMD) return;
  if (!session.isConnected) return;
  // This comes before any use of the maps, where looking up an unknown key would add an entry for
  // it.
  if (!session.is_from_peer(datagram.from)) return;

  if (code == MessageCode::SIGNEDPACKET_NEW) {
    receive_packet(datagram, peer_key(datagram.from), dispatch);
  } else {
    receive_command(datagram, peer_key(datagram.from));
  }
}

void ReliableMessages::receive_packet(const Message& datagram, const std::string& key,
                                      const Dispatch& dispatch) {
  ByteReader fields = datagram.fields();
  const std::int64_t number = fields.u32();
  if (!fields.ok()) return;
  // Waiting packets go first because they may make this one due. If 6 and 7 wait and 5 has just
  // been handled, the arrival of 8 releases both, and then 8 itself is in turn.
  Inbox* inbox = release_waiting(datagram.from, key, dispatch);
  if (!inbox) return;

  if (number == inbox->n) {
    // Raised before the dispatch, which may erase this inbox.
    ++inbox->n;
    dispatch({datagram.from, fields.rest(), Delivery::reliable});
  } else if (number < inbox->n) {
    session.nexo_debugger(kReceiver, LogLevel::debug, "SP: Doing nothing. Already processed {}:{}", key,
                          number);
  } else {
    session.nexo_debugger(kReceiver, LogLevel::debug, "SP: Missing {} signed packets. First missing is {}:{}",
                          number - inbox->n, key, inbox->n);
    // Only the first gap is asked for: with 5 due and 8 arriving, the request names 5, though 6
    // and 7 are lacking too.
    send_command(datagram.from, SignedCommand::SIGNEDPACKET_NEW_CMD_REQ, inbox->n);
    // Kept with its header, which release_waiting cuts off later.
    inbox->keep(number, datagram.bytes);
  }
}

// Answers the sender's inbox, or null if one of its messages ended its connection.
ReliableMessages::Inbox* ReliableMessages::release_waiting(const Endpoint& from, const std::string& key,
                                                           const Dispatch& dispatch) {
  Inbox* inbox = &sPcountIN[key];
  for (int released = 0; released < kMostReleasedAtOnce && !inbox->buffs.empty();) {
    const std::int64_t number = inbox->buffs.begin()->first;
    if (number > inbox->n) break;
    const Bytes packet = inbox->take_first();
    // A number can be behind if it was left waiting by the limit and a second copy of it was
    // dispatched directly. It is dropped and does not count towards the limit.
    if (number < inbox->n) continue;

    ++inbox->n;
    ++released;
    dispatch({from, ByteView(packet).subspan(kSignedHeaderSize), Delivery::reliable});
    // The dispatched message may have removed this peer, which would leave the old pointer
    // dangling.
    const auto survivor = sPcountIN.find(key);
    if (survivor == sPcountIN.end()) return nullptr;
    inbox = &survivor->second;
  }
  return inbox;
}

void ReliableMessages::receive_command(const Message& datagram, const std::string& key) {
  ByteReader fields = datagram.fields();
  const auto command = static_cast<SignedCommand>(fields.s8());
  const std::int64_t number = fields.u32();
  if (!fields.ok()) return;

  if (command == SignedCommand::SIGNEDPACKET_NEW_CMD_REQ) {
    if (const Bytes* message = sPcountOUT[key].find(number)) {
      session.nexo_debugger(kReceiver, LogLevel::debug, "SP: We are resending.");
      // Sent under its old number and not stored again, so the outbox stays as it was.
      nexo_sendSingleSignedPacket(datagram.from, *message, number);
    } else {
      session.nexo_debugger(kReceiver, LogLevel::warning, "SP: MISSING A REQUESTED PACKET!");
      send_command(datagram.from, SignedCommand::SIGNEDPACKET_NEW_CMD_MISS, number);
    }
  } else if (command == SignedCommand::SIGNEDPACKET_NEW_CMD_MISS) {
    // Only the number that is due can be given up, so a repeated or late report changes nothing.
    // Without this step the receiver would go on asking for a message that the sender no longer
    // has.
    if (Inbox& inbox = sPcountIN[key]; inbox.n == number) {
      session.nexo_debugger(kReceiver, LogLevel::debug, "SP: We wanted that packet. Too bad it's gone.");
      ++inbox.n;
    }
  }
}

void ReliableMessages::nexo_clean_signed_packets(const std::string& key) {
  sPcountOUT.erase(key);
  sPcountIN.erase(key);
}

void ReliableMessages::clear() {
  sPcountOUT.clear();
  sPcountIN.clear();
}

}  // namespace corvaleth
