#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A ring in the intro's corner that fills while it is held, and skips to the town when it is full.
class objSkipIntro final : public Instance {
 public:
  void create() override;
  void pointer_held() override { ++segments; }
  void pointer_left() override { segments = 0; }
  void global_pointer_released() override { segments = 0; }
  void step() override;
  void draw(Canvas&) override {}
  void draw_end(Canvas& canvas) override;

 private:
  int segments = 0;
  bool skipped = false;
};

}  // namespace corvaleth
