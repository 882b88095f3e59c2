#include "catalog/sprites/hero.h"
#include "core/helpers/space.h"
#include "core/terrain/block.h"
#include "playground.h"

namespace corvaleth {
namespace {

class Terrain : public Playground {
 protected:
  objBlock& mover() { return the<objBlock>(type::objSolidMoving); }
};

TEST_F(Terrain, AMoverKeepsItsFractionsAndRebounds) {
  build({".", "....f", ".", ".", "########"});
  foe().grav = foe().air_frict = foe().fall_damage = foe().cy = 0;
  const double start = foe().y;
  foe().vsp = 0.1;
  step(10);
  EXPECT_EQ(foe().y, start + 1);

  foe().vsp = 6;
  foe().y_bounce = 0.5;
  ASSERT_TRUE(step_until([&] { return foe().collide_y; }, 20));
  EXPECT_EQ(foe().y, 63);
  EXPECT_EQ(foe().vsp, -3);
  EXPECT_TRUE(foe().instance_place<objBlock>(foe().x, 64)->entity == &foe());
}

// A rebound smaller than 0.2 pixels a step is no rebound; one of 0.2 or more is kept.
TEST_F(Terrain, ATinyReboundComesToRest) {
  for (const auto& [landing, rebound] : {std::pair{0.42, -0.21}, std::pair{0.38, 0.0}}) {
    build_hall(".");
    auto& thing = static_cast<objObject&>(world().spawn(type::objObject, 100, 0));
    thing.sprite_index = sprAdventurerIdle;
    thing.y += kFloor - 1 - thing.bbox().bottom;
    thing.y_bounce = 0.5;
    thing.cy = 0.9;
    thing.vsp = landing;
    step();
    EXPECT_TRUE(thing.collide_y);
    EXPECT_NEAR(thing.vsp, rebound, 1e-9) << "landing at " << landing;
  }
}

TEST_F(Terrain, ASpeedAboveTheLimitIsCutBeforeTheMove) {
  build({".", "....f", ".", ".", "########"});
  foe().grav = foe().air_frict = foe().air_acc = 0;
  foe().hsp_max = 10;
  const double start = foe().x;
  foe().hsp = 12;
  step();
  EXPECT_EQ(foe().x, start + 10);
  EXPECT_EQ(foe().hsp, 10);
}

// A one-way platform stops only what falls onto its top row from just above it.
TEST_F(Terrain, APlatformHoldsOnlyWhatReachesItsTopFromAbove) {
  const struct {
    int below_top;  // how far the foe's lowest row lies below the platform's top
    double vsp;
    bool fallthrough, held;
  } cases[]{{-1, 0, false, true},
            {-2, 0, false, false},
            {0, 0, false, false},
            {-1, -0.5, false, false},
            {-1, 0, true, false}};
  build({".", "....f", "....=", ".", "########"});
  const double top = the<objBlock>(type::objMainPlatform).bbox().top;
  const double feet = foe().bbox().bottom - foe().y;
  for (const auto& each : cases) {
    foe().y = top + each.below_top - feet;
    foe().vsp = each.vsp;
    foe().fallthrough = each.fallthrough;
    EXPECT_EQ(foe().check_collision(0, 1), each.held)
        << each.below_top << " " << each.vsp << " " << each.fallthrough;
  }
}

TEST_F(Terrain, ABlockCarriesItsRiderAndTurnsAtAMarker) {
  for (const Point speed : {Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
    build({"...|", ".", ".", "...@", "|..m..|", ".", "...|"});
    mover().hsp = speed.x;
    mover().vsp = speed.y;
    step(60);
    EXPECT_EQ((Point{mover().hsp, mover().vsp}), (Point{-speed.x, -speed.y}));
    EXPECT_EQ((Point{hero().x, hero().y}), (Point{mover().x + 8, mover().y - 1}));
  }
}

// A block moves at most five pixels a step either way, and keeps the speed that it was cut to.
TEST_F(Terrain, ABlockIsHeldToFivePixelsAStep) {
  for (const Point speed : {Point{8, 0}, Point{0, -8}}) {
    build({".", ".", ".", ".", ".", "...m", ".", ".", ".", ".", ".", "."});
    const Point start{mover().x, mover().y};
    mover().hsp = speed.x;
    mover().vsp = speed.y;
    step();
    EXPECT_EQ((Point{mover().x - start.x, mover().y - start.y}), (Point{speed.x * 5 / 8, speed.y * 5 / 8}));
    EXPECT_EQ((Point{mover().hsp, mover().vsp}), (Point{speed.x * 5 / 8, speed.y * 5 / 8}));
  }
}

// Walking on, a mover climbs a rise of one pixel and follows a drop of one, but a rise of two is a wall and
// a drop of two is left to gravity.
TEST_F(Terrain, AMoverStepsOverOnePixelAndNoMore) {
  const struct {
    int rise;  // of the block ahead; negative for a drop from the block that it stands on
    double bottom;
    bool stopped;
  } cases[]{{1, kFloor - 2, false}, {2, kFloor - 1, true}, {-1, kFloor - 1, false}, {-2, kFloor - 3, false}};
  for (const auto& each : cases) {
    build_hall(".f");
    foe().grav = foe().ground_frict = foe().air_frict = 0;
    const bool drop = each.rise < 0;
    // A block ahead of the foe, or one under him that ends just after his start.
    const Instance& step_block =
        world().spawn(type::objMainBlock, drop ? 0 : 64, kFloor - std::abs(each.rise));
    foe().y += (drop ? step_block.bbox().top : kFloor) - 1 - foe().bbox().bottom;
    foe().x += 16 - foe().bbox().left;
    foe().hsp = 1;
    step(60);
    EXPECT_EQ(foe().bbox().bottom, each.bottom) << "rise " << each.rise;
    EXPECT_EQ(foe().bbox().right < 64, each.stopped) << "rise " << each.rise;
  }
}

// A swing on the rope ends, both speeds gone, as soon as the swinger meets terrain or takes a slope's step.
TEST_F(Terrain, TerrainEndsARopeSwing) {
  const struct {
    std::string ground;
    Point speed;
  } cases[]{{".f#", {3, 0}}, {".f/#", {1, 0}}, {".f", {0, 3}}};
  for (const auto& [ground, speed] : cases) {
    build_hall(ground);
    objEntity& swinger = foe();
    swinger.y -= 2;
    step();
    swinger.grav = 0;
    swinger.state = State::rope_swing;
    swinger.hsp = speed.x;
    swinger.vsp = speed.y;
    ASSERT_TRUE(step_until([&] { return swinger.state != State::rope_swing; }, 30)) << ground;
    EXPECT_EQ((Point{swinger.hsp, swinger.vsp}), (Point{0, 0})) << ground;
    EXPECT_EQ(swinger.state, State::normal) << ground;
  }
}

// A frozen creature takes no step of its own and keeps what its last move found; it moves again after.
TEST_F(Terrain, AFrozenCreatureSkipsItsMove) {
  build_hall(".f..#");
  foe().grav = foe().ground_frict = 0;
  foe().hsp = 3;
  ASSERT_TRUE(step_until([&] { return foe().collide_x; }, 40));
  foe().hsp = -3;
  const double stopped_at = foe().x;
  foe().state = State::frozen;
  step();
  EXPECT_EQ(foe().x, stopped_at);
  EXPECT_TRUE(foe().collide_x);
  step();
  EXPECT_EQ(foe().x, stopped_at - 3);
  EXPECT_FALSE(foe().collide_x);
}

// Only what touches a moving block goes with it: a creature across the room stays where it is.
TEST_F(Terrain, ABlockLeavesACreatureThatDoesNotTouchIt) {
  build_hall("..m........f");
  const double start = foe().x;
  mover().vsp = -1;
  step(5);
  EXPECT_EQ(foe().x, start);
  EXPECT_EQ(foe().bbox().bottom, kFloor - 1);
}

// A one-way platform carries what stands on it; under a ceiling it leaves its rider behind, never stalls and
// never crushes.
TEST_F(Terrain, AOneWayPlatformCarriesItsRiderButNeverStalls) {
  build({".", ".", ".", ".", ".", "....f", "....=", ".", ".", "########"});
  {
    objBlock& platform = the<objBlock>(type::objMainPlatform);
    foe().grav = 0;
    foe().y += platform.bbox().top - 1 - foe().bbox().bottom;
    const double start = foe().y;
    platform.vsp = -1;
    platform.wake();
    step(3);
    EXPECT_EQ(foe().y, start - 3);
  }

  build({"#########", ".", "....f", "....=", ".", ".", "########"});
  objBlock& platform = the<objBlock>(type::objMainPlatform);
  platform.can_crush = true;
  foe().grav = 0;
  platform.vsp = -1;
  platform.wake();
  const double start = platform.y;
  step(12);
  EXPECT_EQ(platform.y, start - 12) << "it rose through its rider";
  EXPECT_EQ(count(type::objEnemy), 1);
  EXPECT_EQ(foe().bbox().top, 16) << "who stayed under the ceiling";
}

// A rider who cannot go all the way the block goes is carried as far as he can: along, where he also stands
// on a fixed block; straight down, against a wall.
TEST_F(Terrain, ARiderHeldOnOneSideIsCarriedTheOtherWay) {
  const struct {
    std::vector<std::string> rows;
    double feet_left;  // where the rider's box begins
    Point moved;
  } cases[]{{{".", ".", "...f", "..#m", ".", ".", "########"}, 44, {1, 0}},
            {{".", ".", "...f#", "...m", ".", ".", "########"}, 54, {0, 1}}};
  for (const auto& each : cases) {
    build(each.rows);
    objEntity& rider = foe();
    rider.grav = rider.ground_frict = rider.air_frict = 0;
    rider.x += each.feet_left - rider.bbox().left;
    rider.y += mover().bbox().top - 1 - rider.bbox().bottom;
    const Point start{rider.x, rider.y};
    mover().hsp = 1;
    mover().vsp = 1;
    step();
    EXPECT_EQ((Point{rider.x - start.x, rider.y - start.y}), each.moved) << "rider from " << each.feet_left;
  }
}

// The search for riders reaches a pixel beyond the block on each side, so one who touches it from below goes
// too.
TEST_F(Terrain, ABlockTakesAlongWhatTouchesItsUnderside) {
  build({".", "...m", ".", "...f", ".", "########"});
  foe().grav = foe().vsp = foe().cy = 0;
  foe().y += mover().bbox().bottom + 1 - foe().bbox().top;
  const double start = foe().x;
  mover().hsp = 1;
  step(5);
  EXPECT_EQ(foe().x, start + 5);
}

TEST_F(Terrain, ABlockIsHeldUpByAWedgedCreatureOrCrushesIt) {
  build_hall(".m.f#");
  mover().hsp = 1;
  step(60);
  EXPECT_EQ(foe().bbox().right, 63);
  EXPECT_EQ(mover().bbox().right, foe().bbox().left - 1);

  mover().can_crush = true;
  step();
  EXPECT_EQ(count(type::objEnemy), 0);
}

TEST_F(Terrain, TheBarrierFallsWhenNoFoeIsNear) {
  build_hall(".X..f");
  step(10);
  EXPECT_EQ(count(type::objEnemyLimit), 1);
  foe().x += 250;
  step();
  EXPECT_EQ(count(type::objEnemyLimit), 0);
}

// Sight is probed every two pixels from the start, and neither end is probed, not even one inside a wall.
TEST_F(Terrain, SightIsProbedShortOfItsEndsAndAMiddleIsHalfway) {
  build_hall(".@");
  const Instance& wall = world().spawn(type::objMainBlock, 200, 48);  // x 200 to 215
  EXPECT_EQ(mid_x(wall), 207.5);
  const struct {
    double from, to;
    bool sees;
  } cases[]{{197, 200, true}, {198, 201, false}, {196, 200, true},
            {216, 219, true}, {218, 215, true},  {214, 220, true}};
  for (const auto& each : cases) {
    EXPECT_EQ(line_of_sight(hero(), each.from, 50, each.to, 50), each.sees) << each.from << " to " << each.to;
  }
}

TEST_F(Terrain, SolidsBlockSightAndPlatformsDoNot) {
  build_hall(".@.=.#");
  EXPECT_TRUE(line_of_sight(hero(), 24, 145, 79, 145));
  EXPECT_FALSE(line_of_sight(hero(), 24, 145, 110, 145));
}

TEST_F(Terrain, OnTheRoomsOwnerRidersStandWhereTheOthersSeeThePlatform) {
  coop().connected = true;
  build({".", ".", ".@", ".m.........."});
  mover().start_delay_line();
  mover().hsp = 1;
  step(40);
  EXPECT_EQ(mover().live_position().x, mover().x - 8);
  EXPECT_NEAR(hero().x, mover().live_position().x + 8, 8);
  const double offset = hero().x - mover().live_position().x;
  step(20);
  EXPECT_EQ(hero().x - mover().live_position().x, offset);
  EXPECT_EQ(hero().y, 47);
  EXPECT_EQ(hero().Multiplayer_Relative_Pos_ID, mover().id());

  // Once it gives the room up, the platform waits for the new owner and then follows.
  const double handed_over_at = mover().x;
  coop().owner = false;
  step(5);
  EXPECT_EQ(mover().x, handed_over_at);
  const double rider_at = hero().x;
  mover().received_xnew -= 3;
  step();
  EXPECT_EQ(hero().x, rider_at - 3);
}

TEST_F(Terrain, OnlyRemovalsThatAreNewsToThePeersAreReported) {
  coop().connected = true;
  build_hall("DDD");
  const std::vector<objBlock*> placed = World::cast<objBlock>(world().all(type::objDirtBlock));
  auto& local = *world().spawn(type::objDirtBlock, 100, 0).as<objBlock>();
  auto& dynamic = *world().spawn(type::objDirtBlock, 200, 0).as<objBlock>();
  dynamic.StateDynamic = true;
  placed[1]->StateSenderToOthers = false;
  placed[2]->StateWasLoaded = true;

  coop().owner = false;
  EXPECT_TRUE(local.is_simulated_here());
  EXPECT_FALSE(dynamic.is_simulated_here());

  world().destroy_all(type::objDirtBlock);
  EXPECT_EQ(coop().removed, std::vector{placed[0]->id()});
  EXPECT_EQ(coop().requested, std::vector{dynamic.id()});
  EXPECT_EQ(count(type::objPieceTrail), 4 * 4) << "the replayed removal shows nothing";
}

TEST_F(Terrain, ATakeWaitsForTheHostOnlyInCoop) {
  build_hall(".f.f");
  foe().request_take();
  EXPECT_EQ(count(type::objEnemy), 1);

  coop().connected = true;
  foe().request_take();
  EXPECT_EQ(coop().requested, std::vector{foe().id()});
  EXPECT_TRUE(foe().StateOnce);
}

}  // namespace

}  // namespace corvaleth
