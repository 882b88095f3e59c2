#pragma once

#include "world/blocks/moving.h"

namespace corvaleth {

// A crushing block that circles its start point counterclockwise, through whatever is in its way.
class CircularPlatform final : public objSolidMoving {
 public:
  // The once-only kind is breakable, and starts on the right.
  explicit CircularPlatform(bool once = false) : once(once) {}

  void create() override;
  // Takes `angle`.
  bool set_value(const RoomValue& value) override;
  void end_step() override;

 private:
  bool is_moving() const override { return true; }
  PlatformState advance() override;
  Point place_at(double degrees) const;
  void catch_up_angle();

  bool once;
  double angle = 0;
  double spd = 0;  // degrees a step
};

}  // namespace corvaleth
