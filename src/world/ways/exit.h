#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The way on or back, taken at a touch. Its scale stretches what the hero must touch, not its picture.
class Exit final : public Instance {
 public:
  void create() override;
  void collision(Instance& other) override;
  void draw(Canvas& canvas) override;
};

}  // namespace corvaleth
