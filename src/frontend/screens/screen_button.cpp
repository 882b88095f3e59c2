/*
 * Holds what the first-run screens share: the shift that fits their layout to the display, the
 * heading, and a button that sinks under the pointer. Derived buttons call draw_face() first and
 * place their text at the point it returns, so that the text sinks with the face.
 */
#include "frontend/screens/screen_button.h"

#include "catalog/fonts.h"
#include "core/flow/display_manager.h"
#include "core/globals.h"
#include "core/helpers/drawing.h"
#include "core/sound.h"
#include "frontend/look.h"

namespace corvaleth {
namespace {

constexpr double kLayoutAspect = 352.0 / 224;
constexpr double kShiftPerAspect = 100;
constexpr double kSink = 2;
constexpr int kChosenRim = 2;

}  // namespace

double aspect_shortfall(const Game& game, double widest_aspect) {
  return kLayoutAspect - std::clamp(display_aspect(game), kNarrowestAspect, widest_aspect);
}

double shift_for_display(const Game& game, double widest_aspect) {
  // Rounded to whole pixels. An aspect of 1.333, if the limits allow it, falls 0.238 short of
  // 1.571 and moves things down by 24.
  return round_int(aspect_shortfall(game, widest_aspect) * kShiftPerAspect);
}

double widest_title_aspect(Game& game) { return global(game).scale ? kWidestAspect : kWideAspect; }

void draw_heading(Canvas& canvas, const Room& room, double y, std::string_view text) {
  draw_text_outlined(canvas, room.width / 2.0, y, text, centred(font4));
}

void ScreenButton::create() {
  image_speed = 0;
  y += shift_for_display(game(), kWideAspect);
  listen_to_pointer();
}

void ScreenButton::pointer_entered() {
  sunk = true;
  scr_play_sfx(*this, sndHover);
}

void ScreenButton::pointer_left() {
  sunk = false;
  scr_play_sfx(*this, sndLeave);
}

Point ScreenButton::draw_face(Canvas& canvas) const {
  // Sinking moves the drawing alone; x and y stay as they are.
  const Point at = sunk ? Point{x + kSink, y + kSink} : Point{x, y};
  canvas.sprite(sprite_index, image_index, at.x, at.y);
  return at;
}

void ScreenButton::draw_chosen_rim(Canvas& canvas) const {
  const Box rim = bbox().grown(kChosenRim);
  canvas.rectangle_outline({1.0 * rim.left, 1.0 * rim.top, 1.0 * rim.right, 1.0 * rim.bottom}, {kWhite});
}

}  // namespace corvaleth
