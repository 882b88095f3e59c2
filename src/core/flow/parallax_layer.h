#pragma once

#include "catalog/objects.h"
#include "catalog/sprites/flow.h"
#include "runtime/canvas.h"
#include "runtime/instance.h"

namespace corvaleth {

// A tiled picture that follows part of the view's movement and drifts by itself.
class objParallaxLayer final : public Instance {
 public:
  void create() override;
  bool set_value(const RoomValue& value) override;
  void end_step() override;
  void draw(Canvas& canvas) override;

  SpriteId image = sprParallaxMist;
  double x_follow = 0.9, y_follow = 0.9;
  double x_speed = -0.2, y_speed = 0;

 private:
  Point last_view;
};

// `follow` and `drift` are the layer's four numbers, as x and y.
objParallaxLayer& create_parallax_layer(World& world, SpriteId image, Point follow, Point drift, Point at,
                                        int depth, const Paint& paint);

}  // namespace corvaleth
