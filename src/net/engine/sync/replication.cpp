// Which instances are synced, and how they stop being so.

#include "net/engine/sync/replication.h"

#include <algorithm>
#include <utility>

namespace corvaleth {

// Shares ownership, so a record found here stays valid for the caller after forget() has taken it
// off the list.
std::shared_ptr<Replica> Replication::lookup(std::string_view hash) const {
  const auto found = std::ranges::find(globalInstances, hash, &Replica::hash);
  return found == globalInstances.end() ? nullptr : *found;
}

SyncedInstance* Replication::nexo_findPlayerInstance(TypeId object, std::string_view player_hash) const {
  for (const auto& replica : globalInstances) {
    if (replica->instance && replica->object == object && replica->owner == player_hash) {
      return replica->instance.get();
    }
  }
  return nullptr;
}

// On a client that has not been greeted the owner entered here is still empty;
// claim_local_instances fills it in. The groups are shared with the instance, so a later change to
// them shows in both.
void Replication::enrol(SyncedInstance& instance) {
  // A copy is entered once its Create has returned.
  if (tmp_creatingNetworkInstance || lookup(instance.nexo_mp_id)) return;
  instance.nexo_mp_id = nexo_hash(session.game);
  instance.nexo_mp_player = session.playerhash;
  globalInstances.push_back(std::make_shared<Replica>(Replica{.hash = instance.nexo_mp_id,
                                                              .owner = session.playerhash,
                                                              .object = instance.type(),
                                                              .local = true,
                                                              .instance = &instance,
                                                              .groups = instance.nexo_mp_groups}));
  session.nexo_debugger("mp_sync", LogLevel::debug, "Syncing {}.{} as {}", instance.type_name(),
                        number_of(instance.id()), instance.nexo_mp_id);
}

// Needs playerhash to be set already: the host takes an update only if the owner it names is the
// sender. The record is corrected even when its instance is gone.
void Replication::claim_local_instances() {
  for (const auto& replica : globalInstances) {
    if (!replica->local) continue;
    replica->owner = session.playerhash;
    if (SyncedInstance* instance = replica->instance.get()) {
      instance->nexo_mp_player = session.playerhash;
      session.nexo_debugger("nexo_clientNetworking", LogLevel::debug,
                            "Updated instance {}.{} local playerhash! Internal hash of instance: {}",
                            instance->type_name(), number_of(instance->id()), replica->hash);
    }
  }
}

void Replication::unsync(SyncedInstance& instance) {
  session.nexo_debugger("mp_unsync", LogLevel::debug, "Unsyncing {}!", instance.nexo_mp_id);
  // Another player's copy is not this side's to unsync, so it is destroyed and no removal is
  // announced from here.
  if (instance.nexo_mp_player != session.playerhash) {
    session.nexo_debugger("mp_unsync", LogLevel::warning, "Destroyed non-local instance {} on mp_unsync!",
                          instance.nexo_mp_id);
    instance.destroy();
    return;
  }
  // No record means that the instance is already unsynced, so a second call announces nothing. The
  // pointer also keeps the hash alive for the announcement after forget().
  const std::shared_ptr<Replica> replica = lookup(instance.nexo_mp_id);
  if (!replica) return;
  forget(*replica);
  instance.nexo_mp_groups->clear();
  instance.nexo_mp_vars.clear();
  instance.nexo_mp_vars_sync.clear();
  announce_removal(replica->hash);
}

void Replication::forget(const Replica& replica) {
  std::erase_if(globalInstances, [&](const auto& entry) { return entry.get() == &replica; });
}

// The entry goes first, so game code run by destroy() no longer finds it. The pointer passed must
// be the caller's own and not an element of globalInstances, which forget() would erase or shift.
void Replication::remove(const std::shared_ptr<Replica>& replica) {
  forget(*replica);
  if (replica->instance) replica->instance->destroy();
}

void Replication::announce_removal(const std::string& hash, const Peer* only_to) {
  if (!session.isConnected) return;
  const MessageCode code =
      session.isServer ? MessageCode::SERVER_INSTANCEREMOVED : MessageCode::CLIENT_INSTANCEREMOVED;
  const ByteView message = session.compose(code).text(hash).bytes();
  if (only_to) {
    reliable.nexo_sendNewSignedPacket(message, *only_to);
  } else {
    reliable.nexo_sendNewSignedPacket(message);
  }
}

void Replication::take_client_removal(const Message& message) {
  const std::string hash = message.fields().text();
  session.nexo_debugger("nexo_serverNetworking", LogLevel::debug,
                        "Player {} removed instance {}! Remove local and then broadcast!",
                        peer_key(message.from), hash);
  const Peer* sender = session.peer_at(message.from);
  const std::shared_ptr<Replica> replica = lookup(hash);
  // A client can end only its own instances; an unknown sender, an unknown hash or another
  // player's instance is ignored.
  if (!sender || !replica || replica->owner != sender->hash) return;
  remove(replica);
  announce_removal(hash);
}

void Replication::take_server_removal(const Message& message) {
  const std::string hash = message.fields().text();
  session.nexo_debugger("nexo_clientNetworking", LogLevel::debug, "Server said, remove instance {}!", hash);
  // Only a hash that is held here is remembered, so removals of unknown instances leave nothing in
  // removed_at.
  if (const std::shared_ptr<Replica> replica = lookup(hash)) {
    remove(replica);
    remember_removal(hash);
  }
}

void Replication::remember_removal(const std::string& hash) {
  const double now = session.milliseconds();
  // Old entries leave only when another removal comes in, so was_just_removed checks the age
  // again. Both count 1000 ms as recent: a removal at 5000 still holds at 6000 and is over at
  // 6001.
  std::erase_if(removed_at,
                [&](const auto& removal) { return now - removal.second > kLateUpdateMilliseconds; });
  // Held to the cap of the copies themselves.
  if (removed_at.size() < kMostInstances) removed_at[hash] = now;
}

bool Replication::was_just_removed(const std::string& hash) const {
  const auto found = removed_at.find(hash);
  return found != removed_at.end() && session.milliseconds() - found->second <= kLateUpdateMilliseconds;
}

void Replication::remove_instances_of(const std::string& player_hash) {
  for (const auto& replica : snapshot()) {
    if (replica->owner != player_hash) continue;
    announce_removal(replica->hash);
    remove(replica);
  }
}

void Replication::destroy_all() {
  removed_at.clear();
  // The list is emptied before anything is destroyed, so an unsync called by game code finds no
  // record and announces nothing. Own instances end before copies, each group in its old order:
  // copy A, own B, copy C, own D end as B, D, A, C.
  Replicas ending = std::exchange(globalInstances, {});
  std::ranges::stable_partition(ending, &Replica::local);
  for (const auto& replica : ending) {
    if (replica->instance) replica->instance->destroy();
  }
}

}  // namespace corvaleth
