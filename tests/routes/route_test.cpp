#include "routes/route_fixture.h"

namespace corvaleth {
namespace {

// Each ability, and the world whose boss gives it.
const std::map<std::string, int> kWonIn{{"bow unlocked", 1},
                                        {"dash unlocked", 2},
                                        {"jump attack unlocked", 4},
                                        {"triple arrow unlocked", 5},
                                        {"fire arrow unlocked", 6},
                                        {"fast charge", 7},
                                        {"magnet", 8}};

const std::set<std::string> kFairCommands{"go",   "fight",   "crash-down", "listen", "shoot-open",
                                          "loot", "report",  "expect",     "wait",   "hold",
                                          "tap",  "release", "wait-until"};

class Route : public RouteFixture, public testing::WithParamInterface<RoomId> {
 protected:
  // A route enters its room once, at marker 1, with nothing that the hero has not won, and then uses keys
  // alone.
  void check_fairness(const std::string& line) {
    const int world = stage_of(GetParam()) ? stage_of(GetParam())->world : kWorlds + 1;
    Words words(line);
    if (words.empty()) return;
    const std::string command = words.text();
    if (command == "save" && !entered) {
      const auto ability = kWonIn.find(words.text());
      EXPECT_TRUE(ability == kWonIn.end() || ability->second < world) << line;
    } else if (command == "room" && !entered) {
      EXPECT_EQ(words.room(), GetParam());
      EXPECT_TRUE(words.empty() || words.integer() == 1) << line;
      entered = true;
    } else {
      EXPECT_TRUE(kFairCommands.contains(command) || (command == "top-up" && world > 1)) << line;
    }
  }

  bool entered = false;
};

TEST_P(Route, LeadsOnByKeysAlone) {
  const std::vector<std::string> lines = route_of(GetParam());
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) {
    check_fairness(line);
    if (sets_the_stage(line)) script.run(line);
  }
  play_route();
  if (is_level_room(GetParam())) {
    EXPECT_EQ(name_of(room_id()), name_of(static_cast<RoomId>(number_of(GetParam()) + 1)));
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, Route, testing::ValuesIn(rooms_where([](RoomId room) {
                           return room == rm_town || is_level_room(room);
                         })),
                         name_of_test);

}  // namespace
}  // namespace corvaleth
