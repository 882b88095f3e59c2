/*
 * Keeps a list of named, typed values and shares its changes with the other peers. A local set and
 * a received message both end in store(), which enforces the limits, and only what it accepts is
 * sent or passed on. Clients just store what they receive, while the host also forwards it to
 * everyone but the sender. Since nexo_sendGS() packs the whole list into one message, the size
 * limit holds for the list and not for single entries.
 */
#include "net/engine/global_pool.h"

#include <algorithm>

namespace corvaleth {
namespace {

constexpr std::size_t kMostEntries = 255;  // the count is one byte
constexpr std::size_t kHeaderSize = 2;     // the code and the count

void write_entry(ByteWriter& writer, const GlobalPool::Entry& entry) {
  writer.text(entry.name).u8(static_cast<std::uint8_t>(entry.type));
  write_value(writer, entry.type, entry.value);
}

std::size_t wire_size_of(const GlobalPool::Entry& entry) {
  ByteWriter writer;
  write_entry(writer, entry);
  return writer.size();
}

}  // namespace

NetValue GlobalPool::nexo_globalGet(std::string_view name) const {
  const auto found = std::ranges::find(globalsync, name, &Entry::name);
  return found == globalsync.end() ? NetValue() : found->value;
}

void GlobalPool::nexo_globalSet(const std::string& name, const NetValue& value, ValueType type) {
  set({name, type, value}, Delivery::reliable);
}

void GlobalPool::nexo_globalSetFast(const std::string& name, const NetValue& value, ValueType type) {
  set({name, type, value}, Delivery::plain);
}

void GlobalPool::set(Entry entry, Delivery delivery) {
  session.nexo_debugger("nexo_globalSet", LogLevel::debug, "Global Sync: Setting {} to {}", entry.name,
                        entry.value.shown());
  // The order matters: the type is checked before store() writes the value by it, and nothing is
  // stored before the session has started.
  if (session.started && is_wire_type(entry.type) && store(entry))
    reliable.send(delivery, compose({&entry, 1}));
}

bool GlobalPool::store(const Entry& entry) {
  const std::size_t entry_size = wire_size_of(entry);
  std::size_t pool_size = kHeaderSize + entry_size;
  for (const Entry& other : globalsync) {
    // An older entry of the same name will be replaced, so its size does not count. With 300 bytes
    // of other entries, a new one of 20 makes 322.
    if (other.name != entry.name) pool_size += other.wire_size;
  }
  if (pool_size > session.largest_message()) return false;

  auto place = std::ranges::find(globalsync, entry.name, &Entry::name);
  if (place == globalsync.end()) {
    if (globalsync.size() >= kMostEntries) return false;
    place = globalsync.emplace(place);
  }
  *place = entry;
  // Set after the copy, which brings along the caller's wire_size, 0 for a fresh entry.
  place->wire_size = entry_size;
  return true;
}

ByteView GlobalPool::compose(std::span<const Entry> entries) {
  ByteWriter& writer = session.compose(MessageCode::GLOBALSYNC).u8(static_cast<std::uint8_t>(entries.size()));
  for (const Entry& entry : entries) write_entry(writer, entry);
  return writer.bytes();
}

void GlobalPool::nexo_sendGS(const Peer& to) { reliable.nexo_sendNewSignedPacket(compose(globalsync), to); }

void GlobalPool::nexo_recieveGS(const Message& message) {
  ByteReader fields = message.fields();
  std::vector<Entry> received(fields.u8());
  for (Entry& entry : received) {
    entry.name = fields.text();
    entry.type = static_cast<ValueType>(fields.u8());
    entry.value = read_value(fields, entry.type);
  }
  // Nothing is stored until the whole message has been read, so a cut one changes no value.
  if (!fields.ok()) return;

  const std::string sender = peer_key(message.from);
  for (const Entry& entry : received) {
    if (store(entry) && session.isServer) {
      reliable.nexo_sendNewSignedPacket(compose({&entry, 1}), Audience{.except_key = sender});
    }
  }
}

}  // namespace corvaleth
