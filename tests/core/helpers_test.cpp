#include "catalog/sprites/core.h"
#include "core/combat/explosions.h"
#include "core/effects/effect.h"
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

// Each blast and each delayed burst shakes the view by its own measure: so many jolts of so many pixels, so
// many steps apart, the first in the step after it was made.
TEST_F(Effects, EachBlastShakesTheViewByItsOwnMeasure) {
  struct Case {
    const char* name;
    std::function<void(World&)> make;
    double pixels;
    std::vector<int> jolts;
  };
  const Case cases[] = {
      {"shock wave", [](World& room) { room.spawn<objSwordExplosion>(600, 40); }, 2, {1, 3, 5}},
      {"arrow burst", [](World& room) { room.spawn<objSmallExplosion>(600, 40); }, 3, {1, 5, 9, 13}},
      {"bomb", [](World& room) { room.spawn<objExplosion>(600, 40); }, 5, {1, 7, 13, 19, 25, 31}},
      {"a boss's death burst",
       [](World& room) {
         objEffect& burst = create_effect(*room.first(type::objPlayer), 600, 40, sprDust, 0);
         burst.visible = false;
         burst.set_alarm(objEffect::kBurstAlarm, 1);
       },
       5,
       {1, 5, 9, 13}},
  };
  for (const Case& each : cases) {
    build_hall(".@");
    step(60);  // the view has settled on him
    each.make(world());
    std::vector<int> jolts;
    for (int steps = 1; steps <= 40; ++steps) {
      const View before = game.view();
      step();
      const double moved = point_distance(before.x, before.y, game.view().x, game.view().y);
      if (moved > 0.5) {
        jolts.push_back(steps);
        EXPECT_NEAR(moved, each.pixels, 1e-9) << each.name << " on step " << steps;
      }
    }
    EXPECT_EQ(jolts, each.jolts) << each.name;
  }
}

// It rises two pixels a step and is gone once above the room by more than fifty.
TEST_F(Effects, AKillsSoulRisesOutOfTheRoom) {
  build_hall(".@");
  auto& soul = world().spawn<objSoulKill>(200, 100);
  step(10);
  EXPECT_EQ(soul.y, 80);
  int steps = 10;
  while (count(type::objSoulKill) > 0 && steps < 200) {
    step();
    ++steps;
  }
  EXPECT_EQ(steps, 77);
}

// A beaten boss's soul rises some 70 pixels, by one to three a step on each axis, waits there, and after 50
// to 70 steps makes for the hero.
TEST_F(Effects, ABossSoulRisesWaitsAndThenMakesForTheHero) {
  build_hall(".@");
  std::vector<int> departures;
  for (int soul = 0; soul < 12; ++soul) {
    auto& rising = world().spawn<objSoulBoss>(300, 100);
    double x = rising.x, y = rising.y;
    int departed = 0;
    for (int steps = 1; steps <= 80 && departed == 0; ++steps) {
      step();
      const double dx = std::abs(rising.x - x), dy = std::abs(rising.y - y);
      EXPECT_LE(dx, 3);
      EXPECT_LE(dy, 3);
      if (steps <= 40) {
        EXPECT_TRUE(dy >= 1 || rising.y == 30) << steps;
      }
      if (steps > 40 && rising.y > 30) {
        departed = steps;
        EXPECT_NEAR(x, 300, 15) << "where it waited";
      }
      x = rising.x;
      y = rising.y;
    }
    departures.push_back(departed);
    rising.destroy();
  }
  const auto [first, last] = std::minmax_element(departures.begin(), departures.end());
  EXPECT_GE(*first, 51);
  EXPECT_LE(*last, 71);
  EXPECT_GT(*last - *first, 5);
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
