#pragma once

#include <string>

#include "core/save/save.h"

// The daily reward's series. Day d is ready d - 1 days after the series began and lapses a day later; a day
// missed begins the series again.

namespace corvaleth {

namespace save_key {
inline constexpr SaveKey<int> reward_day{"reward day", 0, within<0, 100'000>};  // the last one claimed
inline constexpr SaveKey<double> reward_first_date{"daily reward first date"};  // in days since 1970
inline constexpr SaveKey<double> reward_last_date{
    "daily reward last date"};                                   // of the last claim; nothing reads it
inline constexpr SaveKey<int> reward_sent{"daily reward sent"};  // the reminder's day of the month
}  // namespace save_key

// A day of the series, and the wait for it.
struct RewardDay {
  int day = 1;
  double time = 0;  // seconds

  bool ready() const { return time <= 0; }
  // A second has passed.
  void tick() { time = std::max(0.0, time - 1); }
  // "HH:MM:SS", or "Reward Ready".
  std::string countdown() const;
};

// The day that many after the last one claimed.
RewardDay look_at_series(Game& game, int days_ahead);

// The moment, as the save keeps dates.
double now_in_days(Game& game);

// Its frame of sprDailyReward.
int reward_picture(int day);
int scr_get_reward(int day, int level_factor, int picture);
int reward_level_factor(const Save& save);

// Has the system remind the player when that day is ready; at most once a day.
void schedule_reminder(Game& game, const RewardDay& next);

}  // namespace corvaleth
