#include "net/matchmaking/fit_box.h"

#include <algorithm>

namespace corvaleth {
namespace {

// The three alignments of either direction are numbered from the low edge.
template <class Alignment>
double anchor(double low, double high, Alignment alignment) {
  return low + (high - low) * static_cast<int>(alignment) / 2;
}

}  // namespace

void scr_Connection_Handler_TextFitBox(Canvas& canvas, Rectangle box, std::string_view text,
                                       const TextFit& fit) {
  const double width = box.x2 - box.x1;
  std::string lines = replace_all(text, "#", "\n");
  if (fit.wrap) lines = wrap_text(fit.font, lines, width);

  const double fitting = std::min(width / std::max(1, text_width(fit.font, lines)),
                                  (box.y2 - box.y1) / std::max(1, text_height(fit.font, lines)));
  canvas.text(anchor(box.x1, box.x2, fit.halign), anchor(box.y1, box.y2, fit.valign), lines,
              {.font = fit.font,
               .colour = fit.colour,
               .halign = fit.halign,
               .valign = fit.valign,
               .scale = std::min(fitting, fit.most_scale.value_or(fitting))});
}

}  // namespace corvaleth
