#include "core/flow/parallax_layer.h"

#include "runtime/game.h"

namespace corvaleth {

void objParallaxLayer::create() { last_view = {game().view().x, game().view().y}; }

bool objParallaxLayer::set_value(const RoomValue& value) {
  if (value.key == "image") {
    image = game().sprites().named(value.text);
    return image != SpriteId::none;
  }
  return value.assign("x_follow", x_follow) || value.assign("y_follow", y_follow) ||
         value.assign("x_speed", x_speed) || value.assign("y_speed", y_speed) || Instance::set_value(value);
}

void objParallaxLayer::end_step() {
  const View& view = game().view();
  x += (view.x - last_view.x) * x_follow + x_speed;
  y += (view.y - last_view.y) * y_follow + y_speed;
  last_view = {view.x, view.y};
}

void objParallaxLayer::draw(Canvas& canvas) {
  canvas.sprite_tiled(image, 0, x, y, {image_blend, image_alpha});
}

}  // namespace corvaleth
