/*
 * Asks the player's age and turns it into one saved flag, whether adverts may be personalised. The
 * two buttons write that flag as soon as one is chosen; the wheel just keeps an offset, which
 * Accept converts to an age and saves. Accept watches `selected` on the buttons and the wheel in
 * its step() and shows itself once one is set. Its act() must save before it calls
 * create_advert_objects(), because Obj_AdNetwork reads the flag while it is being created.
 */
#include "frontend/screens/consent.h"

#include "catalog/fonts.h"
#include "core/flow/transitions.h"
#include "core/helpers/drawing.h"
#include "core/pad_scan.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "frontend/look.h"
#include "frontend/store/adverts.h"
#include "frontend/store/store_settings.h"

namespace corvaleth {
namespace {

constexpr std::string_view kHeading = "SELECT YOUR AGE";
constexpr double kHeadingY = 13;
constexpr int kAdultAge = 16;
constexpr double kFooterMargin = 2;

constexpr double kPixelsPerYear = 10;
constexpr double kBoxSide = 32;
constexpr int kBoxesEachSide = 9;
constexpr double kFadePerBox = 0.1;
constexpr double kCoasting = 0.9;
constexpr int kOldest = 100;

// The wheel has no ends: it turns from 0 back to 99, and from 100 on to 1.
int shown_number(int number) {
  if (number >= 0 && number <= kOldest) return number;
  // In C++ % keeps the sign: -1 % 100 is -1, and adding 100 makes it 99. The outer % brings
  // positive numbers back into range, so 101 shows as 1. 200 shows as 0; 100 itself is let through
  // above.
  return (number % kOldest + kOldest) % kOldest;
}

}  // namespace

// ---- The two buttons.

void objPrivacyAge::create() {
  ScreenButton::create();
  if (game().platform().system == SystemType::android) destroy();
}

bool objPrivacyAge::set_value(const RoomValue& value) {
  return value.assign("text", text) || ScreenButton::set_value(value);
}

// Where there is a wheel, the keys turn that.
void objPrivacyAge::step() {
  // Reading the stick also counts its beat, so it comes before the other tests and runs in each
  // step. "16+" answers a step to the right, "16-" one to the left.
  const bool asked = stick_pulses.read_sideways(input()) == (is_adult() ? 1 : -1);
  if (asked && !selected && !exists(type::objAgeSelector)) choose();
}

void objPrivacyAge::choose() {
  scr_play_sfx(*this, sndSelect);
  for (objPrivacyAge* button : all<objPrivacyAge>()) button->selected = button == this;
  Save save(game());
  save.set(save_key::personalized_ads, is_adult());
  save.set(save_key::privacy, true);
}

void objPrivacyAge::draw(Canvas& canvas) {
  draw_heading(canvas, room(), kHeadingY, kHeading);
  const Point at = draw_face(canvas);
  canvas.text(at.x, at.y, text, centred(font3));
  if (selected) draw_chosen_rim(canvas);
}

// ---- The wheel.

void objAgeSelector::create() {
  x = game().view().width / 2.0;
  if (game().platform().system == SystemType::ios) destroy();
}

// Dragging left lowers the offset and raises the age: -180 is 18. The result is not wrapped, so it
// can be negative or above 100.
int objAgeSelector::age() const { return round_int(-offset / kPixelsPerYear); }

int objAgeSelector::shown_age() const { return shown_number(age()); }

// A tap brings its box to the middle.
void objAgeSelector::global_pointer_pressed() {
  const Pointer& pointer = input().pointer();
  if (!pointer.pressed || std::abs(pointer.room.y - y) > kBoxSide / 2) return;
  // Boxes are 32 pixels apart while a year is 10 pixels of drag, hence the scaling: a tap 64
  // pixels right of the middle takes 20 off the offset, two years on.
  offset -= (pointer.room.x - x) * kPixelsPerYear / kBoxSide;
}

void objAgeSelector::global_drag(const Drag& drag) {
  switch (drag.phase) {
    // Keeping the distance to the pointer lets the row move on from where it stands, without
    // jumping to the finger.
    case Drag::Phase::start: grip = offset - drag.room.x; break;
    case Drag::Phase::move: offset = grip + drag.room.x; break;
    case Drag::Phase::end: velocity = drag.flick ? drag.movement.x : 0; break;
  }
}

void objAgeSelector::step() {
  if (const int years = stick_pulses.read_sideways(input()); years != 0) {
    offset -= years * kPixelsPerYear;
    scr_play_sfx(*this, sndHover);
  }
  offset += velocity;
  // A flick's glide adds up to about ten times its first velocity: 8 pixels a step coasts close to
  // 80, or eight years.
  velocity *= kCoasting;
  // Stays set once the wheel has left 0, so a player may turn back to 0 and still accept.
  selected = selected || age() != 0;
}

void objAgeSelector::draw(Canvas& canvas) {
  draw_heading(canvas, room(), kHeadingY, kHeading);
  const double half = kBoxSide / 2;
  for (int box = -kBoxesEachSide; box <= kBoxesEachSide; ++box) {
    const double middle = x + box * kBoxSide;
    const double alpha = 1 - kFadePerBox * std::abs(box);
    canvas.rectangle({middle - half, y - half, middle + half - 1, y + half - 1}, {kLightGrey, alpha});
    draw_text_outlined(canvas, middle, y, std::to_string(shown_number(age() + box)),
                       centred(font3, kWhite, alpha));
  }
  canvas.rectangle_outline({x - half - 1, y - half - 1, x + half, y + half}, {kBlack});
}

// ---- Accept and Policy.

bool objPrivacyAccept::set_value(const RoomValue& value) {
  return value.assign("text", text) || ScreenButton::set_value(value);
}

void objPrivacyAccept::pointer_pressed() {
  ScreenButton::pointer_pressed();
  pressed = true;
}

void objPrivacyAccept::pointer_released() {
  // This relies on running before global_pointer_released(), which clears `pressed`; in the other
  // order no tap would act.
  if (visible && pressed) act();
}

void objPrivacyAccept::global_pointer_released() {
  ScreenButton::global_pointer_released();
  pressed = false;
}

void objPrivacyAccept::step() {
  for (const objPrivacyAge* button : all<objPrivacyAge>()) visible = visible || button->selected;
  for (const objAgeSelector* wheel : all<objAgeSelector>()) visible = visible || wheel->selected;

  const Keyboard& keyboard = input().keyboard();
  const bool confirmed = keyboard.pressed(Key::enter) || keyboard.pressed(Key::space) ||
                         menu_pad(input()).pressed(PadButton::face1);
  if (visible && accepts() && confirmed) act();
}

void objPrivacyAccept::act() {
  if (exists(type::objTransitionOut)) return;
  scr_play_sfx(*this, sndSelect);
  if (!accepts()) return open_privacy_policy(game());

  if (const objAgeSelector* wheel = first<objAgeSelector>()) {
    // The wrapped age is what counts: 84 years back from 0 shows 16, and so passes as 16.
    Save(game()).set(save_key::personalized_ads, wheel->shown_age() >= kAdultAge);
  }
  leave_screen_for(game(), rm_language);
  create_advert_objects(game());
}

void objPrivacyAccept::draw(Canvas& canvas) {
  if (accepts()) {
    TextStyle footer = centred(font0);
    footer.valign = Vertical::bottom;
    draw_text_outlined(canvas, room().width / 2.0, game().view().height - kFooterMargin,
                       "PLEASE ACCEPT OUR PRIVACY POLICY", footer);
  }
  const Point at = draw_face(canvas);
  canvas.text(at.x, at.y, text, centred(font3));
}

}  // namespace corvaleth
