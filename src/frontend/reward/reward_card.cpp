/*
 * Deals the three reward cards and runs each from fade-in to payout. A claim only raises a flag;
 * end_step() pays once the card is also ready, then fades and destroys it. That lowers the number
 * of the cards left, they slide to the places their numbers give, and the first to arrive has a
 * new card dealt at the end of the row.
 */
#include "frontend/reward/reward_card.h"

#include <fmt/core.h>

#include "catalog/fonts.h"
#include "catalog/sprites/frontend.h"
#include "core/helpers/approach.h"
#include "core/sound.h"
#include "frontend/look.h"
#include "frontend/panel/question_panel.h"
#include "frontend/reward/gold_burst.h"
#include "frontend/reward/reward_button.h"
#include "platform/clock.h"

namespace corvaleth {
namespace {

constexpr int kCards = 3;
constexpr int kMiddleCard = 2;
constexpr double kSpacing = 90;
constexpr double kSlideSpeed = 5;
constexpr int kMostFirstReward = 10000;  // a card dealt after a claim has no limit

constexpr int kSecondAlarm = 0;
constexpr int kFirstDelay = 10, kDelayPerCard = 20;
constexpr double kFadeIn = 0.025, kFadeOut = 0.05;
constexpr double kPaidScale = 1.075;
constexpr int kLeastCoins = 60, kMostCoins = 90;

// From the card's middle.
constexpr double kDayY = -34, kPictureY = -11, kCountdownY = 15, kAmountY = 32;
constexpr double kRestingAlpha = 0.75;
constexpr int kGreyPlate = 3;
constexpr Colour kReadyShadow{140, 78, 53};

objDailyReward& deal_card(objQuestionPanel& panel, int place) {
  objDailyReward& card = panel.spawn<objDailyReward>(panel.x, panel.y);
  card.deal(panel, place);
  return card;
}

}  // namespace

void deal_reward_cards(objQuestionPanel& panel) {
  for (int place = 1; place <= kCards; ++place) {
    objDailyReward& card = deal_card(panel, place);
    // The cards appear one after another, after 30, 50 and 70 steps. A card dealt later keeps a
    // timer of 0 and starts fading in at once.
    card.timer = kFirstDelay + kDelayPerCard * place;
    card.reward = std::min(card.reward, kMostFirstReward);
  }
}

void claim_reward_cards(const World& world) {
  for (objDailyReward* card : world.all<objDailyReward>()) card->claim = true;
}

void objDailyReward::deal(objQuestionPanel& owner, int place) {
  // The panel and number must be set before home_x(), which reads both.
  panel = &owner;
  number = place;
  x = home_x();
  // The place counts on from the last day paid: with reward_day at 4, places 1 to 3 show days 5 to
  // 7. Once day 5 is paid, a new card in place 3 shows day 8.
  when = look_at_series(game(), number);
  reward = scr_get_reward(when.day, reward_level_factor(Save(game())), reward_picture(when.day));
  set_alarm(kSecondAlarm, kStepsPerSecond);
}

// Places 1, 2 and 3 lie 90 left of the panel's centre, on it, and 90 right of it.
double objDailyReward::home_x() const { return panel->centre().x + (number - kMiddleCard) * kSpacing; }

void objDailyReward::alarm(int /*slot*/) {
  when.tick();
  set_alarm(kSecondAlarm, kStepsPerSecond);
}

void objDailyReward::end_step() {
  if (!panel) return discard();
  y = panel->centre().y;
  slide();
  objButton1::end_step();

  if (timer > 0) {
    --timer;
  } else {
    alpha = approach(alpha, 1, kFadeIn);
  }
  // The fade-in goes on under the fade-out, which so loses half its pace after the first step.
  if (claim && when.ready()) {
    // The claim and readiness hold all through the fade, so `paid` is what keeps the gold from
    // being added at every step.
    if (!paid) pay();
    // From full alpha the first step leaves 0.95, and each later one takes a net 0.025, so the
    // card lasts 39 steps.
    alpha -= kFadeOut;
    if (at_most(alpha, 0)) destroy();
  }
}

// The first card to arrive after a slide brings in the next day.
void objDailyReward::slide() {
  // Both comparisons are exact, so they rely on approach() ending precisely on its target.
  if (x == home_x()) return;
  x = approach(x, home_x(), kSlideSpeed);
  const int cards = world().count(type::objDailyReward);
  // With two cards left the new one takes place 3, and the count is then full again.
  if (x == home_x() && cards < kCards) deal_card(*panel, cards + 1);
}

void objDailyReward::on_click() {
  if (!when.ready()) {
    scr_play_sfx(*this, sndRefusal);
  } else if (number != kMiddleCard) {
    claim_reward_cards(world());
  }
}

void objDailyReward::pay() {
  paid = true;
  burst_of_gold(world(), {x, y}, random().integer(kLeastCoins, kMostCoins));
  scr_play_sfx_loud(game(), random().choose({sndRewardCoins1, sndRewardCoins2, sndRewardCoins3}));

  Save save(game());
  save.set(save_key::reward_day, when.day);
  save.set(save_key::reward_last_date, now_in_days(game()));
  save.set(save_key::gold, save.get(save_key::gold) + reward);
  // The buttons read the series back from the save, so this has to follow the writes above.
  for (objDailyRewardButton* button : all<objDailyRewardButton>()) button->recount();
}

void objDailyReward::on_destroy() {
  // Numbers 2 and 3 become 1 and 2, which puts their homes 90 further left, a slide of 18 steps.
  // Their days and rewards stay as dealt.
  for (objDailyReward* card : all<objDailyReward>()) --card->number;
}

void objDailyReward::draw(Canvas& canvas) {
  const bool lit = look() != idle_index;
  const double middle = lit ? y + 1 : y;
  const double scale = paid ? kPaidScale : 1;
  const Colour ink = when.ready() ? kWhite : kLightGrey;
  const Colour shadow = when.ready() ? kReadyShadow : kGrey;

  canvas.sprite(sprite_index, 0, x, middle, {.alpha = lit ? alpha : kRestingAlpha * alpha});
  canvas.sprite(sprDailyReward, reward_picture(when.day), x, middle + kPictureY,
                {.xscale = scale, .yscale = scale, .alpha = alpha});
  canvas.sprite(sprShopButtonBase, when.ready() ? int{lit} : kGreyPlate, x, middle + kAmountY,
                {.alpha = alpha});

  draw_text_shadowed(canvas, x, middle + kDayY, fmt::format("DAY {}", when.day), centred(font1, ink, alpha),
                     shadow);
  canvas.text(x, middle + kCountdownY, when.countdown(), centred(font0, kWhite, alpha));
  draw_text_shadowed(canvas, x, middle + kAmountY, fmt::format("{} Gold", reward), centred(font0, ink, alpha),
                     shadow);
}

}  // namespace corvaleth
