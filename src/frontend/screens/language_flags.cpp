#include "frontend/screens/language_flags.h"

#include "catalog/fonts.h"
#include "catalog/sprites/frontend.h"
#include "core/flow/transitions.h"
#include "core/helpers/drawing.h"
#include "core/pad_scan.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "frontend/screens/language_names.h"

namespace corvaleth {
namespace {

constexpr double kHeadingY = 20;
constexpr double kStickThreshold = 0.5;
constexpr int kLanguagesByKey = 3;  // the others take a tap, or the pause menu

}  // namespace

void objLanguageFlags::create() {
  ScreenButton::create();
  global(game()).language = Language::english;
}

bool objLanguageFlags::set_value(const RoomValue& value) {
  if (!value.assign("language", language)) return ScreenButton::set_value(value);
  image_index = number_of(language);
  return image_index >= 0 && image_index < kLanguages;
}

void objLanguageFlags::pointer_released() {
  global(game()).language = language;
  confirm();
}

void objLanguageFlags::step() {
  if (language != Language::english || exists(type::objTransitionOut)) return;

  const Keyboard& keyboard = input().keyboard();
  const Gamepad& pad = menu_pad(input());
  const std::optional<Way> pulse = stick_pulses.read({pad, kStickThreshold});
  const bool right = keyboard.pressed(Key::right) || pad.pressed(PadButton::right) || pulse == Way::right;
  const bool left = keyboard.pressed(Key::left) || pad.pressed(PadButton::left) || pulse == Way::left;
  if (right != left) {
    Language& chosen = global(game()).language;
    chosen = static_cast<Language>((number_of(chosen) + right - left + kLanguagesByKey) % kLanguagesByKey);
    scr_play_sfx(*this, sndHover);
  }
  if (keyboard.pressed(Key::enter) || pad.pressed(PadButton::face1)) confirm();
}

void objLanguageFlags::confirm() {
  scr_play_sfx(*this, sndSelect);
  leave_screen_for(game(), rm_intro);
}

void objLanguageFlags::draw(Canvas& canvas) {
  if (language == Language::english) draw_heading(canvas, room(), kHeadingY, "CHOOSE LANGUAGE");
  const Point at = draw_face(canvas);
  if (language == global(game()).language) canvas.sprite(sprFlagMark, 0, at.x, at.y);
  draw_text_outlined(canvas, at.x, at.y, kLanguageNames[number_of(language)].plain,
                     {.font = font3, .halign = Horizontal::centre});
}

void objLanguageFlags::clean_up() { Save(game()).set(save_key::language, global(game()).language); }

}  // namespace corvaleth
