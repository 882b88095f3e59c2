/*
 * Runs the title's prompt: it blinks, and input from keys, pointers or pad leads through
 * start_game() to the last level saved. Each input path asks listens() first, so nothing starts
 * under a question panel or during a transition. The multiplayer key and pad button are left to
 * objMultiButton.
 */
#include "frontend/screens/start_text.h"

#include "catalog/fonts.h"
#include "core/flow/spawn_point.h"
#include "core/flow/transitions.h"
#include "core/helpers/drawing.h"
#include "core/localization.h"
#include "core/pad_scan.h"
#include "core/save/progress.h"
#include "core/save/save.h"
#include "frontend/look.h"
#include "frontend/screens/screen_button.h"
#include "frontend/screens/text_button.h"
#include "platform/window.h"

namespace corvaleth {
namespace {

constexpr int kPromptText = 808;
constexpr int kErasePromptText = 921;
constexpr double kBlink = 0.025;
constexpr double kTextScale = 0.75;
constexpr double kKoreanRise = 5;
constexpr Key kEraseKey{'R'};

constexpr int kCentreAlarm = 0;
constexpr int kCentreSteps = 60;

}  // namespace

void objStart::create() {
  x = game().view().width / 2.0;
  y += shift_for_display(game(), widest_title_aspect(game()));
  set_alarm(kCentreAlarm, 1);
}

void objStart::alarm(int /*slot*/) {
  game().platform().window.centre();
  // Sets itself again, so the window is centred one step after creation and then every 60 steps.
  set_alarm(kCentreAlarm, kCentreSteps);
}

void objStart::key_pressed(Key key) {
  if (!listens() || key == objMultiButton::kKey) return;
  if (key != kEraseKey) return start_game();
  // The first R falls through to the offer below; the second finds it made and erases. Another key
  // after the offer still starts the game with the save kept.
  if (erase_offered) erase_save();
  erase_offered = true;
}

void objStart::global_pointer_pressed() {
  for (int index = 0; index < kPointers; ++index) {
    const Pointer& pointer = input().pointer(index);
    // A press on a button belongs to that button and must not start the game as well.
    const bool on_button = any_in(pointer.room, type::objButton) || any_in(pointer.room, type::objButton1);
    if (pointer.pressed && !on_button && listens()) start_game();
  }
}

void objStart::step() {
  alpha += brightening ? kBlink : -kBlink;
  // Alpha changes before this test, so the starting value of 0 does not turn it round at once. At
  // 0.025 a step it takes about 40 steps each way.
  if (at_least(alpha, 1) || at_most(alpha, 0)) brightening = !brightening;

  const Gamepad& pad = menu_pad(input());
  if (pad.any_pressed() && !pad.pressed(objMultiButton::kPadButton) && listens()) start_game();
}

bool objStart::listens() const { return !exists(type::objQuestionPanel) && !exists(type::objTransitionOut); }

void objStart::start_game() { leave_screen_for(game(), Save(game()).get(save_key::last_level)); }

void objStart::erase_save() {
  // The restore has to come first: start_game() reads the level from the save, and would otherwise
  // resume the old one.
  scr_restore_data(game());
  global(game()).level_spawn = kEntranceMarker;
  start_game();
}

void objStart::draw(Canvas& canvas) {
  const bool korean = global(game()).korean();
  const Font& font = korean ? font4_korean : font4;
  const double line = korean ? y - kKoreanRise : y;
  if (erase_offered) {
    draw_text_outlined(canvas, x, line, localized_label(game(), kErasePromptText),
                       centred(font, kOrange, 1, kTextScale));
    return;
  }
  canvas.text(x, line, localized_label(game(), kPromptText), centred(font, kWhite, alpha, kTextScale));
}

}  // namespace corvaleth
