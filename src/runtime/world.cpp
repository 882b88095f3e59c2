/*
 * Keeps a game's instances: creates them, files them, answers queries and frees them. The
 * instances list owns them in order of serial, and members lists them by family. A living instance
 * is found by search either through the loose lists or, once it is fixed, through the space index.
 * Destruction marks an instance as gone and takes it out of the index, but the other lists and its
 * memory last until collect_garbage. Populate needs an empty index, which clear_room leaves
 * behind.
 */
#include "runtime/world.h"

#include <fmt/core.h>

#include "runtime/game.h"
#include "runtime/load_error.h"
#include "runtime/space_index.h"

namespace corvaleth {
namespace {

template <class Keep>
std::vector<Instance*> select(const std::vector<Instance*>& list, Keep keep) {
  std::vector<Instance*> chosen;
  std::copy_if(list.begin(), list.end(), std::back_inserter(chosen), keep);
  return chosen;
}

bool is_present(const Instance* instance) { return instance->present(); }

}  // namespace

World::World(Game& game, const Catalog& catalog)
    : game(game),
      catalog(catalog),
      members(Catalog::kMostTypes),
      loose(Catalog::kMostTypes),
      index(std::make_unique<SpaceIndex>()) {}

World::~World() {
  // Whoever still holds one of these slots must read null, not a freed instance.
  for (const auto& instance : instances) {
    if (instance->self) *instance->self = nullptr;
  }
}

// ---- Creation and destruction.

TypeId World::bound(TypeId type) const {
  if (catalog.binding(type)) return type;
  throw std::logic_error(fmt::format("{} is bound to no class", catalog.types.name(type)));
}

Instance& World::construct(TypeId type, InstanceId id, Point at) {
  const Catalog::Binding* binding = catalog.binding(type);
  if (!binding) {
    game.log(fmt::format("type {} ({}) is bound to no class", number_of(type), catalog.types.name(type)));
    // An unbound type still yields a plain instance, so callers always get a reference.
    binding = &classless;
  }
  Instance& instance =
      *instances.emplace_back(binding->make ? binding->make() : std::make_unique<Instance>());
  instance.owner = &game;
  instance.home = this;
  instance.sprites = &game.sprites();
  instance.binding = binding;
  // Serials only rise, which keeps instances, members and awake sorted by age as they are appended
  // to. First, wake and collect_garbage rely on that order.
  instance.serial = ++last_serial;
  instance.own_id = id;
  instance.own_type = type;
  instance.x = instance.xprevious = instance.xstart = at.x;
  instance.y = instance.yprevious = instance.ystart = at.y;

  const Traits& traits = binding->traits;
  instance.sprite_index = traits.sprite;
  instance.mask_index = traits.mask;
  instance.depth = traits.depth;
  instance.visible = traits.visible;
  instance.persistent = traits.persistent;

  by_id[id] = &instance;
  for (const TypeId family : binding->lineage) {
    members[number_of(family)].push_back(&instance);
    loose[number_of(family)].push_back(&instance);
  }
  instance.listed_awake = true;
  awake.push_back(&instance);
  return instance;
}

Instance& World::spawn(TypeId type, double x, double y) {
  Instance& instance = construct(type, InstanceId{next_id++}, {x, y});
  instance.create();
  finish_creation(instance);
  return instance;
}

void World::place(const Placement& placement, const Room& room) {
  if (find(placement.id)) return;  // a persistent instance from an earlier visit
  Instance& instance = construct(placement.type, placement.id, placement.at);
  instance.image_xscale = placement.scale.x;
  instance.image_yscale = placement.scale.y;
  // The class sets its defaults first, so that the values from the room file override them. The
  // scale is already in place for create to read.
  instance.create();
  try {
    for (const RoomValue& value : placement.values) {
      // The class's own set_value is asked first, then the base version by a direct call, so an
      // override need not pass on the common keys.
      if (!instance.set_value(value) && !instance.Instance::set_value(value)) {
        throw LoadError(fmt::format("{} takes no value \"{}\"", instance.type_name(), value.key));
      }
    }
  } catch (const LoadError& error) {
    throw LoadError(room.file, placement.line, error.what());
  }
  finish_creation(instance);
}

void World::finish_creation(Instance& instance) {
  // Runs after create and the room's values, because the index stores the shape as it is now. An
  // instance that is not fixed, or has no shape, stays loose.
  if (!instance.binding->traits.fixed || instance.destroyed() || instance.shape().empty()) return;
  for (const TypeId family : instance.binding->lineage) {
    List& list = loose[number_of(family)];
    // Searched from the back, where the newest stand; create may have spawned others behind it.
    // The reverse iterator's base lies one past the match, hence the - 1. The instance must be in
    // the list.
    list.erase(std::find(list.rbegin(), list.rend(), &instance).base() - 1);
  }
  index->insert(instance);
}

void World::destroy(Instance& instance) {
  if (instance.destroyed()) return;
  // References are cut before on_destroy runs, so code called from there no longer reaches the
  // instance through them.
  instance.life = Instance::Life::dying;
  if (instance.self) *instance.self = nullptr;
  instance.on_destroy();
  discard(instance);
}

void World::discard(Instance& instance) {
  if (instance.life == Instance::Life::gone) return;
  // Set before clean_up, so that a nested discard returns at once and clean_up runs a single time.
  instance.life = Instance::Life::gone;
  if (instance.self) *instance.self = nullptr;
  if (instance.indexed) index->remove(instance);
  by_id.erase(instance.own_id);
  // Remembers which family lists now hold a dead entry, so that collect_garbage scans no others.
  untidy |= instance.binding->families;
  oldest_dead = std::min(oldest_dead, instance.serial);
  instance.clean_up();
}

void World::destroy_all(TypeId family) {
  // The list is a copy, so on_destroy may create or destroy instances while the loop runs.
  for (Instance* instance : all(family)) instance->destroy();
}

void World::collect_garbage() {
  const auto gone = [](const auto& instance) { return instance->life == Instance::Life::gone; };
  const bool has_garbage = oldest_dead != kNoneDead;
  if (has_garbage || has_new_sleepers) {
    std::erase_if(awake, [&gone](Instance* instance) {
      // The flag is updated along with the removal, since wake trusts it to tell whether the
      // instance is already in the list.
      instance->listed_awake = !instance->resting && !gone(instance);
      return !instance->listed_awake;
    });
  }
  if (has_garbage) {
    for (std::size_t family = 0; family < untidy.size(); ++family) {
      if (!untidy[family]) continue;
      std::erase_if(members[family], gone);
      std::erase_if(loose[family], gone);
    }
    // The dead are mostly young, so the old tiles at the front are spared the visit.
    const auto first_dead = std::partition_point(
        instances.begin(), instances.end(), [this](const auto& one) { return one->serial < oldest_dead; });
    // Freed last, because the tests above read each instance's life through plain pointers. If the
    // serials are 1, 4, 7, 9 and the oldest dead is 7, only the last two are visited.
    instances.erase(std::remove_if(first_dead, instances.end(), gone), instances.end());
  }
  untidy.reset();
  oldest_dead = kNoneDead;
  has_new_sleepers = false;
}

// ---- Rooms.

void World::populate(const Room& room) {
  index->resize(room.width, room.height);
  // Terrain goes first, so that it already stands when the create of the other placements runs.
  for (const bool terrain : {true, false}) {
    for (const Placement& placement : room.placements) {
      if (catalog.binding(placement.type)->traits.terrain == terrain) place(placement, room);
    }
  }
  // Works on a snapshot: instances that room_start creates are not visited, and one destroyed by
  // an earlier room_start is skipped.
  for (Instance* instance : everything()) {
    if (!instance->destroyed()) instance->room_start();
  }
}

void World::clear_room(bool spare_persistent) {
  // By position, for a clean-up may create instances, and those must go too.
  for (std::size_t at = 0; at < instances.size(); ++at) {  // NOLINT(modernize-loop-convert)
    Instance& instance = *instances[at];
    if (spare_persistent && instance.persistent && !instance.destroyed()) {
      instance.activate();
      // A survivor must leave the index, which the next populate resizes and so empties.
      unfix(instance);
    } else {
      discard(instance);
    }
  }
  collect_garbage();
}

// ---- Resting and deactivation.

void World::wake(Instance& instance) {
  // If the instance is still listed, clearing the mark is enough to keep collect_garbage from
  // dropping it.
  instance.resting = false;
  if (instance.listed_awake || instance.destroyed()) return;
  instance.listed_awake = true;
  const auto place = std::upper_bound(awake.begin(), awake.end(), &instance, older);
  // Keeps the cursor on the same instance. With serials 1, 4, 9 and the cursor on 4, serial 3 goes
  // in at position 1 and the cursor moves from 1 to 2.
  if (static_cast<std::size_t>(place - awake.begin()) <= cursor) ++cursor;
  awake.insert(place, &instance);
}

void World::unfix(Instance& instance) {
  if (!instance.indexed) return;
  index->remove(instance);
  // Appended regardless of age, so unlike members the loose lists are not sorted.
  for (const TypeId family : instance.binding->lineage) loose[number_of(family)].push_back(&instance);
  wake(instance);
}

void World::deactivate_all(const Instance* except) {
  for (const auto& instance : instances) {
    if (instance.get() != except) instance->deactivate();
  }
}

void World::activate_all() {
  for (const auto& instance : instances) instance->activate();
}

void World::deactivate(TypeId family) {
  for (Instance* instance : members_of(family)) instance->deactivate();
}

void World::activate(TypeId family) {
  for (Instance* instance : members_of(family)) instance->activate();
}

// ---- Queries.

bool World::older(const Instance* a, const Instance* b) { return a->serial < b->serial; }

const World::List& World::members_of(TypeId family) const {
  static const List kNobody;
  return family == TypeId::none ? kNobody : members.at(number_of(family));
}

int World::count(TypeId family) const {
  const List& list = members_of(family);
  return static_cast<int>(std::count_if(list.begin(), list.end(), is_present));
}

Instance* World::first(TypeId family) const {
  const List& list = members_of(family);
  // Members are in order of creation, so this is the oldest one present.
  const auto found = std::find_if(list.begin(), list.end(), is_present);
  return found == list.end() ? nullptr : *found;
}

Instance* World::nearest(TypeId family, double x, double y) const {
  Instance* best = nullptr;
  double least = HUGE_VAL;
  for (Instance* instance : members_of(family)) {
    const double distance = point_distance(x, y, instance->x, instance->y);
    // Of two at the same distance the older wins, as a tie does not replace it.
    if (instance->present() && distance < least) {
      best = instance;
      least = distance;
    }
  }
  return best;
}

std::vector<Instance*> World::all(TypeId family) const { return select(members_of(family), is_present); }

std::vector<Instance*> World::all_even_hidden(TypeId family) const {
  // Deactivated instances are included, and so is one whose on_destroy is still running.
  return select(members_of(family),
                [](const Instance* instance) { return instance->life != Instance::Life::gone; });
}

std::vector<Instance*> World::everything() const {
  List living;
  for (const auto& instance : instances) {
    if (!instance->destroyed()) living.push_back(instance.get());
  }
  return living;
}

Instance* World::find(InstanceId id) const {
  const auto found = by_id.find(id);
  // An instance stays in by_id while its on_destroy runs, so its life is checked too.
  return found == by_id.end() || found->second->destroyed() ? nullptr : found->second;
}

// Visits what the region meets, in no order, until `visit` answers true.
template <class Visit>
bool World::search(const Region& region, const Filter& filter, Visit visit) const {
  if (filter.family == TypeId::none || region.box().width() <= 0) return false;
  const int family = number_of(filter.family);
  const auto counts = [&filter](const Instance* instance) {
    return instance != filter.except && instance->present();
  };

  const auto visit_fixed = [&](const SpaceIndex::Entry& entry) {
    // A cell mixes all families, so each entry is tested for the one wanted; the loose lists are
    // already split by family.
    if (!(*entry.families)[family] || !counts(entry.instance)) return false;
    // The index has found the boxes to overlap, which settles the matter when both shapes are
    // plain boxes. Only the others need the closer test.
    const bool met = (entry.is_box && region.is_box()) || entry.instance->touches(region, filter.precision);
    return met && visit(entry.instance);
  };
  if (index->holds(filter.family) && index->search(region.box(), visit_fixed)) return true;

  // The list is walked in place, so visit must not create, destroy or unfix instances.
  for (Instance* instance : loose[family]) {
    if (counts(instance) && instance->touches(region, filter.precision) && visit(instance)) return true;
  }
  return false;
}

bool World::any_in(const Region& region, const Filter& filter) const {
  return search(region, filter, [](Instance*) { return true; });
}

Instance* World::first_in(const Region& region, const Filter& filter) const {
  Instance* oldest = nullptr;
  search(region, filter, [&oldest](Instance* instance) {
    // Matches arrive by cell and then from the loose list, so the oldest is known only after all
    // have been seen; answering false keeps the search going.
    if (!oldest || older(instance, oldest)) oldest = instance;
    return false;
  });
  return oldest;
}

std::vector<Instance*> World::all_in(const Region& region, const Filter& filter) const {
  List found;
  search(region, filter, [&found](Instance* instance) {
    found.push_back(instance);
    return false;
  });
  // Sorting by serial makes the result independent of how the instances are filed.
  std::sort(found.begin(), found.end(), older);
  return found;
}

}  // namespace corvaleth
