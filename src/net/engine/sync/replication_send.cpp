// Turning variable groups into updates: on their timers, or all at once in a forced pass.

#include <algorithm>

#include "net/engine/sync/replication.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr std::string_view kScript = "nexo_syncSingleVarGroup";

// Writes the values of one group, and remembers what it wrote.
struct ValueWriter {
  ByteWriter& writer;
  const Variables& values;
  const Instance* properties;  // null when the built-in values too come from `values`
  // Updated by forced passes too, so that a later pass for changes compares with the newest value
  // sent, whichever pass sent it.
  Variables& last_sent;
  bool changes_only;

  // False when there is nothing to send.
  bool write(const VarGroup& group) const {
    // A datatype that is neither a wire type nor a built-in group ends in write_builtin() with no
    // values to walk, and so counts as nothing to send.
    return is_wire_type(group.datatype) ? write_named(group) : write_builtin(group);
  }

  NetValue value_of(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? NetValue() : found->second;
  }

  // Whether the value goes into the message.
  bool nexo_syncVar(std::string_view name, const NetValue& value) const {
    if (value.is_absent()) return false;
    // A name not seen before gets an empty entry here, so its first value counts as a change. With
    // changes_only, the values 5, 5, 6 are sent, skipped and sent.
    NetValue& sent = last_sent[std::string(name)];
    if (changes_only && sent == value) return false;
    sent = value;
    return true;
  }

  // A flag is written for every value, sent or not, because the reader tells them apart by
  // position alone. If only x of a position changed, the message holds a set flag, x and a clear
  // flag.
  bool write_builtin(const VarGroup& group) const {
    bool wrote = false;
    for (const BuiltinValue& builtin : builtin_values(group.datatype)) {
      const NetValue value = properties ? builtin.get(*properties) : value_of(builtin.key);
      const bool goes = nexo_syncVar(builtin.key, value);
      writer.flag(goes);
      if (goes) write_value(writer, builtin.type, value);
      wrote |= goes;
    }
    return wrote;
  }

  bool write_named(const VarGroup& group) const {
    // Checked first, lest a value count as sent in a message that never leaves.
    const auto is_unset = [&](const std::string& name) { return !values.contains(name); };
    // One name without a value holds back the whole group.
    if (std::ranges::any_of(group.variables, is_unset)) return false;

    bool wrote = false;
    // This counts the names in the group, not the pairs that follow, since the loop has yet to
    // find out which values go. Three names with one change give a count of 3 and a single pair,
    // and the reader stops at the end of the message. split_names() keeps the count within a byte.
    writer.u8(static_cast<std::uint8_t>(group.variables.size()));
    for (const std::string& name : group.variables) {
      const NetValue& value = values.at(name);
      if (!nexo_syncVar(name, value)) continue;
      write_value(writer.text(name), group.datatype, value);
      wrote = true;
    }
    return wrote;
  }
};

}  // namespace

// Sends nothing itself: it clears the counters, so that the next nexo_syncInstances() finds the
// groups due. An empty list means every group of the local instances.
void Replication::nexo_syncGroupNow(std::initializer_list<std::string_view> names) {
  if (!session.isConnected) return;
  for (const auto& replica : globalInstances) {
    if (!replica->local) continue;
    for (VarGroup& group : *replica->groups) {
      if (names.size() == 0 || std::ranges::find(names, group.name) != names.end()) group.counter = 0;
    }
  }
}

void Replication::nexo_syncInstances() {
  if (!session.isConnected) return;
  for (const auto& replica : globalInstances) {
    if (!replica->local) continue;
    for (VarGroup& group : *replica->groups) {
      // A group is sent on the pass after its counter has run out. With an interval of 0.5 and a
      // count of 0.25, two passes bring it to 0 and the third sends.
      if (greater(group.counter, 0)) {
        group.counter -= session.nexo_get_count();
        continue;
      }
      if (can_send(*replica, group, "sync")) nexo_syncSingleVarGroup(*replica, group, Pass::timed);
      // Restarted even if can_send() refused, so a group that cannot go waits a full interval
      // before it is tried, and logged, again.
      group.counter = group.interval;
    }
  }
}

// Takes any player's hash, so a peer that holds backups can also send on behalf of another owner.
// The timers are left as they are.
void Replication::nexo_forceSyncLocalInstances(const std::string& player_hash) {
  session.nexo_debugger("nexo_forceSyncLocalInstances", LogLevel::debug,
                        "Forcing the sync of {}'s instances.", player_hash);
  for (const auto& replica : globalInstances) {
    if (replica->owner == player_hash) send_groups(*replica);
  }
}

void Replication::send_groups(Replica& replica) {
  // A plain copy has an instance and would pass can_send(), so without this test a peer would send
  // out its copy of someone else's instance.
  if (!replica.local && !replica.backup) return;
  for (const VarGroup& group : *replica.groups) {
    if (can_send(replica, group, "check")) nexo_syncSingleVarGroup(replica, group, Pass::forced);
  }
}

// A true result promises an instance or a backup. nexo_syncSingleVarGroup() relies on that and
// dereferences one of them unchecked.
bool Replication::can_send(const Replica& replica, const VarGroup& group, std::string_view verb) const {
  if (session.playerhash.empty()) {
    session.nexo_debugger(
        kScript, LogLevel::info,
        "Tried to send vargroup but we are not continuing: We don't have a playerhash yet.");
    return false;
  }
  if (replica.instance || replica.backup) return true;
  session.nexo_debugger(kScript, LogLevel::warning, "Could not {} var-group {} of instance {}. MISSING {}!",
                        verb, group.name, replica.hash, session.isServer ? "BACKUP ENTRY" : "INSTANCE");
  return false;
}

void Replication::nexo_syncSingleVarGroup(Replica& replica, const VarGroup& group, Pass pass) {
  session.nexo_debugger(kScript, LogLevel::debug, "Syncing a var group...");
  const Peer* owner = session.peer_with_hash(replica.owner);
  // An owner that is not listed is taken to be in this peer's current room. One that is listed but
  // has named no room goes out as Update::kNoRoom.
  const std::optional<int> room = owner ? owner->room : session.current_room();
  const bool stays_alive = replica.nexo_isStayAlive();
  // The writer is the session's working buffer, so no other message may be composed until this one
  // is sent or given up.
  ByteWriter& writer = compose_update_head(session, {.instance_hash = replica.hash,
                                                     .owner = replica.owner,
                                                     .room = room.value_or(Update::kNoRoom),
                                                     .group = group.name,
                                                     .object = replica.object,
                                                     .stay_alive = stays_alive,
                                                     .tolerance = group.tolerance,
                                                     .datatype = group.datatype});

  // A forced pass sends SMART groups in full, as its receivers may never have had the earlier
  // values.
  const bool changes_only = pass == Pass::timed && group.type == SyncType::SMART;
  SyncedInstance* instance = replica.instance.get();
  // A backup takes precedence even if an instance exists too. Its built-in values are then looked
  // up by key, not read from a live object.
  const ValueWriter values =
      replica.backup
          ? ValueWriter{writer, replica.backup->backupVars, nullptr, replica.backup->syncVars, changes_only}
          : ValueWriter{writer, instance->nexo_mp_vars, instance, instance->nexo_mp_vars_sync, changes_only};
  if (!values.write(group)) return;

  Audience audience;
  // The owner is left out, so it does not get its own values back when another peer sends them.
  if (owner) audience.except_key = owner->key;
  if (!stays_alive) audience.room = room;
  reliable.send(group.type == SyncType::FAST ? Delivery::plain : Delivery::reliable, writer.bytes(),
                audience);
}

}  // namespace corvaleth
