#include "frontend/pause/menu.h"

#include "core/flow/conversation.h"
#include "core/flow/gamepads.h"
#include "core/globals.h"
#include "core/helpers/approach.h"
#include "core/hero/player.h"

namespace corvaleth {
namespace {

constexpr double kDimFade = 0.025;

}  // namespace

void menu::create() {
  world().destroy_all(type::objTutorialText);
  if (const objPlayer* hero = first<objPlayer>()) gold = gold_at_opening = hero->gold;
  keys = key_bindings(game());
  menu_pages = create_menu_pages(game());
  snapshot = game().frame();

  remove_touch_controls(game());
  input().simulate_release(kDialogueKey);  // the frozen level will miss the end of the tap that paused it
  world().deactivate_all(this);
  world().activate(type::objDisplayManager);
  global(game()).pause = true;
}

void menu::step() {
  alpha = approach(alpha, ac ? kDim : 0, kDimFade);
  if (!ac && equal(alpha, 0)) return wake_room();

  // The layout editor has the screen to itself.
  if (ac && shown != PageId::blank) obey(read_command());
  if (ac && shown != PageId::blank) follow_pointer();
}

void menu::wake_room() {
  destroy();
  for (objPlayer* hero : all<objPlayer>()) {
    hero->gold += gold - gold_at_opening;
    hero->read_controls();
  }
  hand_out_gamepads(game());
  if (wants_touch_controls(game())) spawn(type::objDpad, 0, 0);
}

// Also when the room ends under the menu, for the sake of those that outlive it.
void menu::clean_up() {
  hold_keyboard(false);
  world().activate_all();
  global(game()).pause = false;
}

void menu::show(PageId next) {
  stop_inputting();
  let_go_of_slider();
  shown = next;
  pressed = false;
}

MenuLayout menu::layout() const { return {game().screen().gui, row_count()}; }

}  // namespace corvaleth
