#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// An unseen zone. The hero's first touch dismisses the lesson on show and starts this one, if it has one.
class objtutorialBox final : public Instance {
 public:
  void create() override { collide_with(type::objPlayer); }
  bool set_value(const RoomValue& value) override;
  void collision(Instance& hero) override;

  int tutorial = 0;
};

}  // namespace corvaleth
