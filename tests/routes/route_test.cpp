/*
 * Checks that the written route of the town and of each level room is fair, and then plays it. The
 * lines are gone through first: each is checked, and the save and room lines are run at once,
 * which puts the hero in the room. Only then does the fixture play the route, with those lines
 * blanked. A level's route must end in the room numbered one higher.
 */
#include "routes/route_fixture.h"
#include "support/shopper_upgrades.h"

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

// Neither save nor room is here, so either one fails if it comes after the room has been entered.
const std::set<std::string> kFairCommands{"go",   "fight",   "crash-down", "listen", "shoot-open",
                                          "loot", "report",  "expect",     "wait",   "hold",
                                          "tap",  "release", "wait-until"};

class Route : public RouteFixture, public testing::WithParamInterface<RoomId> {
 protected:
  // A route enters its room once, at marker 1, with nothing that the hero has not won or bought before he
  // comes to its world, and then uses keys alone. The town comes before the first world.
  void check_fairness(const std::string& line) {
    const int world = stage_of(GetParam()) ? stage_of(GetParam())->world : 1;
    Words words(line);
    if (words.empty()) return;
    const std::string command = words.text();
    if (command == "save" && !entered) {
      // The key is read in a statement of its own, since C++ does not fix the order in which
      // arguments are evaluated.
      const std::string key = words.text();
      check_owned(world, key, words.integer());
    } else if (command == "room" && !entered) {
      EXPECT_EQ(words.room(), GetParam());
      EXPECT_TRUE(words.empty() || words.integer() == 1) << line;
      entered = true;
    } else {
      EXPECT_TRUE(kFairCommands.contains(command)) << line;
    }
  }

  void check_owned(int world, const std::string& key, int value) {
    // The giving world must be an earlier one: the dash, won in world 2, may be saved for a route
    // of world 3 but not of world 2.
    const auto ability = kWonIn.find(key);
    EXPECT_TRUE(ability == kWonIn.end() || ability->second < world)
        << name_of(GetParam()) << " saves \"" << key << "\", which world " << ability->second << " gives";
    for (const auto& [upgrade, level] : shopper_upgrades(world).levels()) {
      EXPECT_TRUE(upgrade.name != key || value <= level)
          << name_of(GetParam()) << " saves " << key << " " << value << ", but the hero owns " << level
          << " on coming to world " << world;
    }
    EXPECT_NE(key, save_key::potion.name) << "the hero buys no potion before a world";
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
  // The town is only played through; no room is expected after it.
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
