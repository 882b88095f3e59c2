// Room changes: copies end with the room that they were seen in, and those of the new room are sent afresh.

#include "net/engine/sync/replication.h"

namespace corvaleth {

// Ends the old room in two steps. The loop lets go of what is bound to the room, then the forced
// pass sends every group of this player's instances that are still enrolled, such as stay-alive
// ones. The loop walks a snapshot, so entries dropped by leave_room() cannot disturb it.
void Replication::nexo_roomend() {
  if (!session.isConnected) return;
  session.nexo_debugger("nexo_roomend", LogLevel::debug, "ROOMEND triggered!");
  for (const auto& replica : snapshot()) {
    if (replica->instance && !replica->nexo_isStayAlive()) leave_room(replica);
  }
  nexo_forceSyncLocalInstances(session.playerhash);
}

// The caller must have checked that the replica has an instance, as it is dereferenced at once. An
// own instance is never destroyed here: it is unsynced, or left enrolled if persistent. A copy is
// destroyed even when persistent.
void Replication::leave_room(const std::shared_ptr<Replica>& replica) {
  SyncedInstance& instance = *replica->instance;
  if (replica->local) {
    if (!instance.persistent) unsync(instance);
    return;
  }
  session.nexo_debugger("nexo_roomend", LogLevel::info, "Destroyed a {}global instance {}!",
                        instance.persistent ? "persistent " : "", replica->hash);
  // The server keeps the entry, because nexo_serverRecreateInstancesLocal() can rebuild the copy
  // from its backup later.
  if (!session.isServer) forget(*replica);
  instance.destroy();
}

void Replication::nexo_roomstart() {
  if (!session.isConnected || session.playerhash.empty()) return;
  session.nexo_debugger("nexo_roomstart", LogLevel::debug, "ROOMSTART triggered!");
  if (Peer* host = session.peer_with_key(kHostKey)) {
    // The room is stored before the broadcast, which compares each listed peer's room with the
    // mover's. The host's own entry then matches and is skipped, so its instances are not
    // destroyed for having moved.
    host->room = session.current_room();
    nexo_serverBroadcastRoomChange(Peer(*host));
    nexo_serverRecreateInstancesLocal();
    return;
  }
  const auto room = static_cast<std::uint16_t>(session.current_room());
  reliable.nexo_sendNewSignedPacket(session.compose(MessageCode::CLIENT_ROOMCHANGE).u16(room).bytes());
  nexo_forceSyncLocalInstances(session.playerhash);
}

void Replication::take_room_change(const Message& message) {
  ByteReader fields = message.fields();
  const int room = fields.u16();
  Peer* listed = session.peer_at(message.from);
  if (!fields.ok() || !listed) return;
  session.nexo_debugger("nexo_serverNetworking", LogLevel::info, "Player {} moved to room {}!", listed->key,
                        room);
  // Stored before anything is sent, since nexo_syncSingleVarGroup() looks up the owner's room in
  // the peer list to address its updates.
  listed->room = room;

  const Peer mover = *listed;
  nexo_serverBroadcastRoomChange(mover);
  if (!session.isServer) return;
  nexo_serverSendAllInstances(mover);
  // With the host in room 2 and the mover entering room 5, the other peers in room 5 are asked to
  // resync. If the mover enters room 2, no request goes out.
  if (room != session.current_room()) {
    reliable.nexo_sendNewSignedPacket(session.compose(MessageCode::SERVER_PLEASE_RESYNC).bytes(),
                                      Audience{.except_key = mover.key, .room = room});
  }
}

void Replication::nexo_serverBroadcastRoomChange(const Peer& mover) {
  for (const auto& replica : snapshot()) {
    if (replica->owner != mover.hash || replica->nexo_isStayAlive()) continue;
    if (!replica->instance && !replica->backup) continue;

    // Say the mover goes from room 3 to 7. A peer in 3 is told to remove the copy, while one in 7
    // or without a room is passed over. The host needs no message, so its copy is destroyed
    // directly, once the loop is done.
    bool host_is_elsewhere = false;
    for (const Peer& peer : session.playermap) {
      if (!peer.room || peer.room == mover.room) continue;
      if (peer.is_host()) {
        host_is_elsewhere = true;
      } else {
        announce_removal(replica->hash, &peer);
      }
    }
    if (host_is_elsewhere && replica->instance) replica->instance->destroy();
  }
  nexo_forceSyncLocalInstances(mover.hash);
}

// Each group goes to its owner's room, so the newcomer gets all of its new one.
void Replication::nexo_serverSendAllInstances(const Peer& newcomer) {
  session.nexo_debugger("nexo_serverSendAllInstances", LogLevel::debug,
                        "Sending all instances to {} due to room change.", newcomer.key);
  for (const auto& replica : globalInstances) {
    // The newcomer's own groups are left out, as the forced pass that ends
    // nexo_serverBroadcastRoomChange() has already covered them.
    if (replica->owner != newcomer.hash) send_groups(*replica);
  }
}

void Replication::nexo_serverRecreateInstancesLocal() {
  session.nexo_debugger("nexo_serverRecreateInstancesLocal", LogLevel::debug,
                        "Recreating local missing instances...");
  for (const auto& replica : snapshot()) {
    if (!session.isServer) return;
    if (replica->instance || !replica->backup) continue;
    // A stay-alive instance is rebuilt wherever its owner is, any other only while its owner
    // shares the host's room.
    if (!replica->backup->stayAlive && !is_in_host_room(replica->owner)) continue;
    SyncedInstance* copy = create_copy(*replica);
    if (!copy) continue;

    const Variables& values = replica->backup->backupVars;
    for (const BuiltinValue& builtin : all_builtin_values()) {
      // A property that the backup lacks, or holds as something other than a number, keeps the
      // value that the new copy already has.
      const auto found = values.find(builtin.key);
      if (found != values.end() && found->second.is_number()) builtin.set(*copy, found->second.number());
    }
    copy->nexo_mp_vars = values;
    copy->end_step();
  }
}

}  // namespace corvaleth
