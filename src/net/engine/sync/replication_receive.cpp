// Taking updates: whether to believe one, the copy that it concerns, and the host's backup and relay.

#include <algorithm>
#include <array>

#include "catalog/objects.h"
#include "net/engine/sync/replication.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr std::string_view kScript = "nexo_recieveVarGroup";

// An update creates the instance that it names, so it may name no other type than these.
constexpr std::array kSyncedTypes{
    type::obj_client_handler,    type::obj_server_handler,          type::obj_homehost_handler,
    type::obj_MultiplayerPlayer, type::obj_MultiplayerPlayer_Extra, type::obj_Bullet_Handler,
    type::obj_p2_mouse,
};

// Where a copy waits for its first position.
constexpr double kOutOfSight = -100;

// Of the value held and the one received, the one to keep.
const NetValue& nexo_RecieveVar(const NetValue& held, const Update::Value& received, const Update& update) {
  // A built-in variable's own type overrides the one that the update names. A number changes only
  // when it leaves the tolerance around the held one: with 10 held and a tolerance of 2, 12 is
  // dropped and 12.5 taken. Slow drift still gets through, as the held value is the measure: 11,
  // 12, 13 ends at 13. A NaN compares false both ways and leaves the held number.
  const ValueType type = received.builtin ? received.builtin->type : update.datatype;
  if (!held.is_number() || type == ValueType::text || type == ValueType::flag) return received.value;
  const double value = received.value.number();
  const bool differs = value > held.number() + update.tolerance || value < held.number() - update.tolerance;
  return differs ? received.value : held;
}

const NetValue& take_into(Variables& variables, const Update::Value& received, const Update& update) {
  NetValue& held = variables[received.name];
  held = nexo_RecieveVar(held, received, update);
  return held;
}

// Measures the set as it would be after the update, so a replaced variable counts with its new
// value only. With 500 names held, 12 new ones make 512 and pass; 13 are too many. A new name that
// the update repeats is counted each time.
bool fits(const Variables& held, const Update& update) {
  std::size_t names = held.size();
  std::size_t bytes = 0;
  for (const auto& [name, value] : held) {
    const bool replaced = std::ranges::find(update.values, name, &Update::Value::name) != update.values.end();
    if (!replaced) bytes += name.size() + value.text().size();
  }
  for (const Update::Value& received : update.values) {
    if (!held.contains(received.name)) ++names;
    bytes += received.name.size() + received.value.text().size();
  }
  return names <= Replication::kMostVariables && bytes <= Replication::kMostVariableBytes;
}

}  // namespace

void Replication::nexo_recieveVarGroup(const Message& message) {
  const std::optional<Update> update = parse_update(session, message);
  if (!update) return;
  std::shared_ptr<Replica> replica = lookup(update->instance_hash);
  // Only a plain update is held back. A reliable one for the same hash may create the instance
  // again, even within that time.
  if (!replica && message.delivery == Delivery::plain && was_just_removed(update->instance_hash)) return;
  // The owner is listed only after the update has been accepted, so a refused one cannot fill the
  // player list.
  if (!accepts(*update, replica.get(), message.from) || !session.learn_of_player(update->owner)) return;

  if (!replica) {
    replica = globalInstances.emplace_back(std::make_shared<Replica>(
        Replica{.hash = update->instance_hash, .owner = update->owner, .object = update->object}));
  }
  if (session.isServer) {
    nexo_serverRecieveVarGroup(*replica, *update, message);
  } else {
    nexo_clientRecieveVarGroup(*replica, *update);
  }
}

bool Replication::accepts(const Update& update, const Replica* known, const Endpoint& from) const {
  const bool is_synced_type = std::ranges::find(kSyncedTypes, update.object) != kSyncedTypes.end();
  return is_synced_type &&
         (session.isServer ? host_accepts(update, known, from) : client_accepts(update, known)) &&
         has_room_for(update, known);
}

bool Replication::client_accepts(const Update& update, const Replica* known) const {
  if (session.playerhash.empty()) {
    session.nexo_debugger(kScript, LogLevel::info,
                          "Recieved vargroup but we are not continuing: We don't have a playerhash yet.");
    return false;
  }
  if (update.room != session.current_room() && !update.stay_alive) {
    session.nexo_debugger(kScript, LogLevel::info,
                          "Recieved vargroup but this instance is not in our room (and not stayAlive).");
    return false;
  }
  if (update.owner == session.playerhash || (known && known->local)) {
    session.nexo_debugger("nexo_clientRecieveVarGroup", LogLevel::warning,
                          "Recieved own instance!! Skipping! Fix!");
    return false;
  }
  return true;
}

bool Replication::host_accepts(const Update& update, const Replica* known, const Endpoint& from) const {
  const Peer* sender = session.peer_at(from);
  // A client speaks only for itself: the owner named must be the sender, and an instance already
  // known must be the sender's too.
  if (!sender || sender->hash != update.owner || (known && known->owner != update.owner)) return false;
  // Every peer takes the owner of the server record for the host, a part that only a home host gives away.
  if (update.object == type::obj_server_handler)
    return session.game.world().exists(type::obj_homehost_handler);
  // The home host object is what opens the branch above, so no client's update may create one
  // here.
  return update.object != type::obj_homehost_handler;
}

