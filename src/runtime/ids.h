#pragma once

#include <cstdint>

namespace corvaleth {

// The numbers of the catalog's lists. They go into saves, recordings and datagrams.
enum class TypeId : std::int16_t { none = -1 };
enum class RoomId : std::int16_t { none = -1 };
enum class SpriteId : std::int16_t { none = 0 };
enum class SoundId : std::int16_t { none = 0 };

// Placed instances bear the same id on every peer and in every run; see room.h.
enum class InstanceId : std::int32_t { none = -4 };

template <class Id>
constexpr int number_of(Id id) {
  return static_cast<int>(id);
}

// The catalog ties each class to its type by specialising this.
template <class Class>
struct TypeOf;

template <class Class>
inline constexpr TypeId type_of = TypeOf<Class>::value;

}  // namespace corvaleth
