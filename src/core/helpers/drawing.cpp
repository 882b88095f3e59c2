/*
 * Draws outlined text and health bars made of sprite cells, straight onto the canvas and without
 * keeping any state.
 */
#include "core/helpers/drawing.h"

#include <algorithm>
#include <string>

#include "runtime/sprite.h"

namespace corvaleth {

void draw_text_outlined(Canvas& canvas, double x, double y, std::string_view text, const TextStyle& style,
                        Colour outline) {
  std::string lines(text);
  std::replace(lines.begin(), lines.end(), '#', '\n');

  TextStyle rim = style;
  rim.colour = outline;
  rim.gradient = false;
  // The four shifted copies go first, so that the text itself covers their middle.
  for (const Point offset : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
    canvas.text(x + offset.x, y + offset.y, lines, rim);
  }
  canvas.text(x, y, lines, style);
}

void draw_sprite_healthbar(Canvas& canvas, const SpriteBank& sprites, Point at, int cells_per_row,
                           SpriteId cell, double health, double max_health) {
  const Sprite& sprite = sprites[cell];
  const double per_cell = sprite.frame_count() - 1;
  // With no health per cell the loop below would never end, and an empty row would divide by zero.
  if (per_cell < 1 || cells_per_row < 1) return;

  for (int index = 0; index * per_cell < max_health; ++index) {
    // With 4 health per cell and 6 left, the first cell shows frame 0 and the second frame 2.
    const double missing = std::clamp((index + 1) * per_cell - health, 0.0, per_cell);
    const int column = index % cells_per_row;
    const int row = index / cells_per_row;
    canvas.sprite(cell, missing, at.x + column * sprite.width, at.y + row * sprite.height);
  }
}

}  // namespace corvaleth
