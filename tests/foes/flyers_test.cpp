/*
 * Checks when flyers sleep, wake, drift, dive and shoot, mostly by placing a foe and the hero at
 * chosen spots and counting steps. Sleepers are told by their flag, by standing still, or by dying
 * with their block; the wasp's and the turret's states are read from their sprites. Positions are
 * often set directly between steps, so the order of placing and stepping decides what a flyer gets
 * to see.
 */
#include <cmath>

#include "catalog/sprites/foes.h"
#include "core/combat/explosions.h"
#include "core/helpers/space.h"
#include "foes/flyers/eye.h"
#include "foes/flyers/flyer.h"
#include "foes/foe_test.h"

namespace corvaleth {
namespace {

using Flyers = FoeTest;

// Any place left of the wall is within the wisp's sight of 200, so it is the wall that keeps it
// asleep. The blow of 1 wakes it, and the wound of 30 shows that it got through; next_wound would
// give 0 had it not come.
TEST_F(Flyers, SleepBehindAWallUntilHurtAndThenComeThroughIt) {
  meet("put objMainBlock 96 0 xscale=2 yscale=12\nput objEarthWisp 170 150");
  step(60);
  EXPECT_EQ(foe().x, 170);
  strike(foe(), 1);
  EXPECT_EQ(next_wound(400), 30);
}

// A flyer wakes when a player comes within its sight, in a clear line.
TEST_F(Flyers, WispsWakeAtTheirSight) {
  for (const auto& [kind, sight] : {std::pair{"objFireWisp", 200.0},
                                    {"objWindWisp", 200.0},
                                    {"objEarthWisp", 200.0},
                                    {"objRockGolemEarthWisp", 400.0},
                                    {"objIceGolemWaterWisp", 400.0},
                                    {"objWindWispSpawn", 500.0},
                                    {"objFireWispExplosion", 200.0},
                                    {"objOculothorax", 250.0},
                                    {"objOculothoraxExecutioner", 450.0},
                                    {"objWasp", 250.0}}) {
    // Half a pixel to each side pins the radius: with a sight of 200 it wakes at 199.5 and sleeps
    // on at 200.5.
    for (const double off : {-0.5, 0.5}) {
      SCOPED_TRACE(fmt::format("{} at {}", kind, sight + off));
      meet(fmt::format("put {} 630 20", kind));
      auto& wisp = dynamic_cast<Flyer&>(foe());
      ASSERT_TRUE(wisp.sleeping);
      wisp.x = mid_x(hero()) + sight + off;
      wisp.y = mid_y(hero());
      step(5);
      EXPECT_EQ(wisp.sleeping, off > 0);
    }
  }
}

// A spawn let go by the wind wisp drifts on, slowing by a tenth of a pixel a step, for 30 steps and 45
// pixels.
TEST_F(Flyers, AWindSpawnDriftsThirtyStepsAndAboutFortyFivePixels) {
  meet("");  // the hero is beyond its sight
  Instance& spawn = world().spawn(type::objWindWispSpawn, 600, 60);
  spawn.set_velocity(-3, 0);
  // At 0.1 less a step, 29 steps bring 3 down to 0.1, still moving; two more leave a step to
  // spare.
  step(29);
  EXPECT_LT(spawn.hspeed(), 0);
  step(2);
  EXPECT_EQ(spawn.hspeed(), 0);
  // The speeds add up to 43.5 if it slows before it moves, or 46.5 if after; the margin of 2 takes
  // either.
  EXPECT_NEAR(600 - spawn.x, 45, 2);
}

// The blow wakes the wasp alone. The eyes are counted with no step in between, so they must die in
// the very call that destroys the block.
TEST_F(Flyers, DieWithTheirBlockOnlyWhileAsleep) {
  meet("put objDirtBlock 500 64\nput objOculothorax 490 90\nput objOculothorax 530 90\nput objWasp 510 50");
  strike(*the(type::objWasp).as<objEntity>(), 1);
  the(type::objDirtBlock).destroy();
  EXPECT_EQ(count(type::objOculothorax), 0);
  EXPECT_EQ(count(type::objWasp), 1);
}

// A blast wakes a sleeper when it names a shooter, though he has gone since; with no shooter at all it sleeps
// on.
TEST_F(Flyers, WakeToABlastWhoseShooterIsGoneButNotToOneThatNobodyFired) {
  for (const bool shot : {true, false}) {
    SCOPED_TRACE(shot ? "a shooter who is gone" : "nobody's blast");
    meet("put objDirtBlock 500 64\nput objOculothorax 490 90");
    step(2);
    auto& eye = the<objOculothorax>();
    auto& blast = world().spawn<objSmallExplosion>(eye.x, eye.y);
    blast.max_damage = 10;
    // A broken block would take the sleeper with it before its sleep could be checked.
    blast.breaks_blocks = false;
    if (shot) {
      Instance& shooter = world().spawn(type::objEnemy, eye.x + 60, eye.y);
      blast.parent = &shooter;
      // He goes before the blast has had a step, so the eye is hurt when its parent is already
      // gone.
      shooter.destroy();
    }
    step(4);
    ASSERT_GT(eye.maxhp, eye.hp) << "the blast hurt it";
    EXPECT_EQ(eye.sleeping, !shot);
    the(type::objDirtBlock).destroy();
    EXPECT_EQ(count(type::objOculothorax), shot ? 1 : 0) << "only a sleeper dies with its block";
  }
}

// The dive is aimed where the hero stands as it begins: he moves behind the wasp during its
// windup, leaves once it is under way, and it still sticks within 16 pixels of the spot he left.
TEST_F(Flyers, TheWaspDivesAtAHeroWhoHasRunBehindItAndSticksWhenItMisses) {
  meet("put objWasp 130 120");
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprWaspAttack; }, 1500));
  const double behind = foe().x + 80;
  put_hero(behind, kFloor - 1);
  const double hover_x = foe().x;
  ASSERT_TRUE(step_until([&] { return foe().x != hover_x; }, 60));

  put_hero(600, kFloor - 1);
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprWaspStuck; }, 60));
  EXPECT_NEAR(foe().x, behind, 16);
  // It stays stuck for 200 steps, so 195 falls short of the end and 205 is past it.
  step(195);
  EXPECT_EQ(foe().sprite_index, sprWaspStuck);
  step(10);
  EXPECT_EQ(foe().sprite_index, sprWaspMove);
}

