#pragma once

#include <string_view>

#include "runtime/canvas.h"

namespace corvaleth {

// In the style's colour, with a rim one pixel wide. '#' breaks a line.
void draw_text_outlined(Canvas& canvas, double x, double y, std::string_view text, const TextStyle& style,
                        Colour outline = kBlack);

// Health as rows of cells, whose frames run from full to empty.
void draw_sprite_healthbar(Canvas& canvas, const SpriteBank& sprites, Point at, int cells_per_row,
                           SpriteId cell, double health, double max_health);

}  // namespace corvaleth
