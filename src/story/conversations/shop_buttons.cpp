/*
 * Implements the yes and no buttons of a shop as a choice of the next step followed by a simulated
 * dialogue key. Pointer, keyboard and gamepad all end in on_press, which asks the subclass to
 * decide and presses the key only if the box may close. The level's step, its price and the global
 * reward are shared with the shop code: a reward other than zero means that the box offers a video
 * instead of goods.
 */
#include "story/conversations/shop_buttons.h"

#include "core/flow/front_end.h"
#include "core/flow/level.h"
#include "core/globals.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"
#include "core/pad_scan.h"
#include "story/conversations/shops.h"
#include "story/dialogue/textbox.h"

namespace corvaleth {
namespace {

constexpr double kFromBottom = 24;
constexpr double kPressedScale = 0.8;
constexpr double kScaleRate = 0.01;

// True for the release of a press that `down` has seen.
bool clicked(bool& down, bool pressed, bool released) {
  // A press and release within one step still count as a click. A release without a seen press
  // returns false.
  down = down || pressed;
  return released && std::exchange(down, false);
}

}  // namespace

void ShopButton::create() {
  born = game().steps();
  listen_to_pointer(Space::gui);
  take_place();
}

void ShopButton::pointer_entered() { scale = kPressedScale; }

void ShopButton::pointer_pressed() {
  scale = kPressedScale;
  // A press in the very step of creation is ignored.
  pressed = game().steps() != born;
}

void ShopButton::pointer_released() {
  if (pressed) on_press();
}

// Disarms the button wherever the pointer is let go, so a press dragged off it cannot fire on a
// later release.
void ShopButton::global_pointer_released() {
  scale = 1;
  pressed = false;
}

void ShopButton::step() {
  // Repeated each step so that the button follows a change in the GUI's size.
  take_place();
  image_xscale = image_yscale = approach(image_xscale, scale, kScaleRate);
  // Leaving before the keys are read keeps `key_down` and `pad_down` false, so a key pressed in
  // the creation step does nothing when it is released later.
  if (game().steps() == born) return;

  const Keyboard& keys = input().keyboard();
  const Gamepad& pad = menu_pad(input());
  const bool by_key = clicked(key_down, keys.pressed(controls.key), keys.released(controls.key));
  const bool by_pad = clicked(pad_down, pad.pressed(controls.pad_button), pad.released(controls.pad_button));
  if (by_key || by_pad) on_press();
}

void ShopButton::take_place() {
  const Size gui = game().screen().gui;
  x = gui.width - controls.from_right;
  y = gui.height - kFromBottom;
}

void ShopButton::on_press() {
  objLevel* level = first<objLevel>();
  // The decision must come first, because the simulated key closes the box and the step set here
  // is what follows.
  if (!level || !decide(*level)) return;
  input().simulate_press(kDialogueKey);
  input().simulate_release(kDialogueKey);
}

bool ShopButton::video_on_offer() const { return global(game()).reward != 0; }

bool ShopButton::hurry_line() const {
  obj_textbox* box = first<obj_textbox>();
  if (!box || !box->typing()) return false;
  box->finish_typing();
  return true;
}

void objConfirmTextBox::create() {
  ShopButton::create();
  // The touch that closed the last line still holds the key, and the level lets go only when no button shows.
  input().simulate_release(kDialogueKey);
}

bool objConfirmTextBox::decide(objLevel& level) {
  if (video_on_offer()) {
    // The first press only completes the text; the box stays, and a second press accepts.
    if (hurry_line()) return false;
    // The step is set to the end right after, so another press cannot ask for a second video.
    if (level.dialogue != dialogue_end) game().service<Adverts>().scr_show_rewarded();
    level.dialogue = dialogue_end;
    return true;
  }

  const objPlayer* hero = first<objPlayer>();
  // Without a hero the purse counts as empty. The price is checked at the offer and again at the
  // question: 7500 against 7499 leads to no_deal both times.
  const bool short_of_gold = level.price > (hero ? hero->gold : 0);
  const bool asked = level.dialogue == shop_step::question;
  if (asked) level.last_dialogue = -1;
  go_on_with(level, short_of_gold ? shop_step::no_deal : asked ? shop_step::deal : shop_step::question);
  return true;
}

bool objCancelTextBox::decide(objLevel& level) {
  if (video_on_offer()) {
    // No step follows this offer. Once it is taken, the talk must end as it stands, or the reward is
    // forgotten.
    hurry_line();
  } else if (level.dialogue == shop_step::question) {
    // Takes the player back to the offer that Counter::offer remembered, not out of the shop.
    go_on_with(level, level.last_dialogue);
  } else {
    level.dialogue = dialogue_end;
  }
  return true;
}

}  // namespace corvaleth