// The markers above and below turn it back, so y stays between 32 and 128. Fewer than 10 shots
// after 6000 steps means that old ones go as new ones come.
TEST_F(Flyers, ATurretLeftAloneKeepsItsBeatAndPilesNoShotsUp) {
  meet("put objPlatformReverse 392 16\nput objPlatformReverse 392 128\nput objFireWispUpDown 400 80");
  step(6000);
  EXPECT_EQ(foe().x, 400);
  EXPECT_NEAR(foe().y, 80, 48);
  EXPECT_GT(count(type::objFireWispProjectile), 0);
  EXPECT_LT(count(type::objFireWispProjectile), 10);
}

TEST_F(Flyers, ATurretTurnsIntoItsAttackAtTheFrameItHadReached) {
  constexpr double kIdleFrames = 36;
  meet("put objPlatformReverse 392 16\nput objPlatformReverse 392 128\nput objFireWispUpDown 400 80");
  double before = foe().image_index;
  ASSERT_TRUE(step_until(
      [&] {
        if (foe().sprite_index == sprSmallFireWispAttack) return true;
        before = foe().image_index;
        return false;
      },
      200));
  // The frame runs on through the change of sprite and wraps at the idle length: 20 is followed by
  // 21, and 35 by 0.
  EXPECT_DOUBLE_EQ(foe().image_index, std::fmod(before + 1, kIdleFrames));
}

}  // namespace
}  // namespace corvaleth
