/*
 * Runs the title's reward button: end_step() eases it towards a target height while an alarm
 * counts down the next reward each second. Retracting changes only the target, and recount() reads
 * the series afresh after a payout.
 */
#include "frontend/reward/reward_button.h"

#include "catalog/fonts.h"
#include "core/helpers/approach.h"
#include "core/helpers/drawing.h"
#include "frontend/look.h"
#include "frontend/panel/question_panel.h"
#include "platform/clock.h"

namespace corvaleth {
namespace {

constexpr int kSecondAlarm = 0;
// As shares of the view's size.
constexpr double kLeft = 0.1;
constexpr double kHiddenTop = -0.5;
constexpr double kTop = 0.05;

constexpr double kMargin = 2;
constexpr double kDropEase = 0.1;
constexpr double kCountdownGap = 6;

}  // namespace

void objDailyRewardButton::create() {
  x = round_int(kLeft * game().view().width);
  y = kHiddenTop * game().view().height;
  // Takes the lower of two positions, so a tall sprite keeps its margin: in a view 216 high, a
  // sprite 40 high sits at 22, not 10.8.
  target_y = round_int(std::max(kTop * game().view().height, kMargin + sprite_height() / 2));
  recount();
  // Needs the `next` that recount() has just filled.
  schedule_reminder(game(), next);
}

void objDailyRewardButton::recount() {
  next = look_at_series(game(), 1);
  set_alarm(kSecondAlarm, kStepsPerSecond);
}

void objDailyRewardButton::retract() { target_y = kRetractedHeight * game().view().height; }

void objDailyRewardButton::alarm(int /*slot*/) {
  next.tick();
  // The alarm is set again after each tick to keep the count going.
  set_alarm(kSecondAlarm, kStepsPerSecond);
}

void objDailyRewardButton::end_step() {
  objButton1::end_step();
  if (wait_time > 0) {
    --wait_time;
  } else {
    y = smooth_approach(y, target_y, kDropEase);
  }
}

void objDailyRewardButton::on_click() {
  if (!exists(type::objTransitionOut)) spawn<objQuestionPanel>(x, y).title = Question::daily_reward;
}

void objDailyRewardButton::draw(Canvas& canvas) {
  objButton1::draw(canvas);
  // The text sinks one pixel with the pressed button.
  const double below = sprite_height() / 2 + kCountdownGap + (look() == press_index ? 1 : 0);
  draw_text_outlined(canvas, x, y + below, next.countdown(), centred(font0));
}

}  // namespace corvaleth
