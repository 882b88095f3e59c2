#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine/reliable_messages.h"
#include "net/engine/sync/synced_instance.h"
#include "net/engine/sync/update.h"

namespace corvaleth {

// All that this side knows under one instance hash. It may outlive the instance.
struct Replica {
  // The host's record of a client's instance, by which it serves rooms that it is not in itself.
  struct Backup {
    bool stayAlive = false;
    Variables backupVars;  // as last received
    Variables syncVars;    // as last sent on the owner's behalf
  };

  std::string hash;
  std::string owner;
  TypeId object = TypeId::none;
  bool local = false;
  Ref<SyncedInstance> instance;
  std::shared_ptr<VarGroups> groups;
  std::optional<Backup> backup;

  bool nexo_isStayAlive() const { return instance ? instance->stays_alive() : backup && backup->stayAlive; }
};

// Keeps the copies of synced instances up to date, room by room. Clients send only to the host, which passes
// each update on to the players in its owner's room.
class Replication {
 public:
  // What another peer can make this side hold. An update that would exceed these is dropped.
  static constexpr std::size_t kMostInstancesPerPlayer = 64;
  static constexpr std::size_t kMostInstances = 4096;
  static constexpr std::size_t kMostVariables = 512;
  static constexpr std::size_t kMostVariableBytes = std::size_t{128} << 10;
  // A plain update that left before the host removed its instance may still come in after the removal, and
  // would bring back a copy that nobody moves any more. For so long a client takes none for an instance just
  // removed.
  static constexpr double kLateUpdateMilliseconds = 1000;

  using Replicas = std::vector<std::shared_ptr<Replica>>;

  Replication(Session& session, ReliableMessages& reliable) : session(session), reliable(reliable) {}

  void nexo_syncGroupNow(std::initializer_list<std::string_view> names = {});
  // The player's first instance of exactly that type.
  SyncedInstance* nexo_findPlayerInstance(TypeId object, std::string_view player_hash) const;

  // Oldest first.
  const Replicas& replicas() const { return globalInstances; }
  const Replica* find(std::string_view hash) const { return lookup(hash).get(); }
  bool is_creating_copy() const { return tmp_creatingNetworkInstance; }
  bool is_creating_temporary() const { return tmp_instanceForceCreated; }

  // ---- What SyncedInstance calls.

  void enrol(SyncedInstance& instance);
  void unsync(SyncedInstance& instance);

  // ---- What the engine calls.

  void nexo_syncInstances();
  void nexo_forceSyncLocalInstances(const std::string& player_hash);
  void nexo_roomend();
  void nexo_roomstart();

  void nexo_recieveVarGroup(const Message& message);
  void take_client_removal(const Message& message);
  void take_server_removal(const Message& message);
  void take_room_change(const Message& message);

  // Gives the instances made before the greeting their owner.
  void claim_local_instances();
  void remove_instances_of(const std::string& player_hash);
  void destroy_all();

 private:
  enum class Pass : std::uint8_t { timed, forced };

  std::shared_ptr<Replica> lookup(std::string_view hash) const;
  // Creating or destroying an instance runs game code, which may do anything; so walks go over a copy.
  Replicas snapshot() const { return globalInstances; }
  void forget(const Replica& replica);
  void remove(const std::shared_ptr<Replica>& replica);
  void announce_removal(const std::string& hash, const Peer* only_to = nullptr);

  void send_groups(Replica& replica);
  void nexo_syncSingleVarGroup(Replica& replica, const VarGroup& group, Pass pass);
  bool can_send(const Replica& replica, const VarGroup& group, std::string_view verb) const;

  void remember_removal(const std::string& hash);
  bool was_just_removed(const std::string& hash) const;

  bool accepts(const Update& update, const Replica* known, const Endpoint& from) const;
  bool client_accepts(const Update& update, const Replica* known) const;
  bool host_accepts(const Update& update, const Replica* known, const Endpoint& from) const;
  bool has_room_for(const Update& update, const Replica* known) const;
  void nexo_clientRecieveVarGroup(Replica& replica, const Update& update);
  void nexo_serverRecieveVarGroup(Replica& replica, const Update& update, const Message& message);
  SyncedInstance* create_copy(Replica& replica);
  bool is_in_host_room(const std::string& player_hash) const;

  void leave_room(const std::shared_ptr<Replica>& replica);
  void nexo_serverBroadcastRoomChange(const Peer& mover);
  void nexo_serverSendAllInstances(const Peer& newcomer);
  void nexo_serverRecreateInstancesLocal();

  Session& session;
  ReliableMessages& reliable;
  Replicas globalInstances;
  std::map<std::string, double> removed_at;  // on a client: when the host removed each, in milliseconds
  bool tmp_creatingNetworkInstance = false;
  bool tmp_instanceForceCreated = false;
};

}  // namespace corvaleth
