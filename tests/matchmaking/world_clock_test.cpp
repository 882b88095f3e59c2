// The world's clock travels and is saved as text: year, month, day, hour, minute and second, each after a
// colon.

#include <gtest/gtest.h>

#include "net/matchmaking/world_clock.h"

namespace corvaleth {
namespace {

using namespace std::chrono;

TEST(WorldClock, ReadsEveryTimeOfDayAndNoImpossibleOne) {
  const std::vector<std::pair<std::string, std::optional<WorldTime>>> cases{
      {"2024:12:31:23:59:59", sys_days(2024y / 12 / 31) + 23h + 59min + 59s},
      {"2024:1:1:0:0:0", sys_days(2024y / 1 / 1)},
      {"2024:2:29:12:30:0", sys_days(2024y / 2 / 29) + 12h + 30min},
      {"2023:2:29:12:30:0", std::nullopt},
      {"2024:13:1:0:0:0", std::nullopt},
      {"2024:4:31:0:0:0", std::nullopt},
      {"2024:12:31:24:0:0", std::nullopt},
      {"2024:12:31:23:60:0", std::nullopt},
      {"2024:12:31:23:59:60", std::nullopt},
      {"2024:12:31:23:59", std::nullopt},
      {"2024:12:31:23:59:5x", std::nullopt},
  };
  for (const auto& [text, time] : cases) EXPECT_EQ(scr_Multiplayer_DateTime_To_Date(text), time) << text;
  const WorldTime time = sys_days(2026y / 12 / 29) + 13h + 4min + 59s;
  EXPECT_EQ(scr_Multiplayer_DateTime_To_Date(scr_Multiplayer_DateTime_To_String(time)), time);
}

}  // namespace
}  // namespace corvaleth
