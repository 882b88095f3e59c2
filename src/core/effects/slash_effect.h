#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The smeared picture of a wave along the ground. It fades when its life is out or it meets a solid.
class objSlashEffect final : public Instance {
 public:
  void create() override;
  void step() override;
  void collision(Instance& solid) override;
  void draw(Canvas& canvas) override;

  int life = 120;

 private:
  bool fading = false;
};

}  // namespace corvaleth
