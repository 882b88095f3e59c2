// The steps on which a search moves on, counted from the step on which it was asked for, with nobody to find.

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "matchmaking/match_test.h"
#include "net/matchmaking/requests.h"
#include "platform/folder.h"

namespace corvaleth {
namespace {

using SearchSteps = MatchTest;

// After how many steps each value is first seen, and the value.
template <class Value>
using Changes = std::vector<std::pair<int, Value>>;

template <class Read>
auto changes_within(Party& party, int steps, Read read) {
  Changes<decltype(read())> seen;
  for (int step = 1; step <= steps; ++step) {
    party.step();
    if (seen.empty() || seen.back().second != read()) seen.emplace_back(step, read());
  }
  return seen;
}

// Each looks for a home host, or for a ranked server in its window, and then hosts by itself.
TEST_F(SearchSteps, ASearchThatEndsInHostingWaitsItsSecondsNearbyAndOnline) {
  using enum MatchState;
  struct Case {
    GameType game_type;
    std::string home_host_password;
    Changes<MatchState> expected;
  };
  const std::vector<Case> cases{
      // Ten seconds nearby, five online, another list, and five more.
      {GameType::casual_host,
       "secret",
       {{1, warm_up},
        {63, lan_start},
        {64, lan_wait},
        {666, online_start},
        {667, online_wait},
        {968, online_start},
        {969, online_wait},
        {1270, start_server},
        {1271, create_server_objects},
        {1272, wait_for_p2_info},
        {1273, go_to_battle_room}}},
      // Fifteen seconds nearby, ten online, another list, and ten more.
      {GameType::ranked_auto_connect,
       "",
       {{1, warm_up},
        {63, lan_start},
        {64, lan_wait},
        {966, online_start},
        {967, online_wait},
        {1568, online_start},
        {1569, online_wait},
        {2170, create_ranked_server},
        {2171, start_server},
        {2172, create_server_objects},
        {2173, wait_for_p2_info},
        {2174, go_to_battle_room}}},
  };
  for (const Case& row : cases) {
    Driver& player = add_player();
    handler(player).inputs.home_host_password = row.home_host_password;
    handler(player).start(row.game_type);
    const int steps = row.expected.back().first;
    EXPECT_EQ(changes_within(party, steps, [&] { return handler(player).progress.MP_Connection_Status; }),
              row.expected)
        << static_cast<int>(row.game_type);
    party.freeze(player);
  }
}

TEST_F(SearchSteps, ARankedJoinerWidensItsReachByTheTimeLeftAndGivesUpBelowEighty) {
  Driver& player = add_player();
  handler(player).start(GameType::ranked);
  // The time left is the countdown of 7200 steps over 72: below 98 after 145 steps, and so on.
  const Changes<int> expected{{1, 0},   {146, 10}, {290, 20},  {434, 30},  {578, 40},
                              {722, 0}, {866, 10}, {1010, 20}, {1154, 30}, {1298, 100}};
  EXPECT_EQ(changes_within(party, 1441, [&] { return handler(player).progress.MP_Ranking_Tolerance; }),
            expected);
  EXPECT_TRUE(handler(player).GameJoin);
  party.step();
  EXPECT_FALSE(handler(player).GameJoin);
}

// With a punch master set, a friend is sought nearby while 90 or more of the time is left, then online, with
// a new list below 80, 60, 40 and 20, until the countdown has run out.
TEST_F(SearchSteps, AFriendIsSoughtNearbyThenOnlineWithANewListAtEachRungUntilTheTimeIsUp) {
  using enum MatchState;
  Driver& player = add_player("GameMasterServer=10.9.0.1\n");
  join(player);
  // The countdown of 7200 steps over 72: below 90 after 721 steps, below 80 after 1441, and so on.
  const Changes<MatchState> expected{{1, warm_up},         {63, lan_start},      {64, lan_wait},
                                     {722, online_start},  {723, online_wait},   {1442, online_start},
                                     {1443, online_wait},  {2882, online_start}, {2883, online_wait},
                                     {4322, online_start}, {4323, online_wait},  {5762, online_start},
                                     {5763, online_wait}};
  EXPECT_EQ(changes_within(party, 7200, [&] { return handler(player).progress.MP_Connection_Status; }),
            expected);
  EXPECT_TRUE(handler(player).GameJoin);
  party.step();
  EXPECT_FALSE(handler(player).GameJoin);
}

TEST_F(SearchSteps, ALeaverTellsEachOtherPlayerOnceAndNotItself) {
  gather(3);
  for (const int index : {0, 1, 2}) party[index].machine().saves().write("last_connection.ini", "");
  scr_disconnect_friend(party[1].game());
  party.step(10);
  for (const int index : {0, 1, 2}) {
    const bool told = index != 1;
    EXPECT_EQ(std::ranges::count(party[index].machine().log.lines, "OTHER PLAYER DISCONNECTED!!!"),
              told ? 1 : 0)
        << index;
    EXPECT_EQ(party[index].machine().saves().read("last_connection.ini").has_value(), !told) << index;
  }
  EXPECT_TRUE(handler(party[0]).Connected);
}

// What lies in its place is no file of the game's, and stays where it is.
TEST_F(SearchSteps, ALeaverTellsAHostWhoseLastConnectionIsALinkToADeviceAndItStays) {
  namespace fs = std::filesystem;
  const fs::path saves = fs::path(testing::TempDir()) / ("corvaleth-leaver-" + std::to_string(getpid()));
  fs::remove_all(saves);
  fs::create_directories(saves);
  fs::create_symlink("/dev/zero", saves / "last_connection.ini");

  Driver& told = sit_down(party.add({.save_folder = saves.string()}));
  host(told);
  Driver& leaver = add_player();
  join(leaver);
  ASSERT_TRUE(gets_in(leaver));
  scr_disconnect_friend(leaver.game());
  party.step(10);

  EXPECT_TRUE(told.machine().log.mentions("OTHER PLAYER DISCONNECTED!!!"));
  std::error_code no_link;
  EXPECT_EQ(fs::read_symlink(saves / "last_connection.ini", no_link), "/dev/zero");
  ASSERT_EQ(told.machine().log.warnings.size(), 1u);
  EXPECT_NE(told.machine().log.warnings[0].find("last_connection.ini: it is a device"), std::string::npos)
      << told.machine().log.warnings[0];
  fs::remove_all(saves);
}

}  // namespace
}  // namespace corvaleth
