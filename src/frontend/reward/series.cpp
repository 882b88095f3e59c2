/*
 * Works out the daily reward series: which day comes next, how long until it is ready, what it
 * pays and when to remind the player. Its state lives in the save as a start date in days and the
 * last day paid. look_at_series() derives the rest from these and starts the series over when a
 * day was missed.
 */
#include "frontend/reward/series.h"

#include <fmt/core.h>

#include <array>
#include <chrono>

#include "frontend/panel/shop_sale.h"
#include "platform/clock.h"
#include "platform/services.h"

namespace corvaleth {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr double kSecondsPerDay = 86400;

// Indexed by the day modulo 7, so day 1 shows picture 0 and day 7 wraps to entry 0, picture 5.
constexpr std::array kPictureByWeekday{5, 0, 1, 2, 3, 2, 4};
constexpr double kGoldPerDay = 100;
constexpr double kBonusPerPicture = 0.5;
constexpr double kLevelsPerFactor = 5;

int day_of_month(const Clock& clock) {
  // The zone offset goes in before rounding down, so the date changes at local midnight.
  const std::chrono::days days{
      floor_int((clock.utc_seconds() + clock.zone_offset_seconds()) / kSecondsPerDay)};
  return static_cast<int>(
      static_cast<unsigned>(std::chrono::year_month_day{std::chrono::sys_days{days}}.day()));
}

}  // namespace

std::string RewardDay::countdown() const {
  if (ready()) return "Reward Ready";
  const int seconds = floor_int(time);
  // 3725.9 seconds reads 01:02:05. Hours do not wrap at 24, so two days read 48:00:00.
  return fmt::format("{:02}:{:02}:{:02}", seconds / kSecondsPerHour,
                     seconds % kSecondsPerHour / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

double now_in_days(Game& game) { return game.platform().clock.utc_seconds() / kSecondsPerDay; }

RewardDay look_at_series(Game& game, int days_ahead) {
  Save save(game);
  const double now = game.platform().clock.utc_seconds();
  // The save rounds the start to a hundredth of a day, which may put it in the future.
  double elapsed = std::max(0.0, now - save.get(save_key::reward_first_date) * kSecondsPerDay);
  int day = save.get(save_key::reward_day) + days_ahead;

  // Day 3 can be claimed from 2 to 3 days after the start; at 3.5 days it is missed and the count
  // returns to the first day.
  if (elapsed > day * kSecondsPerDay) {
    save.set(save_key::reward_first_date, now_in_days(game));
    save.set(save_key::reward_day, 0);
    day = days_ahead;
    elapsed = 0;
  }
  // For day 2, 20 hours after the start, this leaves 4 hours, or 14400 seconds.
  return {day, std::max(0.0, (day - 1) * kSecondsPerDay - elapsed)};
}

int reward_picture(int day) { return kPictureByWeekday[day % kPictureByWeekday.size()]; }

int scr_get_reward(int day, int level_factor, int picture) {
  // Day 3 with factor 2 and picture 2 pays 100 * 3 * 2 * 2 = 1200.
  return round_int(kGoldPerDay * day * level_factor * (1 + kBonusPerPicture * picture));
}

int reward_level_factor(const Save& save) {
  int level = 1;
  for (const SaveKey<int>& key : {save_key::max_hp, save_key::melee_damage, save_key::ranged_damage}) {
    // Only upgrades above a key's fallback count. None gives level 1 and factor 1; five give level
    // 6, and 6 / 5 rounds up to 2.
    level += save.get(key) - key.fallback;
  }
  return ceil_int(level / kLevelsPerFactor);
}

void schedule_reminder(Game& game, const RewardDay& next) {
  Save save(game);
  const Clock& clock = game.platform().clock;
  // At most one reminder is scheduled per local date, however often the button is created.
  if (next.ready() || save.get(save_key::reward_sent) == day_of_month(clock)) return;

  game.platform().services.schedule_notification(
      {.utc_seconds = clock.utc_seconds() + next.time,
       .title = "Tarnwick",
       .text = "Your daily reward is ready! Time to fight some pigs!",
       .payload = "daily_reward"});
  save.set(save_key::reward_sent, day_of_month(clock));
}

}  // namespace corvaleth
