/*
 * Each step changes how the creatures inside a scaled rectangle move, then draws that rectangle as
 * a faint haze under a grid of animated motes.
 */
#include "world/areas/zone.h"

#include "runtime/canvas.h"

namespace corvaleth {

void objZone::create() { image_speed = 0.15; }

void objZone::end_step() {
  for (objEntity* creature : all_in<objEntity>(shape())) kind.factors.apply_to(*creature);
}

void objZone::draw(Canvas& canvas) {
  constexpr double kHaze = 0.14, kMotes = 0.7;

  const Box box = bbox();
  canvas.rectangle({x, y, x + box.width() - 1, y + box.height() - 1}, {kind.colour, kHaze});
  int tile = 0;  // puts neighbours out of step
  for (int top = box.top; top < box.bottom; top += kCellSize) {
    for (int left = box.left; left < box.right; left += kCellSize) {
      // Each cell runs three frames ahead of the one before it: +0, +3, +6.
      canvas.sprite(sprite_index, image_index + 3 * tile++, left, top,
                    {.colour = kind.colour, .alpha = kMotes});
    }
  }
}

}  // namespace corvaleth
