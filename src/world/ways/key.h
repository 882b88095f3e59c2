#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The key to the level's door, which a red ogre drops. It is no creature, so no trap can destroy it.
class objKey final : public Instance {
 public:
  void create() override;
  void on_destroy() override;
  void alarm(int /*slot*/) override { ready_to_pick = true; }
  void collision(Instance& other) override;

 private:
  bool ready_to_pick = false;
};

}  // namespace corvaleth
