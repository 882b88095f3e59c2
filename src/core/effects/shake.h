#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

struct Shake {
  int amount = 5;        // jolts
  double intensity = 2;  // pixels a jolt
  int delay = 3;         // steps between them
};

// Jolts the view about. It never moves it back: the camera's easing does.
class objShake final : public Instance {
 public:
  void create() override;
  void end_step() override;

  Shake left;

 private:
  int angle = 0;
  int wait = 1;
};

// screen_shake(*this, {4, 3, 4})
void screen_shake(const Instance& source, const Shake& shake);

}  // namespace corvaleth
