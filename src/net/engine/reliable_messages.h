#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/engine/session.h"

namespace corvaleth {

// Hands messages over in order and at most once. They are numbered for each pair of peers, and a receiver
// that gets one too early asks for the first that it lacks. Nothing is acknowledged and nothing is timed,
// so a loss is noticed only when a later message arrives.
class ReliableMessages {
 public:
  // How many messages a sender keeps for each peer.
  static constexpr std::size_t signed_buffer_cache = 500;
  // How much a receiver keeps of what came too early. The rest is asked for again in its turn.
  static constexpr std::size_t kMostEarlyPackets = 4096;
  static constexpr std::size_t kMostEarlyBytes = std::size_t{4} << 20;

  struct Outbox {
    std::int64_t n = -1;                              // the last number given out
    std::deque<std::shared_ptr<const Bytes>> cached;  // the newest last; receivers share a copy

    const Bytes* find(std::int64_t number) const;
  };
  struct Inbox {
    std::int64_t n = 0;                   // the number that is due
    std::map<std::int64_t, Bytes> buffs;  // whole datagrams that came early
    std::size_t waiting_bytes = 0;

    void keep(std::int64_t number, ByteView datagram);
    Bytes take_first();
  };
  using Dispatch = std::function<void(const Message&)>;

  explicit ReliableMessages(Session& session) : session(session) {}

  // A message that fits no datagram is refused, with an error in the log.
  void nexo_sendNewSignedPacket(ByteView message, const Audience& audience = {});
  void nexo_sendNewSignedPacket(ByteView message, const Peer& to);
  // The one or the other way.
  void send(Delivery delivery, ByteView message, const Audience& audience = {});

  // Sees every datagram. `dispatch` may send, drop the sender or stop the engine.
  void nexo_recieveSignedPackets(const Message& datagram, const Dispatch& dispatch);

  // Forgets one peer, or all; their numbers start anew.
  void nexo_clean_signed_packets(const std::string& key);
  void clear();

  // By peer key.
  const std::map<std::string, Outbox>& outboxes() const { return sPcountOUT; }
  const std::map<std::string, Inbox>& inboxes() const { return sPcountIN; }

 private:
  using Copy = std::shared_ptr<const Bytes>;

  Copy copy_if_sendable(ByteView message) const;
  void nexo_initSignedPacket(const Copy& message, const std::string& key, const Endpoint& to);
  void nexo_sendSingleSignedPacket(const Endpoint& to, const Bytes& message, std::int64_t number);
  void send_command(const Endpoint& to, SignedCommand command, std::int64_t number);

  void receive_packet(const Message& datagram, const std::string& key, const Dispatch& dispatch);
  Inbox* release_waiting(const Endpoint& from, const std::string& key, const Dispatch& dispatch);
  void receive_command(const Message& datagram, const std::string& key);

  Session& session;
  std::map<std::string, Outbox> sPcountOUT;
  std::map<std::string, Inbox> sPcountIN;
};

}  // namespace corvaleth
