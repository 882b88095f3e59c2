/*
 * Measures the text at full size, lets the tighter direction of the box set the scale, wraps
 * shrunken text anew, and places the patch and the text from one anchor point.
 */
#include "net/matchmaking/fit_box.h"

#include <algorithm>

namespace corvaleth {
namespace {

constexpr Paint kShade{kBlack, 0.55};

// The three alignments of either direction are numbered from the low edge.
template <class Alignment>
double anchor(double low, double high, Alignment alignment) {
  // Index 0 gives low, 1 the middle and 2 high: between 10 and 30 that is 10, 20 and 30.
  return low + (high - low) * static_cast<int>(alignment) / 2;
}

}  // namespace

void scr_Connection_Handler_TextFitBox(Canvas& canvas, Rectangle box, std::string_view text,
                                       const TextFit& fit) {
  const double width = box.x2 - box.x1;
  const std::string unwrapped = replace_all(text, "#", "\n");
  std::string lines = fit.wrap ? wrap_text(fit.font, unwrapped, width) : unwrapped;

  // At least 1, so that an empty text does not divide by zero below.
  const double plain_width = std::max(1, text_width(fit.font, lines));
  const double plain_height = std::max(1, text_height(fit.font, lines));
  const double fitting = std::min(width / plain_width, (box.y2 - box.y1) / plain_height);
  const double scale = std::min(fitting, fit.most_scale.value_or(fitting));
  // Shrunk, more of it goes into a line.
  if (fit.wrap && scale > 0 && scale < 1) lines = wrap_text(fit.font, unwrapped, width / scale);
  const Point at{anchor(box.x1, box.x2, fit.halign), anchor(box.y1, box.y2, fit.valign)};

  if (fit.shaded) {
    const Point size{text_width(fit.font, lines) * scale, text_height(fit.font, lines) * scale};
    const Point corner{at.x - anchor(0, size.x, fit.halign), at.y - anchor(0, size.y, fit.valign)};
    canvas.rectangle({corner.x - 2, corner.y - 1, corner.x + size.x + 1, corner.y + size.y}, kShade);
  }
  canvas.text(
      at.x, at.y, lines,
      {.font = fit.font, .colour = fit.colour, .halign = fit.halign, .valign = fit.valign, .scale = scale});
}

}  // namespace corvaleth
