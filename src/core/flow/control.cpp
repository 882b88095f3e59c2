/*
 * Boots the game and then serves it from step to step: debug keys, the pause menu, gamepad events
 * and the request for a review. create() loads the settings and sets alarms that lay out the
 * screen, read ahead and open the first room. skip_to_room() is the other way in, and goes
 * straight to a given room with a controller that is either found or made.
 */
#include "core/flow/control.h"

#include <fmt/core.h>

#include "core/flow/display_manager.h"
#include "core/flow/front_end.h"
#include "core/flow/gamepads.h"
#include "core/hero/player.h"
#include "core/localization.h"
#include "core/save/save.h"
#include "core/settings/key_bindings.h"
#include "platform/clock.h"
#include "platform/system_event.h"
#include "platform/window.h"

namespace corvaleth {
namespace {

constexpr int kBootSteps = 10;
// Once the window shows, the boot's idle steps read the first screen's backdrop.
constexpr int kReadAheadStep = 3;
constexpr double kStickDeadZone = 0.3;
constexpr double kButtonThreshold = 0.5;

// The major number sits from bit 24 up and the minor from bit 12, so a plain comparison orders
// versions: 10.2 is below this value and 11.0 above it.
constexpr std::int64_t kFirstVersionWithReviews = (10 << 24) + (3 << 12);
constexpr int kReviewRetrySteps = 20;

}  // namespace

void objControl::create() {
  random().seed(game().platform().clock.entropy());
  // Settings come first, so the language is known when the texts load, and last_room is set before
  // an alarm uses it.
  load_settings();
  load_texts(game());
  input().set_pad_limits(kStickDeadZone, kButtonThreshold);
  game().service<Adverts>().start_up();
  open_first_screen_in(kBootSteps);
  // The read-ahead at step 3 falls between the layout and the end of the ten boot steps, so the
  // idle time is used for loading.
  set_alarm(kLayoutAlarm, 1);
  set_alarm(kReadAheadAlarm, kReadAheadStep);
}

void objControl::load_settings() {
  const Save save(game());
  const SystemType system = game().platform().system;
  Globals& settings = global(game());
  settings.mobile = system == SystemType::android || system == SystemType::ios;
  settings.level_spawn = save.get(save_key::spawn_point);
  settings.language = save.get(save_key::language);
  settings.difficulty = save.get(save_key::difficulty);
  settings.scale = save.get(save_key::scale);
  // A first game starts at the privacy screen, later ones at the menu.
  last_room = save.get(save_key::first_game) ? rm_privacy : rm_menu;
}

void objControl::alarm(int slot) {
  switch (slot) {
    case kLayoutAlarm:
      lay_out_screen(game());
      // Centring gets an alarm of its own so that it follows the new layout.
      set_alarm(kCentreAlarm, 1);
      break;
    case kCentreAlarm: game().platform().window.centre(); break;
    case kReadAheadAlarm:
      if (room().id == roomStart) game().read_ahead(last_room);  // and never in the middle of play
      break;
    case kFirstScreenAlarm: game().goto_room(last_room); break;
    case kReviewAlarm: check_review(); break;
  }
}

// Before the key events, in one of which P may open the menu, which puts this object to sleep.
void objControl::begin_step() {
  Globals& settings = global(game());
  if (unbound_key_pressed(game(), Key{'T'})) settings.test_mode = !settings.test_mode;
  if (unbound_key_pressed(game(), Key{'P'})) settings.draw_paths = !settings.draw_paths;
}

void objControl::end_step() {
  // The test for a menu keeps a second one from opening on top of the first.
  const bool may_pause = exists(type::objPlayer) && !exists(type::menu);
  if (may_pause && menu_button_pressed(game())) spawn(type::menu, 0, 0);
}

void objControl::system_event(const SystemEvent& event) {
  if (event.type.empty()) return;
  game().log("Event = " + event.type);
  game().log(fmt::format("Pad = {}", event.pad_index));
  if (event.type == kGamepadDiscovered) {
    // Follows the pad discovered last; losing a pad leaves the number as it is.
    player_number = event.pad_index;
    on_gamepad_discovered(game(), event.pad_index);
  } else if (event.type == kGamepadLost) {
    on_gamepad_lost(game(), event.pad_index);
  }
}

void objControl::check_review() {
  // Returns without setting the alarm again, so on an older system the retries never start.
  if (game().platform().system_version < kFirstVersionWithReviews) return;
  const objPlayer* hero = first<objPlayer>();
  // Waits for a quiet moment: the hero stands on the ground and no pickup is left. Otherwise it
  // tries again 20 steps later.
  if (hero && hero->ground && !exists(type::objPickup)) {
    game().service<Adverts>().requestReview();
  } else {
    ask_for_review_in(kReviewRetrySteps);
  }
}

void skip_to_room(Game& game, RoomId room, int marker) {
  World& world = game.world();
  // Hidden ones count too, because an open menu puts the controller to sleep and a plain search
  // could lead to a second one.
  const auto booted = world.all_even_hidden<objControl>();
  objControl& control = booted.empty() ? world.spawn<objControl>(0, 0) : *booted.front();
  // Otherwise the boot's alarm would still fire and replace the chosen room with last_room.
  control.stop_alarm(objControl::kFirstScreenAlarm);
  control.activate();
  display_manager(game).activate();
  // Must follow the spawn above, since create() loads the saved spawn point into the same field
  // and would overwrite the marker.
  global(game).level_spawn = marker;
  game.goto_room(room);
}

}  // namespace corvaleth
