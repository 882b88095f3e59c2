#include <numbers>

#include "catalog/sprites/core.h"
#include "catalog/sprites/world.h"
#include "core/hero/adventurer.h"
#include "core/settings/engine_settings.h"
#include "core/terrain/block.h"
#include "world/areas/liquid.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

using Blocks = WorldTest;

TEST_F(Blocks, ABarrierStandsOnlyWhileAFoeIsWithinTwoHundredAndFiftyPixels) {
  const std::string guarded = "put objEnemyLimit 200 100\nput objEnemy 300 180 hp=1000";
  enter_hall(guarded);
  Instance& barrier = the(type::objEnemyLimit);
  const Instance& foe = the(type::objEnemy);
  step(30);  // the foe comes to rest on the floor
  barrier.y = foe.y;
  barrier.x = foe.x - 250;
  step();
  ASSERT_EQ(count(type::objEnemyLimit), 1);
  barrier.y = foe.y;  // this foe sinks on through the floor
  barrier.x = foe.x + 251;
  step();
  EXPECT_EQ(count(type::objEnemyLimit), 0);

  enter_hall("put objEnemyLimit 200 100");
  EXPECT_EQ(count(type::objEnemyLimit), 0);

  // Coming in from the exit, the hero finds the way open, foes or not.
  enter_hall(guarded, rm_level2, 2);
  EXPECT_EQ(count(type::objEnemyLimit), 0);
}

TEST_F(Blocks, IceShattersUnlessItIsOnceOnlyAndABlastBreaksOnlyTheFrailPlatform) {
  enter_hall(
      "put objIceBlock 200 120\nput objIceBlock_Once 300 120\nput objSemiSolid 400 120\n"
      "put objMainPlatform 500 120");
  the(type::objIceBlock).destroy();
  EXPECT_EQ(count(type::objPieceTrail), 4);
  the(type::objIceBlock_Once).destroy();
  EXPECT_EQ(count(type::objPieceTrail), 4);

  for (const TypeId platform : {type::objSemiSolid, type::objMainPlatform}) {
    const Box box = the_exactly(platform).bbox();
    world().spawn(type::objSmallExplosion, (box.left + box.right) / 2, box.top);
  }
  step(3);
  EXPECT_EQ(count_exactly(type::objSemiSolid), 0);
  EXPECT_EQ(count_exactly(type::objMainPlatform), 1);
}

TEST_F(Blocks, APlatformTurnsUnderACeilingAndOnAnotherPlatformBelow) {
  enter_hall("put objMovingPlatform 200 120\nput objMainBlock 200 48\nput objSemiSolid 200 176");
  const Instance& platform = the(type::objMovingPlatform);
  const Box ceiling = the(type::objMainBlock).bbox(), below = the_exactly(type::objSemiSolid).bbox();
  int highest = platform.bbox().top, lowest = platform.bbox().bottom;
  for (int steps = 0; steps < 400; ++steps, step()) {
    highest = std::min(highest, platform.bbox().top);
    lowest = std::max(lowest, platform.bbox().bottom);
  }
  EXPECT_EQ(highest, ceiling.bottom + 1);
  EXPECT_EQ(lowest, below.top - 1);
}

// With or without the best platform speed, which keeps it to a pixel a step.
TEST_F(Blocks, AMovingPlatformSetsOffUpwardAtAPixelAStep) {
  for (const bool best_speed : {true, false}) {
    for (const char* kind : {"objMovingPlatform", "objMovingPlatform_Once"}) {
      SCOPED_TRACE(testing::Message() << kind << (best_speed ? " at the best speed" : " at full speed"));
      engine_settings(game()).GameSetBestPlatformSpeed = best_speed;
      enter_hall(std::string("put ") + kind + " 200 120");
      const Instance& platform = the(type::objSemiSolid);
      for (int steps = 0; steps < 20; ++steps) {
        const double y = platform.y;
        step();
        ASSERT_EQ(platform.y, y - 1);
        ASSERT_EQ(platform.x, 200);
      }
    }
  }
}

TEST_F(Blocks, MovingKindsCarryAHeroWhoStandsStill) {
  struct Ride {
    const char* room;
    TypeId kind;
  };
  for (const Ride& ride : {
           Ride{"put objBigBlock 200 120", type::objBigBlock},
           Ride{"put objBigBlock_Once 200 120 acc=-0.025", type::objBigBlock_Once},
           Ride{"put objBigBlockVertical 200 60", type::objBigBlockVertical},
           Ride{"put objMovingPlatform 200 170", type::objMovingPlatform},
           Ride{"put objMovingPlatform_Once 200 120 hsp=1 vsp=0", type::objMovingPlatform_Once},
           Ride{"put objCircularPlatform 200 120 angle=180", type::objCircularPlatform},
       }) {
    SCOPED_TRACE(ride.room);
    enter_hall(ride.room);
    const Instance& block = the(ride.kind);
    put_hero(block.bbox().left + 16, block.bbox().top - 1);
    const Point start{hero().x, hero().y};
    step(90);
    EXPECT_GT(point_distance(start.x, start.y, hero().x, hero().y), 40);
    EXPECT_EQ(hero().x, block.bbox().left + 16);
    EXPECT_EQ(hero().y, block.bbox().top - 1);
  }
}

TEST_F(Blocks, ShuttlesTurnAtMarkersAndSolids) {
  enter_hall(R"(put objBigBlock 200 64
put objPlatformReverse 272 64
put objMainBlock 144 64
put objMovingPlatform 400 150
put objPlatformReverse 400 80
put objSaw 500 182
put objPlatformReverse 560 176
put objMainBlock 448 176)");
  const Instance &block = the(type::objBigBlock), &platform = the(type::objMovingPlatform),
                 &saw = the(type::objSaw);
  step(300);
  std::vector<double> block_x, platform_y, saw_x;
  for (int steps = 0; steps < 900; ++steps, step()) {
    block_x.push_back(block.x);
    platform_y.push_back(platform.y);
    saw_x.push_back(saw.x);
  }
  EXPECT_EQ(std::ranges::min(block_x), 160);
  EXPECT_EQ(std::ranges::max(block_x), 240);
  EXPECT_EQ(std::ranges::min(platform_y), 96);
  EXPECT_EQ(std::ranges::max(platform_y), 184);
  EXPECT_NEAR(std::ranges::min(saw_x), 473, 2);
  EXPECT_NEAR(std::ranges::max(saw_x), 551, 2);
}

