/*
 * Keeps a control's layout as a scale and an offset from its home corner, so a saved one carries
 * over to a view of another size.
 */
#include "frontend/touch/touch_layout.h"

#include "catalog/sprites/frontend.h"

namespace corvaleth {

void ControlLayout::load(const Save& save) {
  offset = {save.get(kind->x_key), save.get(kind->y_key)};
  scale = save.get(kind->scale_key);
}

void ControlLayout::store(Save& save) const {
  save.set(kind->x_key, offset.x);
  save.set(kind->y_key, offset.y);
  save.set(kind->scale_key, scale);
}

Point ControlLayout::place(Size gui) const {
  // On a 400 by 225 view the jump button, at home {-32, -48} and not moved, lies at {368, 177}.
  return {(kind->home.x < 0 ? gui.width : 0) + kind->home.x + offset.x, gui.height + kind->home.y + offset.y};
}

void draw_joystick(Canvas& canvas, Point centre, Point knob, double dpad_scale, double alpha) {
  const SpriteStyle style{.xscale = dpad_scale / 2, .yscale = dpad_scale / 2, .alpha = alpha};
  canvas.sprite(sprJoystick, 0, centre.x, centre.y, style);
  canvas.sprite(sprJoystick, 1, centre.x + knob.x, centre.y + knob.y, style);
}

}  // namespace corvaleth
