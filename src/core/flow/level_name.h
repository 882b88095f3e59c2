#pragma once

#include <string>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The level's name: it fades in at the top of the screen, stays a second, and fades out.
class objLevelName final : public Instance {
 public:
  void step() override;
  void draw_gui(Canvas& canvas) override;

  std::string text = "Test";
  int timer = 60;
  double alpha = 0;
};

}  // namespace corvaleth