TEST_F(Blocks, ABigBlockCrushesEvenAnInvulnerableHeroButAPlatformNever) {
  enter_hall("put objBigBlock 80 160 acc=-0.025\nput objMainBlock 0 176");
  hero().invincible = 1000;
  EXPECT_TRUE(wait_until_gone(type::objPlayer, 120));

  enter_hall("put objMovingPlatform 24 170\nput objMainBlock 32 100");
  put_hero(40, 160);
  EXPECT_FALSE(wait_until_gone(type::objPlayer, 300));
}

TEST_F(Blocks, ALiftWaitsForUpOrDownAndStopsAtItsEnds) {
  enter_hall("put objLift 100 176\nput objPlatformReverse 100 48");
  const Instance& lift = the(type::objLift);
  put_hero(116, 175);
  step(60);
  EXPECT_EQ(lift.y, 176);

  for (const auto& [key, stop] : {std::pair{Key::up, 64}, std::pair{Key::down, 176}}) {
    tap(key);
    step(200);
    EXPECT_EQ(lift.y, stop);
    EXPECT_EQ(hero().y, stop - 1);
  }
}

TEST_F(Blocks, ALiftGathersSpeedUpToThreePixelsAStep) {
  const std::string floor(40, '#');
  enter_text(
      "include legend.inc\nsize 640 480\nlayer Text depth=-100\nput objLevel 40 400\n"
      "put objLift 100 432\nput objPlatformReverse 100 0\ngrid 0 27\n..1.2\n" +
          floor + "\n" + floor + "\nend\n",
      rm_level2);
  const auto& lift = static_cast<const objBlock&>(the(type::objLift));
  put_hero(116, 431);
  step(10);
  tap(Key::up);
  ASSERT_TRUE(step_until([&] { return lift.vsp < 0; }, 5));
  step(59);
  EXPECT_NEAR(lift.vsp, -1.5, 0.03);
  step(90);
  EXPECT_DOUBLE_EQ(lift.vsp, -3);
  EXPECT_TRUE(step_until([&] { return lift.y == 16; }, 100));
  EXPECT_EQ(hero().y, 15);
}

// A light landing, which neither kind's limit cuts short: the lasting block takes three times the push.
TEST_F(Blocks, APushBlockTakesThreeTimesTheLandingThatItsOnceOnlyKindTakes) {
  std::vector<double> pushes;
  for (const char* kind : {"objPushBlock", "objPushBlock_Once"}) {
    enter_hall(std::string("put ") + kind + " 200 120");
    const auto& block = static_cast<const objBlock&>(the(type::objBlock));
    put_hero(216, block.bbox().top - 4);
    ASSERT_TRUE(step_until([&] { return block.vsp != 0; }, 30));
    pushes.push_back(block.vsp);
  }
  EXPECT_NEAR(pushes[0] / pushes[1], 3, 0.3);
}

TEST_F(Blocks, ACrusherChargesTwentyFiveStepsBeforeItFalls) {
  enter_hall("put objCrushingBlock 200 80");
  const Instance& crusher = the(type::objCrushingBlock);
  step(10);
  put_hero((crusher.bbox().left + crusher.bbox().right) / 2.0, 191);
  int steps = 0;
  for (; crusher.y == 80 && steps < 60; ++steps) step();
  EXPECT_EQ(steps, 29);  // it sees him, charges 25 steps, then falls at 0.5, 1 and so on
}

TEST_F(Blocks, ACrusherSlamsOnWhoeverLingersAndRisesAgain) {
  enter_hall("put objCrushingBlock 200 80");
  const Instance& crusher = the(type::objCrushingBlock);
  step(100);
  EXPECT_EQ(crusher.y, 80);

  walk_to(300);
  EXPECT_TRUE(step_until([&] { return crusher.y == kFloor - 32; }, 100));
  EXPECT_TRUE(step_until([&] { return crusher.y == 80; }, 400));
  EXPECT_EQ(played("sndCrusherImpact"), 1);

  walk_to(220);
  EXPECT_TRUE(wait_until_gone(type::objPlayer, 100));
}

// Its eye reaches down to the first solid below it, and never deeper than 512 px: a one-way platform does not
// end it.
TEST_F(Blocks, ACrushersEyeReachesDownToTheFirstSolidButNoFurtherThanFiveHundredAndTwelvePixels) {
  const std::string floor(40, '#');
  const auto room = [&](const std::string& things) {
    return "include legend.inc\nsize 640 800\nlayer Text depth=-100\nput objLevel 40 700\nput "
           "objCrushingBlock "
           "200 40\n" +
           things + "\ngrid 0 48\n..1.2\n" + floor + "\nend\n";
  };
  const struct {
    const char* things;
    double floor_y;
    bool seen;
  } cases[] = {
      {"put objSemiSolid 192 572\nput objSemiSolid 208 572", 571, true},
      {"", 783, false},
      {"put objMainBlock 192 300\nput objMainBlock 208 300\nput objSemiSolid 192 572\nput objSemiSolid 208 "
       "572",
       571, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.things);
    enter_text(room(c.things), rm_level2);
    const Instance& crusher = the(type::objCrushingBlock);
    world().spawn(type::objBox, 216, c.floor_y - 8);
    step(60);
    EXPECT_EQ(crusher.y != 40, c.seen);
  }
}

// The eye spans the crusher but for 4 px on each side: a crate on the floor whose edge lies 4 px inside the
// crusher's edge sets it off, one 3 px inside does not.
TEST_F(Blocks, ACrushersEyeStandsFourPixelsInFromEachSide) {
  for (const int inside : {3, 4}) {
    for (const bool from_left : {true, false}) {
      SCOPED_TRACE(testing::Message() << inside << " px inside from the " << (from_left ? "left" : "right"));
      enter_hall("put objCrushingBlock 200 80");
      const Instance& crusher = the(type::objCrushingBlock);
      const Box body = crusher.bbox();
      Instance& crate = world().spawn(type::objBox, 0, 184);
      const Box box = crate.bbox();
      crate.x += from_left ? body.left + inside - box.right : body.right - inside - box.left;
      step(40);
      EXPECT_EQ(crusher.y != 80, inside == 4);
    }
  }
}

