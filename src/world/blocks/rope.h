#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A point to swing from. The swing is the hero's; the anchor only tells him which rope suits the room.
class objRope final : public Instance {
 public:
  void create() override;
  void alarm(int slot) override;
};

}  // namespace corvaleth
