/*
 * Lets the player pick a language by tap, keys or pad, and moves on to the intro. The choice lives
 * in global(game()).language: a tap writes its flag's own language there, while the English flag's
 * step() moves it along for keys and pad. The flags read it back to decide which one is framed,
 * and clean_up() puts it in the save.
 */
#include "frontend/screens/language_flags.h"

#include "catalog/fonts.h"
#include "core/flow/transitions.h"
#include "core/helpers/drawing.h"
#include "core/pad_scan.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "frontend/screens/language_names.h"

namespace corvaleth {
namespace {

constexpr double kHeadingY = 20;
constexpr int kLanguagesByKey = 3;  // the others take a tap, or the pause menu

}  // namespace

void objLanguageFlags::create() {
  ScreenButton::create();
  global(game()).language = Language::english;
}

bool objLanguageFlags::set_value(const RoomValue& value) {
  if (!value.assign("language", language)) return ScreenButton::set_value(value);
  image_index = number_of(language);
  // The number serves as sprite frame and as index into kLanguageNames when drawing, so one
  // outside the list is refused here.
  return image_index >= 0 && image_index < kLanguages;
}

void objLanguageFlags::pointer_released() {
  global(game()).language = language;
  confirm();
}

void objLanguageFlags::step() {
  if (language != Language::english || exists(type::objTransitionOut)) return;

  if (const int way = read_way(); way != 0) {
    Language& chosen = global(game()).language;
    // Adding the count keeps a step left from 0 out of the negatives: (0 - 1 + 3) % 3 is 2. A step
    // right from 2 gives 0.
    chosen = static_cast<Language>((number_of(chosen) + way + kLanguagesByKey) % kLanguagesByKey);
    keyed = true;
    scr_play_sfx(*this, sndHover);
  }
  if (input().keyboard().pressed(Key::enter) || menu_pad(input()).pressed(PadButton::face1)) confirm();
}

// 1 for a step to the right by arrow key, d-pad or stick, -1 to the left, else 0.
int objLanguageFlags::read_way() {
  const Gamepad& pad = menu_pad(input());
  const Stick stick(pad);
  // awake() counts the rest down, so it is called exactly once here and not inside the two tests
  // below, where it could run twice a step.
  const bool awake = stick_rest.awake();
  const bool leans_left = awake && stick.held(Way::left), leans_right = awake && stick.held(Way::right);
  if (leans_left || leans_right) stick_rest.counted();
  const auto asked = [&](Key key, PadButton button, bool leans) {
    return input().keyboard().pressed(key) || pad.pressed(button) || leans;
  };
  // Left and right asked for in the same step cancel out to 0.
  return asked(Key::right, PadButton::right, leans_right) - asked(Key::left, PadButton::left, leans_left);
}

void objLanguageFlags::confirm() {
  scr_play_sfx(*this, sndSelect);
  leave_screen_for(game(), rm_intro);
}

void objLanguageFlags::draw(Canvas& canvas) {
  if (language == Language::english) draw_heading(canvas, room(), kHeadingY, "CHOOSE LANGUAGE");
  const Point at = draw_face(canvas);
  draw_text_outlined(canvas, at.x, at.y, kLanguageNames[number_of(language)].plain,
                     {.font = font3, .halign = Horizontal::centre});
  if (keyed_here()) draw_chosen_rim(canvas);
}

// Once the keys or the pad have moved the choice, the flag that Enter would take is framed.
bool objLanguageFlags::keyed_here() const {
  if (language != global(game()).language) return false;
  // `keyed` is set on the English flag alone, so the others have to look for it among all flags.
  for (const objLanguageFlags* flag : all<objLanguageFlags>()) {
    if (flag->keyed) return true;
  }
  return false;
}

void objLanguageFlags::clean_up() { Save(game()).set(save_key::language, global(game()).language); }

}  // namespace corvaleth