// Risen from the floor, 80 px below its home, at a fortieth of the way left and a quarter of a pixel more.
TEST_F(Blocks, ACrusherRisesHomeByAFortiethOfTheWayAndAQuarterOfAPixelAStep) {
  enter_hall("put objCrushingBlock 200 80");
  const Instance& crusher = the(type::objCrushingBlock);
  world().spawn(type::objBox, 216, 180);
  ASSERT_TRUE(step_until([&] { return crusher.y == kFloor - 32; }, 100));
  ASSERT_TRUE(step_until([&] { return crusher.sprite_index == sprCrushingBlockEnd; }, 300));
  ASSERT_EQ(crusher.y, kFloor - 32);
  int steps = 0;
  for (; crusher.y > 80 && steps < 200; ++steps) step();
  // d' = d - d / 40 - 0.25 from d = 80 reaches 0 after 87 steps, give or take the pixels' rounding.
  EXPECT_NEAR(steps, 87, 2);
}

TEST_F(Blocks, AFallingBlockNeedsThirtyStepsWithoutABreak) {
  enter_hall("put objFallingBlock 200 100");
  const Instance& block = the(type::objFallingBlock);
  for (int visit = 0; visit < 2; ++visit) {
    put_hero(40, 191);
    step(2);
    put_hero(208, 99);
    step(29);
    EXPECT_EQ(block.y, 100);
  }
  EXPECT_TRUE(wait_until_gone(type::objFallingBlock, 40));
  EXPECT_EQ(count(type::objPieceTrail), 8);
  EXPECT_FALSE(hero_is_dead());
}

