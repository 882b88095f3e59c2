#pragma once

#include "runtime/instance.h"

namespace corvaleth {

// Nothing, an instance, or a type that stands for its first instance.
class Target {
 public:
  Target() = default;
  Target(std::nullptr_t) {}
  Target(Instance* instance) : one(instance) {}
  Target(TypeId family) : family(family) {}

  // Null when there is no such instance now.
  Instance* get(const World& world) const { return family == TypeId::none ? one.get() : world.first(family); }

  bool is_set() const { return family != TypeId::none || one || one.expired(); }
  // A type never equals an instance.
  bool is(const Instance& instance) const { return one == &instance; }
  bool is(TypeId type) const { return family == type; }
  // The instance is the one named, or is of the family named.
  bool covers(const Instance& instance) const { return is(instance) || instance.is_a(family); }

 private:
  Ref<> one;
  TypeId family = TypeId::none;
};

}  // namespace corvaleth
