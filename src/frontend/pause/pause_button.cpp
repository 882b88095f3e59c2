/*
 * Runs the pause button, easing its look each step and pinning it to the view when drawn. Pointer
 * and keys all end in open_menu(), which checks that the button is armed and the scene allows a
 * menu. Arming comes from a 60-step alarm set at creation, and disarm() is final, since nothing
 * here sets that alarm again.
 */
#include "frontend/pause/pause_button.h"

#include "core/globals.h"
#include "core/helpers/approach.h"
#include "core/helpers/space.h"
#include "core/settings/key_bindings.h"

namespace corvaleth {
namespace {

constexpr int kArmAlarm = 0;
constexpr int kArmSteps = 60;
constexpr Key kPauseKey{'P'};

constexpr double kMargin = 3;
constexpr double kEase = 0.1;
constexpr double kSeeThrough = 0.5;
constexpr double kHoverScale = 0.9;

}  // namespace

void objPause::create() {
  listen_to_pointer();
  set_alarm(kArmAlarm, kArmSteps);
}

void objPause::key_pressed(Key key) {
  // A player who has bound P to a move keeps it for that move.
  if (key == kPauseKey && !key_bindings(game()).binds(key)) open_menu();
}

void objPause::key_released(Key key) {
  if (key == Key::backspace && !global(game()).gamepad && !key_bindings(game()).binds(key)) open_menu();
}

void objPause::end_step() {
  // The position tested is the one the last draw set.
  alpha = smooth_approach(alpha, place_meeting(x, y, type::objEntity) ? kSeeThrough : 1, kEase);
  scale = smooth_approach(scale, mouse_over(*this) ? kHoverScale : 1, kEase);
}

// It takes its place here, when the camera and any shake have had their turn.
void objPause::draw(Canvas& canvas) {
  const View& view = game().view();
  x = view.x + view.width - kMargin - sprite_width() / 2;
  y = view.y + kMargin + sprite_height() / 2;
  canvas.sprite(sprite_index, 0, x, y, {.xscale = scale, .yscale = scale, .alpha = alpha});
}

void objPause::disarm() {
  armed = false;
  // An alarm still running would arm the button again.
  stop_alarm(kArmAlarm);
}

void objPause::open_menu() {
  if (!armed || exists(type::obj_textbox) || exists(type::menu) || !exists(type::objPlayer)) return;
  spawn(type::menu, 0, 0);
}

void RoomPauseButton::disable() {
  for (objPause* button : game.world().all_even_hidden<objPause>()) button->disarm();
}

}  // namespace corvaleth
