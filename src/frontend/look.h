#pragma once

#include "runtime/canvas.h"

// What the front end's screens share of their look.

namespace corvaleth {

inline constexpr Colour kOrange{255, 160, 64};  // what is selected
inline constexpr Colour kLightGrey{192, 192, 192};

constexpr TextStyle centred(const Font& font, Colour colour = kWhite, double alpha = 1, double scale = 1) {
  return {font, colour, alpha, Horizontal::centre, Vertical::middle, scale};
}

// With a copy in another colour one pixel below it.
inline void draw_text_shadowed(Canvas& canvas, double x, double y, std::string_view text,
                               const TextStyle& style, Colour shadow) {
  TextStyle below = style;
  below.colour = shadow;
  canvas.text(x, y + 1, text, below);
  canvas.text(x, y, text, style);
}

}  // namespace corvaleth
