#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// Eases the view toward its target and keeps it inside the room.
class objCamera final : public Instance {
 public:
  void end_step() override;

  Ref<> target;
  double extra_y = 0;
};

}  // namespace corvaleth
