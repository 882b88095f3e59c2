#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A fountain of that many coins and gems, under a ring of light.
void burst_of_gold(World& world, Point at, int pieces);

// One of its pieces, which is only a picture.
class objMenuGold final : public Instance {
 public:
  void create() override;
  void step() override;

 private:
  int timer = 0;
  int angle = 0;  // degrees a step
};

class ObjectRipple final : public Instance {
 public:
  void create() override;
  void step() override;
};

}  // namespace corvaleth
