#pragma once

#include <string>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// In the system's message box, or where there is none as an objNotice. The game runs on.
void show_notice(Game& game, std::string text);

// A message on a dark strip across the screen, which goes by itself.
class objNotice final : public Instance {
 public:
  void step() override;
  void draw_gui_end(Canvas& canvas) override;

  std::string text;

 private:
  int steps_left = 210;
};

}  // namespace corvaleth
