/*
 * Builds a fresh Intent on each read() by merging the keyboard and a pad. Both pass through
 * add_buttons() with their own Layout, and flags are joined with |=, so one device never erases
 * what the other reported. read_settings() has to run before the first read(), since until then
 * the dead zones are 0 and the slightest tilt counts as a direction.
 */
#include "core/hero/hero_input.h"

#include "catalog/objects.h"
#include "core/coop/coop_hooks.h"
#include "core/globals.h"
#include "core/save/save.h"

namespace corvaleth {
namespace {

template <class Code>
struct Layout {
  Code left, right, up, down, jump, attack, bow, interaction;
};

constexpr Layout<PadButton> kPadLayout{PadButton::left,  PadButton::right, PadButton::up,
                                       PadButton::down,  PadButton::face1, PadButton::face3,
                                       PadButton::face2, PadButton::face4};

template <class Device, class Code>
void add_buttons(Intent& intent, const Device& device, const Layout<Code>& layout) {
  const auto add = [&device](ButtonState& button, Code code) {
    button.held |= device.held(code);
    button.pressed |= device.pressed(code);
    button.released |= device.released(code);
  };
  add(intent.jump, layout.jump);
  add(intent.attack, layout.attack);
  add(intent.bow, layout.bow);
  add(intent.interaction, layout.interaction);

  const auto add_direction = [&](bool& held, Code code) {
    held |= device.held(code);
    // The bow button and the direction must belong to the same device: letting go of up on the pad
    // does not release a bow held by key. The stick is read later and only sets the held flags, so
    // centring it releases nothing.
    intent.bow.released |= device.held(layout.bow) && device.released(code);
  };
  add_direction(intent.left, layout.left);
  add_direction(intent.right, layout.right);
  add_direction(intent.up, layout.up);
  add_direction(intent.down, layout.down);
}

}  // namespace

void HeroInput::read_settings(Game& game) {
  keys = key_bindings(game);
  const Save save(game);
  axishsensibility = save.get(save_key::axish_sensibility);
  axisvsensibility = save.get(save_key::axisv_sensibility);
}

Intent HeroInput::read(Game& game, int pad) const {
  Intent intent;
  // An open text box leaves the hero with no input at all.
  if (game.world().exists(type::obj_textbox)) return intent;

  const bool has_keyboard =
      pad == global(game).keyboard_player || game.platform().system == SystemType::android;
  // Chat silences only the keyboard; a pad still steers.
  if (has_keyboard && !coop_hooks(game).scr_Connection_Handler_Chat_PAUSE()) add_keyboard(intent, game);
  if (global(game).gamepad) add_pad(intent, game, pad);
  return intent;
}

void HeroInput::add_keyboard(Intent& intent, Game& game) const {
  const Keyboard& keyboard = game.input().keyboard();
  add_buttons(intent, keyboard,
              Layout<Key>{keys.left, keys.right, keys.up, keys.down, keys.jump, keys.melee, keys.ranged,
                          keys.interaction});
  intent.keyboard_left = keyboard.held(keys.left);
  intent.keyboard_right = keyboard.held(keys.right);
}

void HeroInput::add_pad(Intent& intent, Game& game, int index) const {
  const Gamepad& pad = game.input().pad(index);
  add_buttons(intent, pad, kPadLayout);

  const double across = pad.axis(PadAxis::left_x);
  const double down = pad.axis(PadAxis::left_y);
  // The limits themselves do not count: with 0.5, a tilt of -0.5 is ignored and -0.6 is left.
  intent.left |= across < -axishsensibility;
  intent.right |= across > axishsensibility;
  intent.up |= down < -axisvsensibility;
  intent.down |= down > axisvsensibility;
}

}  // namespace corvaleth
