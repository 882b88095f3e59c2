/*
 * Shows a message through the platform's own box where it has one, and otherwise as one objNotice
 * at a time, which counts its steps down, fades over the last 30 and destroys itself.
 */
#include "frontend/store/notice.h"

#include "catalog/fonts.h"
#include "frontend/look.h"
#include "platform/services.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kFadeSteps = 30;
constexpr double kTextWidth = 220;
constexpr double kPadding = 6;
constexpr double kHeightShare = 0.3;  // above the hero, and clear of a dialogue box
constexpr double kStripAlpha = 0.8;

}  // namespace

void show_notice(Game& game, std::string text) {
  if (game.platform().services.show_message(text)) return;
  game.world().destroy_all(type::objNotice);
  game.world().spawn<objNotice>(0, 0).text = std::move(text);
}

void objNotice::step() {
  if (--steps_left == 0) destroy();
}

void objNotice::draw_gui_end(Canvas& canvas) {
  const Size gui = game().screen().gui;
  const std::string lines = wrap_text(font3old, text, kTextWidth);
  // Stays at 1 until 30 steps are left. With 15 left the text is at 0.5 and the strip behind it at
  // 0.5 * 0.8 = 0.4.
  const double alpha = std::min(1.0, steps_left / kFadeSteps);
  const double middle = round_int(gui.height * kHeightShare);
  const double reach = text_height(font3old, lines) / 2.0 + kPadding;
  canvas.rectangle({0, middle - reach, gui.width - 1.0, middle + reach}, {kBlack, alpha * kStripAlpha});
  canvas.text(gui.width / 2.0, middle, lines, centred(font3old, kWhite, alpha));
}

}  // namespace corvaleth
