#pragma once

#include <optional>
#include <string_view>

#include "catalog/fonts.h"
#include "runtime/canvas.h"

namespace corvaleth {

struct TextFit {
  bool wrap = false;
  std::optional<double> most_scale;
  Horizontal halign = Horizontal::centre;
  Vertical valign = Vertical::middle;
  Font font = font0;
  Colour colour = kWhite;
  bool shaded = false;  // a dark patch behind the text keeps it legible over scenery
};

// Draws the text as large as the box allows, in its own proportions. '#' breaks a line.
void scr_Connection_Handler_TextFitBox(Canvas& canvas, Rectangle box, std::string_view text,
                                       const TextFit& fit);

}  // namespace corvaleth