// A blast at its middle breaks what is frail and throws its shards; the lasting kinds stand.
TEST_F(Blocks, ABlastBreaksTheFrailKindsAndLeavesTheLastingOnes) {
  constexpr int kStands = -1;
  const struct {
    const char* kind;
    int shards;
  } blocks[] = {
      {"objMainBlock", kStands},
      {"objMainPlatform", kStands},
      {"objDirtBlock", 4},
      {"objBricksBlock", 4},
      {"objDirtBlock_Once", 4},
      {"objBrickBlock_Once", 4},
      {"objMudBlock", 4},
      {"objMudBlock_Once", 4},
      {"objIceBlock", 4},
      {"objIceBlock_Once", 0},
      {"objSemiSolid", 0},
      {"objLift", 4},
      {"objBigBlock", kStands},
      {"objBigBlockVertical", kStands},
      {"objBigBlock_Once", 4},
      {"objCircularPlatform", kStands},
      {"objCircularPlatform_Once", 0},
      {"objCrushingBlock", kStands},
      {"objFallingBlock", 8},
      {"objFallingBlockMountain", 10},
      {"objSpikes", kStands},
  };
  for (const auto& block : blocks) {
    SCOPED_TRACE(block.kind);
    enter_text(hall(std::string("put ") + block.kind + " 300 100"), rm_level2);
    const TypeId kind = game().catalog().types.named(block.kind);
    const Box box = the_exactly(kind).bbox();
    const int before = count_exactly(kind);
    world().spawn(type::objSmallExplosion, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
    step(3);
    if (block.shards == kStands) {
      EXPECT_EQ(count_exactly(kind), before);
    } else {
      EXPECT_EQ(count_exactly(kind), before - 1);
      EXPECT_EQ(count(type::objPiece), block.shards);
    }
  }
}

// Each kind counts its own weight for its own time, falls at its own pull, never faster than 5 pixels a step,
// and shatters where it lands.
TEST_F(Blocks, EachFallingBlockDropsAfterItsStandAndFallsAtItsOwnPull) {
  const struct {
    const char* kind;
    int stand;
    double pull;
    bool foes_count;
    int shards;
  } blocks[] = {
      {"objFallingBlock", 30, 0.5, false, 8},
      {"objFallingBlock_Once", 30, 0.5, true, 8},
      {"objFallingBlockMountain", 1, 0.2, false, 10},
  };
  for (const auto& block : blocks) {
    SCOPED_TRACE(block.kind);
    enter_hall(std::string("put ") + block.kind + " 200 40");
    const Instance& it = the(type::objSolidMoving);
    const TypeId kind = it.type();
    put_hero(208, 39);
    // The step that counts him last sets it falling; from the next it gains its pull each step, and it moves
    // by whole pixels on the speed it had gained the step before.
    for (int steps = 1; steps <= block.stand + 10; ++steps) {
      step();
      const int pulls = std::max(0, steps - block.stand - 1);
      const double fallen = block.pull * pulls * (pulls + 1) / 2;
      ASSERT_LE(it.y - 40, fallen + 1e-9) << steps << " steps on";
      ASSERT_GT(it.y - 40, fallen - 1) << steps << " steps on";
    }
    int steps = 0;
    double fastest = 0;
    while (count_exactly(kind) > 0 && steps++ < 200) {
      const double before = it.y;
      step();
      if (count_exactly(kind) > 0) fastest = std::max(fastest, it.y - before);
    }
    EXPECT_EQ(fastest, 5);
    EXPECT_EQ(count(type::objPiece), block.shards);
    EXPECT_EQ(played("sndCrumble1") + played("sndCrumble2") + played("sndCrumble3"),
              block.shards == 10 ? 1 : 0);

    // A crate's weight counts only on the kind that any weight sets off.
    enter_hall(std::string("put ") + block.kind + " 200 100\nput objBox 208 80");
    const Instance& other = the(type::objSolidMoving);
    step(100);
    EXPECT_EQ(count_exactly(kind) == 0 || other.y != 100, block.foes_count);  // a block that broke is gone
  }
}

// Placed at its circle's middle, a circling platform jumps onto the circle at its start angle in its first
// step: the once-only kind at 0, to the right, unless the room gives another.
TEST_F(Blocks, ACirclingPlatformStartsOnItsCircleAtItsAngle) {
  const struct {
    const char* platform;
    double dx, dy;
  } platforms[] = {{"objCircularPlatform_Once 300 100", 32, 0},
                   {"objCircularPlatform 300 100 angle=180", -32, 0},
                   {"objCircularPlatform 300 100 angle=90", 0, -32}};
  for (const auto& platform : platforms) {
    SCOPED_TRACE(platform.platform);
    enter_text(hall(std::string("put ") + platform.platform), rm_level2);
    const Instance& it = the(type::objSolidMoving);
    EXPECT_EQ(it.x, 300 + platform.dx);
    EXPECT_EQ(it.y, 100 + platform.dy);
  }
}

TEST_F(Blocks, ACirclingPlatformCrushesWhomItPressesAgainstASolid) {
  enter_hall("put objCircularPlatform 300 100 angle=0");
  const Instance& platform = the(type::objCircularPlatform);
  step();
  put_hero(platform.x + 8, platform.bbox().top - 1);
  step();
  const Box head = hero().bbox();
  world().spawn(type::objMainBlock, head.left - 4, head.top - 18);
  EXPECT_TRUE(wait_until_gone(type::objPlayer, 60));
}

TEST_F(Blocks, ALiftRestsInTheAirAndCrushesWhomItPressesAgainstACeiling) {
  enter_hall("put objLift 300 100");
  const Instance& lift = the(type::objLift);
  step(100);
  EXPECT_EQ(lift.y, 100);

  enter_hall("put objLift 100 176\nput objMainBlock 100 120\nput objMainBlock 116 120");
  put_hero(116, 175);
  step(5);
  tap(Key::up);
  EXPECT_TRUE(wait_until_gone(type::objPlayer, 60));
}

// A moving block keeps what it has not yet moved: half a pixel a step down moves on every second step, half a
// pixel up at once and then every second step. A block stopped short moves as far as it can in that step.
TEST_F(Blocks, AMovingBlockMovesByWholePixelsAndKeepsTheRest) {
  for (const auto& [speed, moves] : {std::pair{0.5, std::vector<double>{0, 1, 1, 2, 2}},
                                     std::pair{-0.5, std::vector<double>{-1, -1, -2, -2, -3}}}) {
    SCOPED_TRACE(speed);
    enter_hall("put objLift 300 100");
    auto& lift = static_cast<objBlock&>(the(type::objLift));
    lift.vsp = speed;
    std::vector<double> seen;
    for (std::size_t steps = 0; steps < moves.size(); ++steps) {
      step();
      seen.push_back(lift.y - 100);
    }
    EXPECT_EQ(seen, moves);
  }

  enter_hall("put objLift 300 100");
  auto& lift = static_cast<objBlock&>(the(type::objLift));
  lift.y += kFloor - 3 - lift.bbox().bottom;
  const double above = lift.y;
  lift.vsp = 5;
  step();
  EXPECT_EQ(lift.y, above + 2);
  EXPECT_EQ(lift.vsp, 0);
}

TEST_F(Blocks, ALiquidsSurfaceHasAPointEveryEightPixels) {
  enter_hall("put objLiquid 160 96 xscale=2");
  std::vector<double> points;
  for (const Instance* point : world().all(type::objLiquidPoint)) points.push_back(point->x);
  std::ranges::sort(points);
  EXPECT_EQ(points, (std::vector<double>{160, 168, 176, 184, 192}));
}

// Let go 10 px below home, a push block is pulled by its distance over 20 (10 for the once-only kind), loses
// 0.03 a step to friction, and moves on the speed of the step before. Within a pixel of home only friction
// acts. A hard landing drives it down no faster than its limit of 4 (2) pixels a step.
// Two surface points, the right one pushed 4 px down: the spread moves both by its share of their difference,
// then each point's spring pulls by its stiffness against its depth and its damping against its speed.
TEST_F(Blocks, ASurfacePointSpreadsItsDepthAndSpringsBackByTheLiquidsOwnNumbers) {
  const struct {
    const char* liquid;
    double spread, damping, stiffness;
  } liquids[] = {{"objLiquid", 0.0125, 0.05, 0.015}, {"objWater", 0.08, 0.02, 0.07}};
  for (const auto& liquid : liquids) {
    SCOPED_TRACE(liquid.liquid);
    enter_hall(std::string("put ") + liquid.liquid + " 300 96 xscale=0.5");
    std::vector<Instance*> points = world().all(type::objLiquidPoint);
    ASSERT_EQ(points.size(), 2);
    std::ranges::sort(points, {}, &Instance::x);
    Instance& left = *points[0];
    Instance& right = *points[1];
    right.y += 4;
    step();
    const double pushed = -liquid.spread * 4;            // on the right one
    const double pulled = liquid.spread * (4 + pushed);  // on the left one, by the right one's new depth
    EXPECT_EQ(right.x, right.xstart);
    EXPECT_EQ(left.x, left.xstart);
    EXPECT_NEAR(right.y - 96, 4 + pushed, 1e-9);
    EXPECT_NEAR(left.y - 96, pulled, 1e-9);
    EXPECT_NEAR(right.vspeed(), pushed - liquid.stiffness * (4 + pushed) - liquid.damping * pushed, 1e-9);
    EXPECT_NEAR(left.vspeed(), pulled - liquid.stiffness * pulled - liquid.damping * pulled, 1e-9);
  }
}

// A drop gains 0.1 a step; for its first 20 steps it passes through a liquid, then it splashes into the
// nearest point of the surface, giving it half its speed.
// Dust that drifts into water vanishes or, as often, turns into a bubble: slower, half as opaque, rising.
TEST_F(Blocks, WaterTurnsHalfItsDustIntoBubbles) {
  enter_hall("put objWater 160 96 xscale=24 yscale=6");
  std::vector<Ref<Instance>> dust;
  for (int puff = 0; puff < 200; ++puff) {
    Instance& it = world().spawn(type::objEffect, 200 + puff, 150);
    it.sprite_index = sprDust;
    it.image_speed = 0.3;
    it.image_alpha = 0.8;
    it.set_velocity(0, 0);
    dust.emplace_back(&it);
  }
  step();
  int bubbles = 0;
  for (const Ref<Instance>& puff : dust) {
    if (!puff) continue;
    ASSERT_EQ(puff->sprite_index, sprBubble);
    EXPECT_NEAR(puff->image_speed, 0.2, 1e-9);
    EXPECT_NEAR(puff->image_alpha, 0.4, 1e-9);
    EXPECT_LE(puff->vspeed(), 0);
    EXPECT_GT(puff->vspeed(), -0.2);
    ++bubbles;
  }
  EXPECT_NEAR(bubbles, 100, 25);
  step(5);
  int still = 0;
  for (const Ref<Instance>& puff : dust) still += static_cast<bool>(puff);
  EXPECT_GE(still, bubbles - 5);  // a bubble is never taken for dust again
}

TEST_F(Blocks, ADropSplashesOnlyAfterItsTwentiethStep) {
  enter_hall("put objLiquid 160 96 xscale=24 yscale=6");
  Instance& drop = world().spawn(type::objLiquidDrop, 301, 120);
  drop.set_velocity(0, -1);
  for (int steps = 1; steps < 20; ++steps) {
    const double speed = drop.vspeed();
    step();
    ASSERT_EQ(count(type::objLiquidDrop), 1) << steps;
    ASSERT_NEAR(drop.vspeed() - speed, 0.1, 1e-9);
  }
  const Instance* point = world().nearest(type::objLiquidPoint, drop.x, drop.y);
  const double speed = drop.vspeed() + 0.1;
  step();
  EXPECT_EQ(count(type::objLiquidDrop), 0);
  EXPECT_NEAR(point->vspeed(), speed / 2, 0.01);
}

TEST_F(Blocks, APushBlockIsASpringOnItsHomeWithItsOwnPullAndLimit) {
  const struct {
    const char* kind;
    double pow, limit;
  } blocks[] = {{"objPushBlock", 20, 4}, {"objPushBlock_Once", 10, 2}};
  for (const auto& block : blocks) {
    SCOPED_TRACE(block.kind);
    enter_hall(std::string("put ") + block.kind + " 300 120");
    auto& it = static_cast<objBlock&>(the(type::objBlock));
    const double home = it.ystart;
    it.y = home + 10;
    step();
    EXPECT_NEAR(it.vsp, -10 / block.pow, 1e-9);
    step();
    EXPECT_EQ(it.y, home + 9);
    EXPECT_NEAR(it.vsp, -10 / block.pow + 0.03 - 9 / block.pow, 1e-9);

    it.y = home + 1;
    it.vsp = 0;
    step(20);
    EXPECT_EQ(it.y, home + 1);
    EXPECT_EQ(it.vsp, 0);

    it.y = home;
    put_hero(316, home - 120);
    double fastest = 0;
    for (int steps = 0; steps < 80; ++steps) {
      step();
      fastest = std::max(fastest, it.y - it.yprevious);
    }
    EXPECT_EQ(fastest, block.limit);
  }
}

TEST_F(Blocks, APushBlockSinksUnderALandingAndComesHome) {
  enter_hall("put objPushBlock 200 120");
  const Instance& block = the(type::objPushBlock);
  put_hero(216, 80);
  EXPECT_TRUE(step_until([&] { return block.y > 132; }, 60));
  step(900);
  EXPECT_NEAR(block.y, 120, 1);
  EXPECT_EQ(hero().y, block.y - 1);
}

TEST_F(Blocks, ASpringThrowsOnceForEachPlayOfItsAnimation) {
  enter_hall("put objSpringUp 100 191");
  put_hero(100, 150);
  ASSERT_TRUE(step_until([&] { return hero().vsp < -6; }, 60));
  put_hero(100, 185);
  hero().vsp = 0;
  step();
  EXPECT_GT(hero().vsp, -6);
}

// A broken spring leaves five pot shards; the lasting kind also zaps, though a crowd of them breaking at once
// zaps only now and then after the first.
TEST_F(Blocks, ABrokenSpringLeavesFiveShards) {
  for (const auto& [kind, zaps] : {std::pair{type::objSpringUp, 1}, std::pair{type::objSpringUp_Once, 0}}) {
    SCOPED_TRACE(zaps ? "lasting" : "once only");
    enter_hall();
    const int zapped = played("sndExplosionZap");
    world().spawn(kind, 300, 191).destroy();
    EXPECT_EQ(count(type::objPiece), 5);
    for (const Instance* shard : world().all(type::objPiece)) {
      EXPECT_EQ(shard->sprite_index, sprPotPiece);
      if (zaps) {
        EXPECT_GE(shard->image_alpha, 1.5);
        EXPECT_LT(shard->image_alpha, 3);
      }
    }
    EXPECT_EQ(played("sndExplosionZap") - zapped, zaps);
  }

  enter_hall();
  constexpr int kCrowd = 30;
  const int zapped = played("sndExplosionZap");
  for (int spring = 0; spring < kCrowd; ++spring)
    world().spawn(type::objSpringUp, 20 + 20 * spring, 191).destroy();
  EXPECT_GT(played("sndExplosionZap") - zapped, 3);
  EXPECT_LT(played("sndExplosionZap") - zapped, 20);  // about 1 + 29 / 3
}

TEST_F(Blocks, SpringsThrowTheHero) {
  enter_hall("put objSpringUp 100 191\nput objSpringLeft 400 191");
  hold(Key::right);
  ASSERT_TRUE(step_until([&] { return hero().vsp < -6; }, 60));
  release(Key::right);
  step_until([&] { return hero().vsp >= 0; }, 60);
  EXPECT_NEAR(kFloor - hero().y, 119, 8);
  EXPECT_EQ(the(type::objSpringUp).y, 191);

  put_hero(400, 170);
  hero().hsp = 0;
  EXPECT_TRUE(step_until([&] { return hero().hsp < -6 && hero().vsp < 0; }, 60));
}

// A crate on each kind leaves it at 7 pixels a step along the spring's angle, whatever it had before; the
// crate's own step on the ground, which takes a tenth of a pixel off its way across, follows at once.
TEST_F(Blocks, EverySpringThrowsAtSevenPixelsAStepAlongItsAngle) {
  const auto spring_sounds = [&] {
    return played("sndSpring1") + played("sndSpring2") + played("sndSpring3") + played("sndSpring4");
  };
  const struct {
    const char* spring;
    const char* values;
    double angle;
  } springs[] = {
      {"objSpringUp", "", 90},          {"objSpringUp_Once", "", 90},    {"objSpringRight", "", 20},
      {"objSpringLeft", "", 160},       {"objSpringRight_Once", "", 20}, {"objSpringLeft_Once", "", 160},
      {"objSpringUp", " angle=45", 45},
  };
  for (const auto& spring : springs) {
    SCOPED_TRACE(testing::Message() << spring.spring << spring.values);
    enter_hall(std::string("put ") + spring.spring + " 300 191" + spring.values);
    const int sounds_before = spring_sounds();
    auto& crate = static_cast<objEntity&>(world().spawn(type::objBox, 300, 186));
    crate.hsp = -1;
    ASSERT_TRUE(step_until([&] { return crate.vsp < -1.5; }, 60));
    const double across = 7 * std::cos(spring.angle * std::numbers::pi / 180);
    const double up = 7 * std::sin(spring.angle * std::numbers::pi / 180);
    EXPECT_NEAR(crate.hsp, across - 0.1 * sign(across), 1e-6);
    EXPECT_NEAR(crate.vsp, -up, 1e-6);
    // The lasting spring sounds, with one of its four sounds; the plain one is silent.
    const int sounds = spring_sounds() - sounds_before;
    if (std::string(spring.spring) == "objSpringUp") {
      EXPECT_EQ(sounds, 1);
    } else if (std::string(spring.spring) == "objSpringUp_Once") {
      EXPECT_EQ(sounds, 0);
    }
  }
}

TEST_F(Blocks, OfTwoCratesOnASpringInOneStepOnlyOneIsThrown) {
  for (const char* spring : {"objSpringUp", "objSpringUp_Once"}) {
    SCOPED_TRACE(spring);
    enter_hall(std::string("put ") + spring + " 300 191");
    auto& first = static_cast<objEntity&>(world().spawn(type::objBox, 298, 186));
    auto& second = static_cast<objEntity&>(world().spawn(type::objBox, 302, 186));
    ASSERT_TRUE(step_until([&] { return first.vsp < -1.5 || second.vsp < -1.5; }, 10));
    EXPECT_NE(first.vsp < -1.5, second.vsp < -1.5);
  }
}

// Once its animation has played, a spring is ready to throw again.
TEST_F(Blocks, ASpringThrowsAgainOnceItsAnimationHasPlayed) {
  for (const char* spring : {"objSpringUp", "objSpringUp_Once"}) {
    SCOPED_TRACE(spring);
    enter_hall(std::string("put ") + spring + " 300 191");
    for (int throw_ = 0; throw_ < 3; ++throw_) {
      auto& crate = static_cast<objEntity&>(world().spawn(type::objBox, 300, 186));
      ASSERT_TRUE(step_until([&] { return crate.vsp < -1.5; }, 10)) << throw_;
      crate.destroy();
      step(60);
    }
  }
}

TEST_F(Blocks, OnlyTheLastingSpringGivesTheAirJumpBack) {
  for (const auto& [kind, jumps_again] :
       {std::pair{"objSpringUp", true}, std::pair{"objSpringUp_Once", false}}) {
    SCOPED_TRACE(kind);
    enter_hall(std::string("put ") + kind + " 100 191");
    put_hero(100, 40);
    step(10);
    tap(Key::space);  // the air jump
    ASSERT_TRUE(step_until([&] { return hero().vsp > 0; }, 60));
    ASSERT_TRUE(step_until([&] { return hero().vsp < -6; }, 60));
    ASSERT_TRUE(step_until([&] { return hero().vsp > 0; }, 60));
    tap(Key::space);
    step();
    EXPECT_EQ(hero().vsp < 0, jumps_again);
  }
}

TEST_F(Blocks, TheImpPassesTheLastingSpringButThePlainOneThrowsHim) {
  for (const auto& [kind, throws] : {std::pair{"objSpringUp", false}, std::pair{"objSpringUp_Once", true}}) {
    SCOPED_TRACE(kind);
    enter_hall(std::string("put ") + kind + " 300 191");
    const Instance& spring = the(type::objItem);
    world().spawn(type::objIMP, 300, 185);
    step();
    EXPECT_EQ(spring.image_speed > 0, throws);
  }
}

TEST_F(Blocks, ZonesChangeThePaceOrTheJumpOfWhoeverIsInside) {
  struct Zone {
    std::string kind;
    double pace, jump;
  };
  for (const Zone& zone : {Zone{"objZone", 2.2, 4.6}, Zone{"objSlowmoZone", 1.1, 4.6},
                           Zone{"objFastZone", 4.4, 4.6}, Zone{"objSuperJumpZone", 2.2, 13.8}}) {
    SCOPED_TRACE(zone.kind);
    enter_hall("put " + zone.kind + " 0 160 xscale=12 yscale=2");
    hold(Key::right);
    step(20);
    EXPECT_DOUBLE_EQ(hero().hsp, zone.pace);
    hold(Key::space);
    step(2);
    EXPECT_DOUBLE_EQ(hero().vsp, -zone.jump);

    ASSERT_TRUE(step_until([&] { return hero().x > 260 && hero().ground; }, 400));
    step(15);
    EXPECT_DOUBLE_EQ(hero().hsp, 2.2);
    release(Key::space);
    release(Key::right);
  }
}

// On plain ground the hero gains 0.3 a step up to 2.2, loses 0.2 a step when he lets go, and leaves the
// ground at 4.6. What he stands on or in scales each of these for as long as he is there, and for no longer.
TEST_F(Blocks, WhatTheHeroStandsOnOrInScalesHisStartHisPaceHisStopAndHisJump) {
  struct Ground {
    std::string room;
    double start, pace, stop, jump;
  };
  const std::string floor = " 0 176 xscale=36\n";
  const std::string area = " 0 128 xscale=34 yscale=4\n";
  for (const Ground& ground : {
           Ground{"", 0.3, 2.2, 0.2, 4.6},
           Ground{"put objIceBlock" + floor, 0.075, 2.2, 0.04, 4.6},
           Ground{"put objIceBlock_Once" + floor, 0.075, 2.2, 0.04, 4.6},
           Ground{"put objMudBlock" + floor, 0.075, 1.1, 0.2, 3.45},
           Ground{"put objMudBlock_Once" + floor, 0.075, 1.1, 0.2, 3.45},
           Ground{"put objSlowmoZone" + area, 0.15, 1.1, 0.1, 4.6},
           Ground{"put objFastZone" + area, 0.6, 4.4, 0.4, 4.6},
           Ground{"put objSuperJumpZone" + area, 0.3, 2.2, 0.2, 13.8},
       }) {
    SCOPED_TRACE(ground.room);
    enter_hall(ground.room);
    if (ground.room.find("Block") != std::string::npos) put_hero(40, 175);
    step(10);
    hold(Key::right);
    step(3);
    double before = hero().hsp;
    step();
    EXPECT_NEAR(hero().hsp - before, ground.start, 1e-9);
    step(70);
    EXPECT_NEAR(hero().hsp, ground.pace, 1e-9);
    release(Key::right);
    step(2);
    before = hero().hsp;
    step();
    EXPECT_NEAR(before - hero().hsp, ground.stop, 1e-9);
    step(120);
    ASSERT_TRUE(hero().ground);
    hold(Key::space);
    step(2);
    EXPECT_NEAR(hero().vsp, -ground.jump, 1e-9);
    release(Key::space);

    // Off it, he has his own feel back.
    ASSERT_TRUE(step_until([&] { return hero().ground; }, 200));
    put_hero(610, kFloor - 1);
    step(3);
    hold(Key::left);
    step(3);
    before = hero().hsp;
    step();
    EXPECT_NEAR(hero().hsp - before, -0.3, 1e-9);
    release(Key::left);
  }
}

TEST_F(Blocks, TheHeroSplashesWadesAndSwims) {
  enter_hall("put objWater 160 96 xscale=24 yscale=6");
  const auto pace = [&] {
    hold(Key::right);
    step(30);
    const double speed = hero().hsp;
    release(Key::right);
    return speed;
  };
  const double dry = pace();

  put_hero(200, 20);
  ASSERT_TRUE(wait_for(type::objLiquidDrop, 60));
  step(3);
  EXPECT_LE(hero().vsp, 3.3);
  step(60);
  EXPECT_NEAR(pace(), dry / 2, 0.1);

  for (int stroke = 0; stroke < 20 && hero().y > 96; ++stroke) {
    hold(Key::space);
    step(8);
    release(Key::space);
    step();
  }
  EXPECT_LE(hero().y, 96);

  step(1500);
  EXPECT_EQ(count(type::objLiquidDrop), 0);
  for (const Instance* point : world().all(type::objLiquidPoint)) {
    EXPECT_NEAR(point->y, 96, 0.1);
    EXPECT_EQ(point->x, point->xstart);  // the splashes moved the surface up and down, never along
  }
}

TEST_F(Blocks, ATallPoolIsPaintedWithinItsOwnBox) {
  enter_hall("put objWater 160 64 xscale=8 yscale=6");
  const Box pool = the(type::objWater).bbox();
  ASSERT_LT(pool.bottom, kFloor);
  whole_room();
  int top = pool.bottom, bottom = pool.top;
  for (const DrawCommand& command : game().frame().commands) {
    const auto* body = std::get_if<RectangleCommand>(&command);
    if (!body || body->colour != kWater.colour) continue;
    top = std::min(top, body->top);
    bottom = std::max(bottom, body->top + body->height - 1);
  }
  EXPECT_EQ(top, pool.top);
  EXPECT_EQ(bottom, pool.bottom);
}

TEST_F(Blocks, ACirclingPlatformComesRoundEveryTwoHundredAndFortyStepsAtFullSpeed) {
  enter_hall("put objCircularPlatform 300 100 angle=0");
  const Instance& platform = the(type::objCircularPlatform);
  step(100);  // it has long reached its top speed
  // 0.05 degrees a step more on each of its first 30 steps, then 1.5 a step, through the 102 steps so far.
  const double turned = (0.05 * 30 * 29 / 2 + 1.5 * (102 - 30)) * std::numbers::pi / 180;
  EXPECT_NEAR(platform.x, platform.xstart + 32 * std::cos(turned), 1);
  EXPECT_NEAR(platform.y, platform.ystart - 32 * std::sin(turned), 1);
  const Point start{platform.x, platform.y};
  step(120);
  EXPECT_NEAR(platform.x, 2 * platform.xstart - start.x, 1);  // half a turn: across the centre
  EXPECT_NEAR(platform.y, 2 * platform.ystart - start.y, 1);
  step(120);
  EXPECT_NEAR(platform.x, start.x, 1);
  EXPECT_NEAR(platform.y, start.y, 1);
}

TEST_F(Blocks, WaterHoldsAThrownSwimmerToThreePixelsAStep) {
  enter_hall("put objWater 160 96 xscale=24 yscale=6");
  put_hero(300, 150);
  step(5);
  hero().hsp = 6;
  hero().vsp = -6;
  step();
  EXPECT_LE(std::abs(hero().hsp), 3);
  EXPECT_GT(std::abs(hero().hsp), 2);
  EXPECT_GE(hero().vsp, -3);
}

// A crate thrown into a liquid sinks no faster than the liquid allows, and on the bottom the liquid's
// friction factor scales the tenth of a pixel that it loses a step on dry ground.
TEST_F(Blocks, ALiquidHoldsWhatSinksInItAndDragsWhatSlides) {
  const struct {
    const char* kind;
    double sinking, friction;
  } liquids[] = {{"objWater", 3, 0.2}, {"objLiquid", 2, 0.1}};
  for (const auto& liquid : liquids) {
    SCOPED_TRACE(liquid.kind);
    enter_hall(std::string("put ") + liquid.kind + " 160 96 xscale=24 yscale=6");
    auto& crate = static_cast<objEntity&>(world().spawn(type::objBox, 300, 60));
    crate.vsp = 10;
    ASSERT_TRUE(step_until([&] { return crate.y > 110; }, 20));
    // Held at its limit by the liquid, it gains one step of gravity before it moves.
    const double top = crate.y;
    step(10);
    EXPECT_NEAR((crate.y - top) / 10, liquid.sinking + 0.2, 0.11);
    ASSERT_TRUE(step_until([&] { return equal(crate.vsp, 0); }, 60));
    step(5);
    crate.hsp = 2;
    for (int steps = 1; steps <= 8; ++steps) {
      step();
      ASSERT_NEAR(crate.hsp, 2 - liquid.friction * steps, 1e-9) << steps << " steps along";
    }
  }
}

TEST_F(Blocks, AMountainBlockBreaksIntoTenShards) {
  enter_hall("put objFallingBlockMountain 200 100");
  the(type::objFallingBlockMountain).destroy();
  EXPECT_EQ(count(type::objPieceTrail), 10);
}

TEST_F(Blocks, WithTheBestPlatformSpeedABigBlockRunsAtOnePixelAStep) {
  enter_hall("put objBigBlock 200 100");
  const auto& block = static_cast<const objBlock&>(the(type::objBigBlock));
  step(30);
  EXPECT_LT(block.hsp, 1);  // still gathering speed, 0.025 a step
  step(60);
  EXPECT_DOUBLE_EQ(block.hsp, 1);
}

// Every big block gathers 0.025 a step from rest, in its own direction, up to its limit: a pixel a step with
// the best platform speed, one and a half without.
TEST_F(Blocks, BigBlocksGatherSpeedOnTheirAxisUpToTheirLimit) {
  const struct {
    const char* room;
    TypeId kind;
    bool best_speed;
    Point heading;  // the direction of its first run
    double limit;
  } cases[] = {
      {"put objBigBlock 200 100", type::objBigBlock, true, {1, 0}, 1},
      {"put objBigBlock 200 100", type::objBigBlock, false, {1, 0}, 1.5},
      {"put objBigBlock 200 100 acc=-0.025", type::objBigBlock, false, {-1, 0}, 1.5},
      {"put objBigBlock_Once 200 100", type::objBigBlock_Once, false, {1, 0}, 1.5},
      {"put objBigBlockVertical 200 40", type::objBigBlockVertical, true, {0, 1}, 1},
      {"put objBigBlockVertical 200 40", type::objBigBlockVertical, false, {0, 1}, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.room << (c.best_speed ? " at the best speed" : " at full speed"));
    engine_settings(game()).GameSetBestPlatformSpeed = c.best_speed;
    enter_hall(c.room);
    const auto& block = static_cast<const objBlock&>(the(c.kind));
    const auto speed = [&] { return block.hsp * c.heading.x + block.vsp * c.heading.y; };
    const auto across = [&] { return block.hsp * c.heading.y + block.vsp * c.heading.x; };
    ASSERT_GT(speed(), 0);
    for (int steps = 0; speed() < c.limit - 1e-9 && steps < 100; ++steps) {
      const double before = speed();
      step();
      ASSERT_NEAR(speed(), std::min(before + 0.025, c.limit), 1e-9);
    }
    step(20);
    EXPECT_DOUBLE_EQ(speed(), c.limit);
    EXPECT_EQ(across(), 0);
  }
}

// The snowy world's circling platforms and mountain blocks wear snow; a big block takes its world's frame.
TEST_F(Blocks, BlocksTakeTheLookOfTheirWorld) {
  const auto sprite = [&](const char* kind, RoomId room) {
    enter_hall(std::string("put ") + kind + " 300 100", room);
    return game().catalog().sprites.name(the_exactly(game().catalog().types.named(kind)).sprite_index);
  };
  for (const RoomId room : {rm_level25, rm_level28}) {
    SCOPED_TRACE(number_of(room));
    EXPECT_EQ(sprite("objCircularPlatform", room), "sprMountainSnowPlatform");
    EXPECT_EQ(sprite("objFallingBlockMountain", room), "sprFallingBlockSnow");
    EXPECT_NE(sprite("objFallingBlock", room), "sprFallingBlockSnow");
  }
  EXPECT_NE(sprite("objCircularPlatform", rm_level29), "sprMountainSnowPlatform");
  EXPECT_NE(sprite("objFallingBlockMountain", rm_level29), "sprFallingBlockSnow");

  const struct {
    const char* kind;
    RoomId room;
    int frame;
  } big_blocks[] = {
      {"objBigBlock", rm_level, 0},           {"objBigBlockVertical", rm_level4, 0},
      {"objBigBlock", rm_level5, 1},          {"objBigBlockVertical", rm_level8, 1},
      {"objBigBlock", rm_level9, 2},          {"objBigBlock", rm_level12, 2},
      {"objBigBlock", rm_level17, 3},         {"objBigBlockVertical", rm_level20, 3},
      {"objBigBlock", rm_level23, 3},         {"objBigBlock", rm_level24, 3},
      {"objBigBlock", rm_level29, 4},         {"objBigBlockVertical", rm_level29, 4},
      {"objBigBlockVertical", rm_level30, 4}, {"objBigBlockVertical", rm_level32, 4},
      {"objBigBlock", rm_level35, 4},
  };
  for (const auto& block : big_blocks) {
    SCOPED_TRACE(testing::Message() << block.kind << " in room " << number_of(block.room));
    enter_hall(std::string("put ") + block.kind + " 300 100", block.room);
    const Instance& it = the_exactly(game().catalog().types.named(block.kind));
    EXPECT_EQ(it.image_index, block.frame);
    EXPECT_EQ(it.image_speed, 0);
  }
}

TEST_F(Blocks, ARopeTakesTheLookOfItsWorld) {
  const struct {
    RoomId room;
    std::string anchor;
    int look;
  } cases[] = {{rm_level17, "put objRope 300 60 image_index=1", 0},
               {rm_level20, "put objRope 300 60 image_index=1", 0},
               {rm_level21, "put objRope 300 60", 1},
               {rm_level28, "put objRope 300 60", 1},
               {rm_level29, "put objRope 300 60", 0},
               {rm_level33, "put objRope 300 60", 1},
               {rm_level36, "put objRope 300 60", 1},
               {rm_level, "put objRope 300 60 image_index=1", 1},
               {rm_level, "put objRope 300 60", 0},
               {rm_level, "", 1}};
  for (const auto& each : cases) {
    enter_hall(each.anchor, each.room);
    EXPECT_EQ(the<objAdventurer>().rope_index, each.look)
        << each.anchor << " in room " << number_of(each.room);
  }
}

}  // namespace
}  // namespace corvaleth
