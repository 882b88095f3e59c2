#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/catalog.h"
#include "runtime/room.h"
#include "runtime/shape.h"

namespace corvaleth {

class Game;
class Instance;
class SpaceIndex;

// Owns the instances and answers questions about them.
//
// A `family` is a type with all its descendants. Queries see only what exists: neither the destroyed nor
// the deactivated. Lists are snapshots in creation order, and "first" means the oldest. A pointer stays
// valid until the end of the step, even if its instance is destroyed; to keep one longer, use a Ref.
class World {
 public:
  World(Game& game, const Catalog& catalog);
  ~World();

  // Create has run when these return; it may have destroyed the instance, which is harmless to write to.
  Instance& spawn(TypeId type, double x, double y);
  template <class T>
  T& spawn(double x, double y) {
    return static_cast<T&>(spawn(bound(type_of<T>), x, y));
  }
  void destroy_all(TypeId family);

  bool exists(TypeId family) const { return first(family) != nullptr; }
  int count(TypeId family) const;
  Instance* first(TypeId family) const;
  Instance* nearest(TypeId family, double x, double y) const;
  std::vector<Instance*> all(TypeId family) const;
  // Also those that are deactivated, and those whose Destroy is running now.
  std::vector<Instance*> all_even_hidden(TypeId family) const;
  // Every instance that is not destroyed, deactivated or not.
  std::vector<Instance*> everything() const;
  // Finds a deactivated instance too.
  Instance* find(InstanceId id) const;

  template <class T>
  T* first() const {
    return static_cast<T*>(first(type_of<T>));
  }
  template <class T>
  T* nearest(double x, double y) const {
    return static_cast<T*>(nearest(type_of<T>, x, y));
  }
  template <class T>
  std::vector<T*> all() const {
    return cast<T>(all(type_of<T>));
  }
  template <class T>
  std::vector<T*> all_even_hidden() const {
    return cast<T>(all_even_hidden(type_of<T>));
  }
  template <class T>
  static std::vector<T*> cast(const std::vector<Instance*>& instances) {
    std::vector<T*> typed;
    typed.reserve(instances.size());
    for (Instance* instance : instances) typed.push_back(static_cast<T*>(instance));
    return typed;
  }

  // Collision queries. Instance has shorter forms that leave the caller out.
  struct Filter {
    TypeId family;
    const Instance* except = nullptr;
    Precision precision = Precision::exact;
  };
  bool any_in(const Region& region, const Filter& filter) const;
  Instance* first_in(const Region& region, const Filter& filter) const;
  std::vector<Instance*> all_in(const Region& region, const Filter& filter) const;

  // A deactivated instance gets no events and is hidden from queries. It acts at once.
  void deactivate_all(const Instance* except = nullptr);
  void activate_all();
  void deactivate(TypeId family);
  void activate(TypeId family);

 private:
  friend class Game;
  friend class Instance;
  friend class Passes;

  using List = std::vector<Instance*>;

  static bool older(const Instance* a, const Instance* b);

  TypeId bound(TypeId type) const;
  Instance& construct(TypeId type, InstanceId id, Point at);
  void place(const Placement& placement, const Room& room);
  void finish_creation(Instance& instance);
  void destroy(Instance& instance);
  void discard(Instance& instance);
  void unfix(Instance& instance);
  void wake(Instance& instance);

  void populate(const Room& room);
  void clear_room(bool spare_persistent);
  void collect_garbage();

  template <class Visit>
  bool search(const Region& region, const Filter& filter, Visit visit) const;
  const List& members_of(TypeId family) const;

  Game& game;
  const Catalog& catalog;
  Catalog::Binding classless;

  std::vector<std::unique_ptr<Instance>> instances;
  std::unordered_map<InstanceId, Instance*> by_id;
  std::vector<List> members;  // by family
  std::vector<List> loose;    // by family: those that are not in the index
  std::unique_ptr<SpaceIndex> index;

  List awake;              // whom the passes of a step visit
  std::size_t cursor = 0;  // the running pass's place in `awake`

  static constexpr std::uint64_t kNoneDead = UINT64_MAX;
  std::uint64_t oldest_dead = kNoneDead;  // the lowest serial that awaits freeing
  bool has_new_sleepers = false;
  Catalog::Family untidy;  // the families whose lists hold the destroyed

  std::uint64_t last_serial = 0;
  int next_id = kFirstRunTimeId;
};

}  // namespace corvaleth
