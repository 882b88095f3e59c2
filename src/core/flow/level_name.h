#pragma once

#include <string>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// The level's name: it fades in at the top of the screen, stays a second, and fades out.
class objLevelName final : public Instance {
 public:
  // True from the room's fade-in until the name has gone, if the name covers that line of the screen.
  static bool covers(Game& game, double screen_y);

  void step() override;
  void draw_gui(Canvas& canvas) override;

  std::string text = "Test";
  int timer = 60;
  double alpha = 0;
};

}  // namespace corvaleth
