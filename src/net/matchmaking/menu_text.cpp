/*
 * Swaps '#' for newlines before the canvas gets the text, so one call draws several lines in
 * font0.
 */
#include "net/matchmaking/menu_text.h"

#include "catalog/fonts.h"
#include "runtime/text.h"

namespace corvaleth {

void DrawText(Canvas& canvas, std::string_view text, double x, double y, Horizontal halign) {
  canvas.text(x, y, replace_all(text, "#", "\n"),
              {.font = font0, .halign = halign, .valign = Vertical::middle});
}

}  // namespace corvaleth
