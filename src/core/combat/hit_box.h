#pragma once

#include <vector>

#include "core/physics/entity.h"

namespace corvaleth {

// A blow: for a few steps it hurts and pushes each creature that it overlaps, once. A free box may be
// given built-in motion.
class objHitBox final : public Instance {
 public:
  void end_step() override;
  void draw(Canvas& canvas) override;

  double width = 4, height = 4;  // half sizes
  int life = 5;
  Ref<Body> parent;  // is credited and never hit; without it the box does nothing
  Ref<Body> stick_to;
  double x_offset = 0, y_offset = 0;  // from `stick_to`, as it faces right
  double damage = 0, knockback = 0;
  TypeId target = type::objEntity;

 private:
  Rectangle area() const { return {x - width, y - height, x + width, y + height}; }
  void strike(objEntity& victim) const;

  std::vector<Ref<objEntity>> collided;
};

}  // namespace corvaleth
