/*
 * Splits a UTC moment into six numbers, from which both texts are made, and rebuilds a moment from
 * six numbers only where they form a real date and time.
 */
#include "net/matchmaking/world_clock.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

#include "core/helpers/split.h"

namespace corvaleth {
namespace {

using namespace std::chrono;

// Year, month, day, hour, minute and second.
using Fields = std::array<unsigned, 6>;
// These bounds hold for a field by itself: day 31 passes in any month, and a leap second of 60 is
// refused.
constexpr Fields kHighest{9999, 12, 31, 23, 59, 59};

Fields fields_of(WorldTime time) {
  // Rounding down, not towards zero, keeps the time of day from being negative for moments before
  // 1970.
  const sys_days midnight = floor<days>(time);
  const year_month_day date(midnight);
  const hh_mm_ss clock(time - midnight);
  return {static_cast<unsigned>(int{date.year()}),
          unsigned{date.month()},
          unsigned{date.day()},
          static_cast<unsigned>(clock.hours().count()),
          static_cast<unsigned>(clock.minutes().count()),
          static_cast<unsigned>(clock.seconds().count())};
}

}  // namespace

std::string scr_Multiplayer_DateTime_To_String(WorldTime time) {
  return fmt::format("{}", fmt::join(fields_of(time), ":"));
}

std::optional<WorldTime> scr_Multiplayer_DateTime_To_Date(std::string_view text) {
  const std::vector<std::string> pieces = string_split(text, ":");
  Fields fields{};
  if (pieces.size() != fields.size()) return std::nullopt;
  for (std::size_t index = 0; index < fields.size(); ++index) {
    const char* const end = pieces[index].data() + pieces[index].size();
    const auto [reached, error] = std::from_chars(pieces[index].data(), end, fields[index]);
    // An empty piece or a minus sign gives an error, and "7x" stops short of the end. Leading
    // zeros pass, so "07" reads as 7.
    if (error != std::errc{} || reached != end || fields[index] > kHighest[index]) return std::nullopt;
  }
  const auto [y, m, d, hour, minute, second] = fields;
  const year_month_day date{year(static_cast<int>(y)), month(m), day(d)};
  // Catches what the bounds let through: month 0, day 0, or 2023:2:30.
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

std::string date_and_time_text(WorldTime time) {
  const auto [y, m, d, hour, minute, second] = fields_of(time);
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", y, m, d, hour, minute, second);
}

}  // namespace corvaleth
