#pragma once

#include <string>

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A lesson's hint, which pulses in the air until it is dismissed.
class objTutorialText final : public Instance {
 public:
  void create() override { image_alpha = 0; }
  void step() override;
  void draw(Canvas& canvas) override;

  std::string text;
  bool dismissed = false;

 private:
  double alpha = 0;
  bool falling = false;
};

}  // namespace corvaleth
