#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/physics/body.h"
#include "net/engine/sync/var_group.h"

namespace corvaleth {

// An instance of which the other peers hold a copy. The peer that creates it owns it; the engine creates the
// copies at its first update, in the owner's room or, if it stays alive, everywhere. The same Create runs on
// all of them: mp_sync() first, then the groups. Only the types listed in replication_receive.cpp are copied.
// It is a Body because an avatar stands in for a hero, as a target, a shooter and a rider.
class SyncedInstance : public Body {
 public:
  std::string nexo_mp_id;      // its instance hash, the same on every peer
  std::string nexo_mp_player;  // its owner's hash. On a copy both are "" until Create has returned

  // ---- In Create, with the engine started.

  void mp_sync();
  // `names` are joined by commas. The interval is in seconds; a new group is due at once.
  void mp_add(std::string_view group, std::string_view names, ValueType datatype, double interval);
  void mp_addPosition(std::string_view group, double interval);
  void mp_addBuiltinBasic(std::string_view group, double interval);
  void mp_addBuiltinPhysics(std::string_view group, double interval);
  void mp_setType(std::string_view group, SyncType type);
  void mp_tolerance(std::string_view group, double tolerance);
  // It survives room changes, and its updates reach every room.
  void mp_stayAlive();

  // ---- Named values. A group is sent only once all of its names have a value.

  // Does nothing on a copy, where it would overwrite what has just arrived.
  void mp_map_syncIn(std::string_view name, NetValue value);
  // What a copy last received. The owner gets `otherwise`, as does a copy without a value of that kind.
  double mp_map_syncOut(std::string_view name, double otherwise) const;
  std::string mp_map_syncOut(std::string_view name, std::string_view otherwise) const;

  // Has the copies removed; the instance lives on. Called on a copy, it destroys that copy.
  void mp_unsync();

  bool nexo_isLocal() const;
  // A copy that the host makes only to learn the groups of an instance in another room, and destroys at once.
  bool nexo_isTemp() const;

  bool stays_alive() const { return nexo_mp_stayAlive; }
  const Variables& synced_values() const { return nexo_mp_vars; }

 private:
  friend class Replication;

  VarGroup* find_group(std::string_view name, std::string_view script, std::string_view property);
  const NetValue* received(std::string_view name) const;

  std::shared_ptr<VarGroups> nexo_mp_groups = std::make_shared<VarGroups>();
  Variables nexo_mp_vars;
  Variables nexo_mp_vars_sync;  // as last sent
  bool nexo_mp_stayAlive = false;
  bool nexo_mp_this_was_a_temp_object = false;
};

}  // namespace corvaleth
