/*
 * Turns touches into held keys. Each control registers virtual keys around its saved place and
 * draws itself from the keyboard's state, so it lights up whatever held the key. A weapon swap
 * passes through Tab: objChangeWeapon holds it, objButtonWeapon changes its weapon and key on the
 * release, and objChangeWeapon then copies that weapon and saves it.
 */
#include "frontend/touch/touch_controls.h"

#include <array>

#include "core/settings/key_bindings.h"

namespace corvaleth {
namespace {

constexpr KeyBindings kKeys;  // touch controls never follow the player's bindings
constexpr Key kSwitchKey = Key::tab;

constexpr double kButtonSide = 70;
constexpr double kSwitchSide = 30;
constexpr double kKnobReach = 30;
constexpr int kStickFingers = 4;
constexpr int kSaveAlarm = 0;

constexpr double kPadAlpha = 0.3;
constexpr double button_alpha(bool held) { return held ? 0.7 : 0.6; }

// The d-pad shows the first of these that is held.
struct PadFrame {
  Key key;
  int frame;
};
// The order decides between two held keys: right and up together show frame 2.
constexpr std::array<PadFrame, 4> kPadFrames{
    {{kKeys.right, 2}, {kKeys.left, 4}, {kKeys.up, 1}, {kKeys.down, 3}}};

}  // namespace

void TouchControl::draw_gui(Canvas& canvas) {
  // A text box hides the picture, while the keys stay registered.
  if (!exists(type::obj_textbox)) draw_control(canvas);
}

void TouchControl::add_key(Key key, double left, double top, double width, double height) {
  keys.push_back(input().add_virtual_key({left, top, left + width, top + height}, key));
}

// Centres the square on the control. A side of 70 at scale 0.75 gives 52.5, reaching 26.25 each
// way.
void TouchControl::add_square_key(Key key, double side) {
  const double size = side * layout.scale;
  add_key(key, place().x - size / 2, place().y - size / 2, size, size);
}

void TouchControl::drop_keys() {
  for (const VirtualKey key : keys) input().remove_virtual_key(key);
  keys.clear();
}

void TouchControl::draw_frame(Canvas& canvas, int frame, double alpha) const {
  canvas.sprite(sprite_index, frame, place().x, place().y,
                {.xscale = layout.scale, .yscale = layout.scale, .alpha = alpha});
}

// ---- The direction pad.

void objDpad::create() {
  TouchControl::create();
  joystick = Save(game()).get(save_key::joystick);
  // With the stick chosen there are no direction keys until a thumb lands.
  if (!joystick) add_pad_keys();
  // The attack button comes before the switch, whose create() looks it up to learn which weapon to
  // show.
  for (const TypeId button : {type::objButtonJump, type::objButtonWeapon, type::objChangeWeapon}) {
    spawn(button, 0, 0);
  }
}

// The areas overlap at the corners, for the diagonals, and leave the middle free.
void objDpad::add_pad_keys() {
  // At scale 1 a touch 30 left of and 30 above the centre lies in both the up and the left area,
  // and so holds both keys. The free middle runs from -10 to 5 across and from -10 to 16 down.
  const auto [cx, cy] = place();
  const double s = layout.scale;
  add_key(kKeys.up, cx - 40 * s, cy - 40 * s, 80 * s, 30 * s);
  add_key(kKeys.down, cx - 40 * s, cy + 16 * s, 80 * s, 30 * s);
  add_key(kKeys.left, cx - 55 * s, cy - 40 * s, 45 * s, 80 * s);
  add_key(kKeys.right, cx + 5 * s, cy - 40 * s, 45 * s, 80 * s);
}

// These reach far, since a thumb on a stick wanders.
void objDpad::add_stick_keys() {
  // Laid around the point where the thumb landed, not the pad's place. Heights and the right
  // area's width stay fixed in pixels, whatever the scale.
  const auto [cx, cy] = centre;
  const double s = layout.scale;
  add_key(kKeys.up, cx - 40 * s, cy - 140, 80 * s, 130);
  add_key(kKeys.down, cx - 40 * s, cy + 20, 80 * s, 130);
  add_key(kKeys.left, cx - 155 * s, cy - 140, 145 * s, 280);
  add_key(kKeys.right, cx + 5 * s, cy - 140, 120, 280);
}

void objDpad::end_step() {
  // Waiting comes first, so a thumb that has just landed is followed in the same step and the knob
  // is set before it is drawn.
  if (joystick && !thumb) wait_for_thumb();
  if (thumb) follow_thumb();
}

void objDpad::wait_for_thumb() {
  for (int finger = 0; finger < kStickFingers; ++finger) {
    const Pointer& touch = input().pointer(finger);
    // A finger is passed over while the next one is held too: with 0 and 1 down, 1 is tried. The
    // right half never starts the stick.
    if (touch.held && !input().pointer(finger + 1).held && touch.gui.x < game().screen().gui.width / 2.0) {
      thumb = finger;
      centre = touch.gui;
      return add_stick_keys();
    }
  }
}

void objDpad::follow_thumb() {
  const Pointer& touch = input().pointer(*thumb);
  // The keys must go with the thumb, since the next one adds a new set around another centre.
  if (!touch.held) {
    thumb.reset();
    return drop_keys();
  }
  const double distance = point_distance(centre.x, centre.y, touch.gui.x, touch.gui.y);
  // Limits the drawn knob alone; the keys go by the touch itself. At scale 1.2 a thumb 50 pixels
  // away shows the knob at 36.
  const double reach = std::min(distance, kKnobReach * layout.scale);
  const double way = point_direction(centre.x, centre.y, touch.gui.x, touch.gui.y);
  knob = {lengthdir_x(reach, way), lengthdir_y(reach, way)};
}

void objDpad::draw_control(Canvas& canvas) const {
  if (thumb) draw_joystick(canvas, centre, knob, layout.scale, kPadAlpha);
  if (joystick) return;
  const auto shown = std::find_if(kPadFrames.begin(), kPadFrames.end(),
                                  [this](const PadFrame& look) { return held(look.key); });
  draw_frame(canvas, shown == kPadFrames.end() ? 0 : shown->frame, kPadAlpha);
}

// ---- The buttons.

void objButtonJump::create() {
  TouchControl::create();
  add_square_key(kKeys.jump, kButtonSide);
}

void objButtonJump::draw_control(Canvas& canvas) const {
  draw_frame(canvas, held(kKeys.jump), button_alpha(held(kKeys.jump)));
}

void objButtonWeapon::create() {
  TouchControl::create();
  take_weapon(Save(game()).get(save_key::last_weapon));
}

void objButtonWeapon::end_step() {
  // The step after a swap never swaps again, so releases seen in two steps running count once.
  just_swapped = !just_swapped && input().keyboard().released(kSwitchKey);
  if (just_swapped) take_weapon(!bow);
}

void objButtonWeapon::take_weapon(bool take_bow) {
  bow = take_bow;
  // The old key goes first, or one touch would hold both melee and ranged.
  drop_keys();
  add_square_key(bow ? kKeys.ranged : kKeys.melee, kButtonSide);
}

void objButtonWeapon::draw_control(Canvas& canvas) const {
  const bool down = held(kKeys.melee) || held(kKeys.ranged) || held(kKeys.interaction);
  draw_frame(canvas, down, button_alpha(down));
}

void objChangeWeapon::create() {
  if (world().count(type::objChangeWeapon) > 1) return discard();
  if (!Save(game()).get(save_key::bow_unlocked)) return destroy();

  TouchControl::create();
  // Alone, as the first boss leaves it on a desktop, it shows the sword.
  const objButtonWeapon* attack = first<objButtonWeapon>();
  shows_bow = attack && attack->holds_bow();
  add_square_key(kSwitchKey, kSwitchSide);
}

void objChangeWeapon::end_step() {
  // The alarm puts the save off until after this method has copied the attack button's weapon into
  // shows_bow.
  if (input().keyboard().released(kSwitchKey)) set_alarm(kSaveAlarm, 1);
  if (const objButtonWeapon* attack = first<objButtonWeapon>()) shows_bow = attack->holds_bow();
}

void objChangeWeapon::draw_control(Canvas& canvas) const {
  draw_frame(canvas, shows_bow, button_alpha(held(kSwitchKey)));
}

}  // namespace corvaleth
