/*
 * Lets an instance describe what it shares, and lets its game code exchange named values with the
 * copies. Apart from mp_sync() and mp_unsync(), which hand over to the engine's Replication, the
 * calls only change the instance's own groups, values and flags. Replication reads these later,
 * when it builds updates. Groups are found by name, so mp_setType() and mp_tolerance() work only
 * after the mp_add() that made the group.
 */
#include "net/engine/sync/synced_instance.h"

#include <algorithm>

#include "net/engine/nexo.h"

namespace corvaleth {
namespace {

constexpr std::size_t kMostNames = 255;  // their count travels in one byte

// The list ends where a name repeats the one before it, as the last one does for ever.
std::vector<std::string> split_names(std::string_view names) {
  std::vector<std::string> list;
  while (!names.empty() && list.size() < kMostNames) {
    // The index is the number of names found so far. "hp,mana" yields hp, mana and then mana
    // again, which ends the list at two. For the same reason "a,a,b" yields only a, so equal names
    // must not stand side by side.
    const std::string_view name = nexo_string_explode(names, ",", static_cast<int>(list.size()));
    if (!list.empty() && name == list.back()) break;
    list.emplace_back(name);
  }
  return list;
}

}  // namespace

void SyncedInstance::mp_sync() {
  if (Nexo* nexo = nexo_object(game())) nexo->replication.enrol(*this);
}

void SyncedInstance::mp_add(std::string_view group, std::string_view names, ValueType datatype,
                            double interval) {
  const Nexo* nexo = nexo_object(game());
  if (!nexo) return;
  // The group starts as FAST with a tolerance of 0 until the setters change it. With
  // use_delta_time its counter starts at 0 and the next timed pass sends it; otherwise the passes
  // first count down from 1.
  nexo_mp_groups->push_back({.name = std::string(group),
                             .variables = split_names(names),
                             .datatype = datatype,
                             .interval = interval,
                             .counter = nexo->settings.use_delta_time ? 0.0 : 1.0});
  nexo->nexo_debugger("mp_add", LogLevel::debug, "Added group {} to {}.{}", group, type_name(),
                      number_of(id()));
}

// Built-in groups pass no names, because their datatype alone selects the values.
void SyncedInstance::mp_addPosition(std::string_view group, double interval) {
  mp_add(group, "", ValueType::builtin_position, interval);
}

void SyncedInstance::mp_addBuiltinBasic(std::string_view group, double interval) {
  mp_add(group, "", ValueType::builtin_basic, interval);
}

void SyncedInstance::mp_addBuiltinPhysics(std::string_view group, double interval) {
  mp_add(group, "", ValueType::builtin_physics, interval);
}

// The pointer leads into the vector of groups, so it must not be kept across another mp_add(),
// which may move them. If several groups share a name, the first is found.
VarGroup* SyncedInstance::find_group(std::string_view name, std::string_view script,
                                     std::string_view property) {
  const auto found = std::ranges::find(*nexo_mp_groups, name, &VarGroup::name);
  if (found != nexo_mp_groups->end()) return &*found;
  if (const Nexo* nexo = nexo_object(game())) {
    nexo->nexo_debugger(script, LogLevel::warning,
                        "You tried to change the {} of a nonexistent variable group!", property);
  }
  return nullptr;
}

void SyncedInstance::mp_setType(std::string_view group, SyncType type) {
  if (VarGroup* found = find_group(group, "mp_setType", "type")) found->type = type;
}

void SyncedInstance::mp_tolerance(std::string_view group, double tolerance) {
  if (VarGroup* found = find_group(group, "mp_tolerance", "tolerance")) found->tolerance = tolerance;
}

void SyncedInstance::mp_stayAlive() {
  nexo_mp_stayAlive = true;
  // The warning has to come before persistent is set below, or it would never appear. Without an
  // engine both flags are still set.
  if (const Nexo* nexo = nexo_object(game()); nexo && !persistent) {
    nexo->nexo_debugger("mp_stayAlive", LogLevel::warning,
                        "Instance is in stay alive mode but not currently persistent!");
  }
  persistent = true;
}

void SyncedInstance::mp_map_syncIn(std::string_view name, NetValue value) {
  if (nexo_isLocal()) nexo_mp_vars.insert_or_assign(std::string(name), std::move(value));
}

// Null on the owner even if the map holds the name, since there the map contains what
// mp_map_syncIn() stored for sending.
const NetValue* SyncedInstance::received(std::string_view name) const {
  const auto found = nexo_mp_vars.find(name);
  return found == nexo_mp_vars.end() || nexo_isLocal() ? nullptr : &found->second;
}

double SyncedInstance::mp_map_syncOut(std::string_view name, double otherwise) const {
  const NetValue* value = received(name);
  return value ? value->number(otherwise) : otherwise;
}

std::string SyncedInstance::mp_map_syncOut(std::string_view name, std::string_view otherwise) const {
  const NetValue* value = received(name);
  return std::string(value ? value->text(otherwise) : otherwise);
}

void SyncedInstance::mp_unsync() {
  if (Nexo* nexo = nexo_object(game())) nexo->replication.unsync(*this);
}

// Comparing hashes is not enough while a copy's Create runs, as its owner's hash is filled in only
// afterwards. Without an engine nothing is local.
bool SyncedInstance::nexo_isLocal() const {
  const Nexo* nexo = nexo_object(game());
  return nexo && !nexo->replication.is_creating_copy() && nexo_mp_player == nexo->playerhash;
}

bool SyncedInstance::nexo_isTemp() const {
  const Nexo* nexo = nexo_object(game());
  // The second test covers the time when the temporary is still being created. It asks about the
  // engine, not this instance, so it holds for any instance that asks at that moment.
  return nexo_mp_this_was_a_temp_object || (nexo && nexo->replication.is_creating_temporary());
}

}  // namespace corvaleth