bool Replication::has_room_for(const Update& update, const Replica* known) const {
  if (!known) {
    // With 63 instances held for an owner the 64th is still taken and the next refused. An
    // instance already known is measured by its variables instead.
    const auto owned =
        static_cast<std::size_t>(std::ranges::count(globalInstances, update.owner, &Replica::owner));
    return owned < kMostInstancesPerPlayer && globalInstances.size() < kMostInstances;
  }
  if (known->backup) return fits(known->backup->backupVars, update);
  return !known->instance || fits(known->instance->nexo_mp_vars, update);
}

// Null if the copy ended itself, or the connection, in its Create.
SyncedInstance* Replication::create_copy(Replica& replica) {
  session.nexo_debugger(kScript, LogLevel::debug, "Got a new instance for {}. Creating:", replica.hash);
  // While this is set, enrol() returns at once. Otherwise a copy that enrols in its Create would
  // get a new hash and count as this side's own.
  tmp_creatingNetworkInstance = true;
  Instance& created = session.game.world().spawn(replica.object, kOutOfSight, kOutOfSight);
  tmp_creatingNetworkInstance = false;

  auto* copy = dynamic_cast<SyncedInstance*>(&created);
  // The first copy supplies the groups and the record keeps them, so a copy made later is given
  // the same ones below.
  if (!replica.groups) replica.groups = copy ? copy->nexo_mp_groups : std::make_shared<VarGroups>();
  if (!copy || !session.isConnected) created.destroy();
  if (!copy || copy->destroyed()) return nullptr;

  copy->nexo_mp_id = replica.hash;
  copy->nexo_mp_player = replica.owner;
  copy->nexo_mp_groups = replica.groups;
  replica.instance = copy;
  return copy;
}

void Replication::nexo_clientRecieveVarGroup(Replica& replica, const Update& update) {
  SyncedInstance* copy = replica.instance ? replica.instance.get() : create_copy(replica);
  if (!copy) return;
  for (const Update::Value& received : update.values) {
    if (const BuiltinValue* builtin = received.builtin) {
      // nexo_RecieveVar may return a reference to its first argument, which may be a temporary
      // here, so the number is read within the same expression.
      builtin->set(*copy, nexo_RecieveVar(builtin->get(*copy), received, update).number());
    } else {
      take_into(copy->nexo_mp_vars, received, update);
    }
  }
}

bool Replication::is_in_host_room(const std::string& player_hash) const {
  const Peer* player = session.peer_with_hash(player_hash);
  // A room that is still unknown equals no room number, so such a player counts as being
  // elsewhere.
  return player && player->room == session.current_room();
}

void Replication::nexo_serverRecieveVarGroup(Replica& replica, const Update& update, const Message& message) {
  // Only a Create can tell the host an instance's groups, so one of another room exists for a moment.
  const bool belongs_here = update.stay_alive || is_in_host_room(replica.owner);
  // Once a backup exists, updates from another room create no instance; they only refresh the
  // backup and are passed on.
  const bool temporary = !belongs_here && !replica.backup;
  if (!replica.instance && (belongs_here || temporary)) {
    tmp_instanceForceCreated = temporary;
    create_copy(replica);
    tmp_instanceForceCreated = false;
    // The Create may have ended the hosting, and then there is nothing left to back up or pass on.
    if (!session.isServer) return;
  }
  if (!replica.backup) replica.backup = {.stayAlive = update.stay_alive};

  SyncedInstance* copy = replica.instance.get();
  for (const Update::Value& received : update.values) {
    // The tolerance is applied to the backup, and the copy gets the value kept: with 10 in the
    // backup, a tolerance of 2 and 11 received, both end at 10.
    const NetValue& kept = take_into(replica.backup->backupVars, received, update);
    if (copy && received.builtin) received.builtin->set(*copy, kept.number());
    if (copy && !received.builtin) copy->nexo_mp_vars[received.name] = kept;
  }

  const std::string sender = peer_key(message.from);
  Audience audience{.except_key = sender};
  // Unless the instance stays alive, only players in the room that the update names get it. The
  // bytes go on as received, not as kept here, so each client applies the tolerance to its own
  // values.
  if (!replica.nexo_isStayAlive()) audience.room = update.room;
  reliable.send(message.delivery, message.bytes, audience);

  if (temporary && copy) {
    session.nexo_debugger("nexo_serverRecieveVarGroup", LogLevel::warning, "Deleted a temporary instance.");
    // Set before destroy(), so that whatever runs there can see it. Only the instance is ended
    // here; the record with its groups and backup is meant to serve later updates.
    copy->nexo_mp_this_was_a_temp_object = true;
    copy->destroy();
  }
}

}  // namespace corvaleth
