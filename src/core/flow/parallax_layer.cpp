/*
 * Tiles a picture across the background and shifts it by a share of the view's movement plus a
 * steady drift. Each end_step compares the view with last_view and then stores it for the next.
 */
#include "core/flow/parallax_layer.h"

#include "runtime/game.h"

namespace corvaleth {

// Starting from the current view keeps the first step from counting the view's whole position as
// movement.
void objParallaxLayer::create() { last_view = {game().view().x, game().view().y}; }

bool objParallaxLayer::set_value(const RoomValue& value) {
  if (value.key == "image") {
    image = game().sprites().named(value.text);
    // An unknown picture name reports failure to the caller.
    return image != SpriteId::none;
  }
  return value.assign("x_follow", x_follow) || value.assign("y_follow", y_follow) ||
         value.assign("x_speed", x_speed) || value.assign("y_speed", y_speed) || Instance::set_value(value);
}

void objParallaxLayer::end_step() {
  const View& view = game().view();
  // With a follow of 0.5 and a speed of 1, a view that moves 10 shifts the layer by 6. A follow of
  // 1 without drift holds it still on the screen.
  x += (view.x - last_view.x) * x_follow + x_speed;
  y += (view.y - last_view.y) * y_follow + y_speed;
  last_view = {view.x, view.y};
}

void objParallaxLayer::draw(Canvas& canvas) {
  canvas.sprite_tiled(image, 0, x, y, {image_blend, image_alpha});
}

objParallaxLayer& create_parallax_layer(World& world, SpriteId image, Point follow, Point drift, Point at,
                                        int depth, const Paint& paint) {
  objParallaxLayer& layer = world.spawn<objParallaxLayer>(at.x, at.y);
  layer.image = image;
  layer.x_follow = follow.x;
  layer.y_follow = follow.y;
  layer.x_speed = drift.x;
  layer.y_speed = drift.y;
  layer.depth = depth;
  layer.image_blend = paint.colour;
  layer.image_alpha = paint.alpha;
  return layer;
}

}  // namespace corvaleth
