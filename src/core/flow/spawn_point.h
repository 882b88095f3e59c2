#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

inline constexpr int kEntranceMarker = 1;
inline constexpr int kExitMarker = 2;  // the hero arrives here facing left

// Where the hero arrives when `Globals::level_spawn` is its number.
class objPlayerSpawnPoint final : public Instance {
 public:
  bool set_value(const RoomValue& value) override;
  void draw(Canvas& canvas) override;

  int spawn_point = kEntranceMarker;
};

}  // namespace corvaleth
