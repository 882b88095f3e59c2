/*
 * Keeps heroes, pads and touch controls in agreement as pads come and go. Both handlers first
 * refresh Globals::gamepad, then settle which hero holds which pad, and last add or remove the
 * touch controls, whose rule reads that flag. Heroes are looked up even when hidden, so a pause
 * does not leave them out.
 */
#include "core/flow/gamepads.h"

#include <algorithm>

#include "core/globals.h"
#include "core/hero/player.h"
#include "core/worlds.h"

namespace corvaleth {
namespace {

void note_connected_pads(Game& game) {
  global(game).gamepad = false;
  for (int pad = 0; pad < kPads; ++pad) global(game).gamepad |= game.input().pad(pad).connected();
}

// Pads are tried in ascending order. With pads 0 and 1 connected and one hero on 0, a hero on the
// keyboard gets 1; with no pad left he gets the keyboard.
int free_pad(Game& game, const std::vector<objPlayer*>& heroes) {
  for (int pad = 0; pad < kPads; ++pad) {
    const auto holds_it = [pad](const objPlayer* hero) { return hero->player_number == pad; };
    if (game.input().pad(pad).connected() && std::none_of(heroes.begin(), heroes.end(), holds_it)) return pad;
  }
  return objPlayer::kKeyboard;
}

}  // namespace

bool menu_button_pressed(Game& game) {
  for (int index = 0; index < kPads; ++index) {
    const Gamepad& pad = game.input().pad(index);
    if (pad.pressed(PadButton::start) || pad.pressed(PadButton::select)) return true;
  }
  return false;
}

void on_gamepad_discovered(Game& game, int pad) {
  note_connected_pads(game);
  const auto heroes = game.world().all_even_hidden<objPlayer>();
  // A player on his own goes on with the pad that he has just picked up.
  if (heroes.size() == 1) heroes.front()->player_number = pad;
  hand_out_gamepads(game);
  if (!wants_touch_controls(game)) remove_touch_controls(game);
}

void on_gamepad_lost(Game& game, int pad) {
  note_connected_pads(game);
  const auto heroes = game.world().all_even_hidden<objPlayer>();
  std::size_t remaining = heroes.size();
  for (objPlayer* hero : heroes) {
    // The count lets the last hero stay although his pad is gone; hand_out_gamepads then finds him
    // another pad or the keyboard.
    if (hero->player_number != pad || remaining == 1) continue;
    hero->discard();  // he leaves; he does not die
    --remaining;
  }
  hand_out_gamepads(game);

  // A cut-in only hides the room. The pause menu brings the controls back by itself as it closes.
  World& world = game.world();
  const bool playing = !world.all_even_hidden(type::objLevel).empty() && !world.exists(type::menu);
  // The search for an existing objDpad prevents a second set of controls.
  if (playing && wants_touch_controls(game) && world.all_even_hidden(type::objDpad).empty()) {
    world.spawn(type::objDpad, 0, 0);
  }
}

void hand_out_gamepads(Game& game) {
  const auto heroes = game.world().all_even_hidden<objPlayer>();
  for (objPlayer* hero : heroes) {
    // Each new number is written before the next hero is served, so free_pad sees it as taken and
    // two heroes cannot get the same pad here.
    if (!game.input().pad(hero->player_number).connected()) hero->player_number = free_pad(game, heroes);
  }
}

bool wants_touch_controls(Game& game) {
  return game.platform().system == SystemType::android || (global(game).mobile && !global(game).gamepad);
}

void remove_touch_controls(Game& game) {
  for (const TypeId control :
       {type::objDpad, type::objButtonJump, type::objButtonWeapon, type::objChangeWeapon}) {
    for (Instance* instance : game.world().all_even_hidden(control)) instance->destroy();
  }
}

}  // namespace corvaleth
