#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/net_value.h"
#include "net/engine/reliable_messages.h"

namespace corvaleth {

// Named values that every peer holds alike. Anybody may set one, and the host passes it on. A joiner is sent
// the whole pool in one message, so an entry that would make it outgrow that is ignored.
class GlobalPool {
 public:
  struct Entry {
    std::string name;
    ValueType type = ValueType::u8;
    NetValue value;
    std::size_t wire_size = 0;
  };

  GlobalPool(Session& session, ReliableMessages& reliable) : session(session), reliable(reliable) {}

  NetValue nexo_globalGet(std::string_view name) const;
  void nexo_globalSet(const std::string& name, const NetValue& value, ValueType type);
  // As plain datagrams, which may be lost.
  void nexo_globalSetFast(const std::string& name, const NetValue& value, ValueType type);

  // The whole pool, for a new player.
  void nexo_sendGS(const Peer& to);
  void nexo_recieveGS(const Message& message);

  const std::vector<Entry>& entries() const { return globalsync; }
  void clear() { globalsync.clear(); }

 private:
  void set(Entry entry, Delivery delivery);
  bool store(const Entry& entry);
  ByteView compose(std::span<const Entry> entries);

  Session& session;
  ReliableMessages& reliable;
  std::vector<Entry> globalsync;
};

}  // namespace corvaleth
