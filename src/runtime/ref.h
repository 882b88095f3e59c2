#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace corvaleth {

class Instance;

// The way to keep an instance beyond the present event: it reads null from the moment the instance is
// destroyed or its room ends. A deactivated instance can still be reached through it.
template <class T = Instance>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* instance) {
    if (instance) anchor = instance->anchor();
  }
  template <std::derived_from<T> Derived>
  Ref(const Ref<Derived>& other) : Ref(other.get()) {}

  T* get() const { return anchor ? static_cast<T*>(*anchor) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return anchor && *anchor; }

  // It was given an instance, and that instance is gone.
  bool expired() const { return anchor && !*anchor; }

  bool operator==(const Instance* instance) const { return (anchor ? *anchor : nullptr) == instance; }
  bool operator==(const Ref& other) const { return *this == (other.anchor ? *other.anchor : nullptr); }

 private:
  std::shared_ptr<Instance*> anchor;
};

}  // namespace corvaleth
