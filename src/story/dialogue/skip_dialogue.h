#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// Held, it runs through what a boss says in mid-fight, a line a step.
class objSkipDialogue final : public Instance {
 public:
  void create() override;
  void pointer_held() override { skip_line(); }
  void step() override;
  void draw(Canvas&) override {}
  void draw_gui_end(Canvas& canvas) override { draw_self(canvas); }

 private:
  void take_place();
  void skip_line() { world().destroy_all(type::obj_textbox); }
};

}  // namespace corvaleth
