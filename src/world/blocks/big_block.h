#pragma once

#include "world/blocks/moving.h"

namespace corvaleth {

enum class Axis : std::uint8_t { horizontal, vertical };

// A crushing block that shuttles along one axis: it gathers speed, stops dead at an obstacle, and turns.
class BigBlock final : public objSolidMoving {
 public:
  // The once-only kind is breakable, and keeps a random look.
  explicit BigBlock(Axis axis, bool once = false) : axis(axis), once(once) {}

  void create() override;
  // Takes `acc`; a negative one starts it to the left, or upward.
  bool set_value(const RoomValue& value) override;
  void alarm(int slot) override;
  void end_step() override;

 private:
  Axis axis;
  bool once;
  double acc = 0.025;
};

}  // namespace corvaleth
