#include "core/effects/shake.h"
#include "core/effects/souls.h"
#include "core/helpers/approach.h"
#include "core/helpers/split.h"
#include "playground.h"

namespace corvaleth {
namespace {

TEST(Helpers, ApproachingNeverOvershoots) {
  EXPECT_EQ(approach(4.5, 5, 1), 5);
  EXPECT_EQ(approach(5, 3, 0.5), 4.5);
  EXPECT_EQ(smooth_approach(0, 10, 0.1), 1);
  EXPECT_EQ(smooth_approach(9.9996, 10, 0.1), 10);
}

TEST(Helpers, SplittingKeepsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(string_split("a--b----c--", "--"), (Pieces{"a", "b", "", "c", ""}));
  EXPECT_EQ(string_split("abc", ""), Pieces{"abc"});
}

using Effects = Playground;

TEST_F(Effects, AShakeJoltsAtItsInterval) {
  build_hall(".@");
  screen_shake(hero(), {3, 5, 6});
  std::vector<int> jolts;
  for (int steps = 1; steps <= 30; ++steps) {
    const View before = game.view();
    step();
    if (equal(point_distance(before.x, before.y, game.view().x, game.view().y), 5)) jolts.push_back(steps);
  }
  EXPECT_EQ(jolts, (std::vector{1, 7, 13}));
}

TEST_F(Effects, SoulsCountAKillAndAllFindTheirEnd) {
  build_hall(".@");
  world().spawn<objSoulKill>(200, 100);
  world().spawn<objSoulBoss>(200, 100);
  EXPECT_EQ(hero().kills, 1);
  step(300);
  EXPECT_EQ(count(type::objSoulKill) + count(type::objSoulBoss), 0);
}

// A slain foe's soul counts for every hero in the room, not only the first.
TEST_F(Effects, ASoulCountsTheKillForEveryHero) {
  build_hall(".@.@");
  ASSERT_EQ(count(type::objPlayer), 2);
  world().spawn<objSoulKill>(200, 100);
  for (Instance* each : world().all(type::objPlayer)) EXPECT_EQ(each->as<objPlayer>()->kills, 1);
}

}  // namespace

}  // namespace corvaleth
