/*
 * Builds the table of types and answers questions about it. add() copies into a new type what its
 * parent has gathered, so is_a() needs no walk up the parents, but parents have to come first.
 */
#include "runtime/catalog.h"

#include <stdexcept>
#include <string>

#include "runtime/instance.h"

namespace corvaleth {

void Catalog::add(TypeId type, TypeId parent, const Traits& traits,
                  std::function<std::unique_ptr<Instance>()> make) {
  const std::string name(types.name(type));
  if (bindings.contains(type)) throw std::logic_error(name + " is bound twice");

  Binding entry{.make = std::move(make), .parent = parent, .traits = traits, .lineage = {type}};
  if (parent != TypeId::none) {
    const Binding* base = binding(parent);
    if (!base) throw std::logic_error(name + " is bound before its parent");
    entry.lineage.insert(entry.lineage.end(), base->lineage.begin(), base->lineage.end());
    // A child can gain these three traits but cannot shed one that its parent has.
    entry.traits.terrain |= base->traits.terrain;
    entry.traits.carries_riders |= base->traits.carries_riders;
    entry.traits.always_active |= base->traits.always_active;
  }
  // A type number of 512 or more makes set() throw, before the type is bound.
  for (const TypeId family : entry.lineage) entry.families.set(number_of(family));
  bindings.emplace(type, std::move(entry));
}

const Catalog::Binding* Catalog::binding(TypeId type) const {
  const auto found = bindings.find(type);
  return found == bindings.end() ? nullptr : &found->second;
}

bool Catalog::is_a(TypeId type, TypeId family) const {
  const Binding* entry = binding(type);
  // has() comes first because the bitset's [] does not check its index.
  return entry && types.has(number_of(family)) && entry->families[number_of(family)];
}

const Catalog::ServiceMaker* Catalog::service_maker(const void* key) const {
  const auto found = services.find(key);
  return found == services.end() ? nullptr : &found->second;
}

}  // namespace corvaleth
