#include "core/flow/level_name.h"

#include "core/helpers/drawing.h"
#include "core/localization.h"

namespace corvaleth {
namespace {

constexpr double kFade = 0.025;
constexpr double kTop = 28;  // clear of the HUD's panels and of the foe bar

}  // namespace

void objLevelName::step() {
  if (timer == 0) {
    alpha -= kFade;
  } else if (less(alpha, 1)) {
    alpha += kFade;
  } else {
    --timer;
  }
  if (at_most(alpha, 0)) destroy();
}

void objLevelName::draw_gui(Canvas& canvas) {
  draw_text_outlined(canvas, game().screen().gui.width / 2.0, kTop, text,
                     {.font = caption_font(game()), .alpha = alpha, .halign = Horizontal::centre});
}

}  // namespace corvaleth
