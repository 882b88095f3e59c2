/*
 * Fires foes' shots and sets off blasts in small scenes, then checks the wounds, lifetimes, speed
 * and shaking that follow. Each test first sets its scene with meet, then launches something and
 * advances the room step by step, so the counts of steps are part of what is tested. Shots that
 * may vanish along the way are watched through a Ref, which tests false once its object is gone.
 */
#include "core/combat/blast.h"
#include "core/helpers/space.h"
#include "foes/foe_test.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

class Weapons : public FoeTest {
 protected:
  // Starts the shot at x 120, ten above the floor, going left at 2 a step. The reference is good
  // only while the shot exists.
  FoeShot& fire_at_hero(TypeId type) {
    FoeShot& shot = fire_shot(the(type::objLevel), type, 120, kFloor - 10);
    shot.set_velocity(-2, 0);
    return shot;
  }
};

TEST_F(Weapons, EachShotCostsTheHeroItsDamageOnce) {
  const std::pair<TypeId, double> shots[]{
      {type::objFireWispProjectile, 20}, {type::objElaniofFireWispProjectile, 30},
      {type::objElaniofProjectile, 100}, {type::objShadeProjectile, 100'000},
      {type::objImpProjectile, 50},      {type::objWaterWispProjectile, 75},
      {type::objWindWispProjectile, 20}};
  for (const auto& [type, damage] : shots) {
    // A new scene for each shot keeps one wound, such as the 100'000, from counting towards the
    // next.
    meet("");
    SCOPED_TRACE(fire_at_hero(type).type_name());
    EXPECT_EQ(next_wound(90), damage);
    EXPECT_EQ(count(type), 0);
  }
}

TEST_F(Weapons, AWallStopsAFireBallButOnlyHidesAGust) {
  meet("put objMainBlock 80 176");
  fire_at_hero(type::objFireWispProjectile);
  EXPECT_EQ(next_wound(90), 0);

  const Ref<> gust = &fire_at_hero(type::objWindWispProjectile);
  step(20);
  EXPECT_FALSE(gust->visible);
  EXPECT_EQ(next_wound(90), 20);
}

// Hidden by the wall it touched, a gust flies on for 200 steps and is then gone.
TEST_F(Weapons, AGustHiddenByAWallFliesOnForTwoHundredSteps) {
  meet("put objMainBlock 80 176");
  // Out of the gust's leftward path, the hero can't end its flight early by being hit.
  put_hero(600, kFloor - 1);
  const Ref<> gust = &fire_at_hero(type::objWindWispProjectile);
  ASSERT_TRUE(step_until([&] { return !gust->visible; }, 60));
  step(199);
  EXPECT_TRUE(gust);
  step();
  EXPECT_FALSE(gust);
}

TEST_F(Weapons, AConversationClearsShotsWithoutABlastAndHoldsFoes) {
  meet("put objRat 200 189");
  fire_at_hero(type::objElaniofProjectile);
  open_dialogue();
  const double rat_x = foe().x;
  step();
  // Counts can't be negative, so a sum of 0 means that neither shot nor explosion is there.
  EXPECT_EQ(count(type::objElaniofProjectile) + count(type::objSmallExplosionEnemy), 0);
  step(30);
  EXPECT_EQ(foe().x, rat_x);
}

TEST_F(Weapons, OnlyTheRockGolemsBlastHurtsAGuardedHero) {
  for (const auto& [type, damage] :
       {std::pair{type::objBigExplosionEnemy, 0}, {type::objRockGolemExplosion, 30}}) {
    meet("put objDirtBlock 70 160");
    hero().can_damage = false;
    world().spawn(type, 60, 180);
    EXPECT_EQ(next_wound(5), damage);
    // The push to the left comes even with the blast that takes no health.
    EXPECT_LT(hero().hsp, 0);
    EXPECT_EQ(count(type::objDirtBlock), 0);
  }
}

TEST_F(Weapons, AnIceShotThatFindsNothingBurstsAfterNinetySteps) {
  meet("");
  put_hero(600, kFloor - 1);
  FoeShot& shot = fire_shot(the(type::objLevel), type::objImpProjectile, 100, 100);
  shot.target = nullptr;
  shot.set_velocity(0, -1);
  const Ref<> flying = &shot;
  step(89);
  ASSERT_TRUE(flying);
  step();
  EXPECT_FALSE(flying);
}

TEST_F(Weapons, TwoGustsAtOnceWoundOnce) {
  meet("");
  step(2);
  // Read once before both gusts, so a second wound would make the loss 40.
  const double health = hero().hp;
  for (int gust = 0; gust < 2; ++gust) {
    fire_shot(the(type::objLevel), type::objWindWispProjectile, hero().x + 8, hero().y - 10)
        .set_velocity(-1, 0);
  }
  step(5);
  EXPECT_EQ(health - hero().hp, 20);
}

TEST_F(Weapons, AFireBallLaunchedFastIsHeldToItsTopSpeed) {
  meet("");
  put_hero(600, kFloor - 1);
  FoeShot& ball = fire_shot(the(type::objLevel), type::objFireWispProjectile, 100, 100);
  ball.set_velocity(20, 0);
  // The launch at 20 may still show in this step, so measuring starts after it.
  step();
  for (int steps = 0; steps < 30; ++steps) {
    const Point from{ball.x, ball.y};
    step();
    ASSERT_LE(point_distance(from.x, from.y, ball.x, ball.y), 2 + 0.15 + kTolerance) << steps;
  }
}

TEST_F(Weapons, ABlastHurtsInFullWithinItsRadiusAndShakesOnlyANearHero) {
  meet("put objGoblin 300 189");
  put_hero(600, kFloor - 1);
  step(2);
  auto& goblin = *foe().as<objEntity>();
  const double health = goblin.hp;
  // The target is set before the blast's first step, so that it strikes the goblin.
  static_cast<Blast&>(world().spawn(type::objBigExplosionEnemy, mid_x(goblin) + 31, mid_y(goblin))).target =
      type::objEntity;
  EXPECT_EQ(count(type::objShake), 0);
  step(3);
  EXPECT_EQ(goblin.hp, health - 30);

  put_hero(400, kFloor - 1);
  world().spawn(type::objBigExplosionEnemy, 300, 150);
  // Counted without a step in between: the shake comes with the spawning itself, here with the
  // hero 100 across from the blast instead of about 270.
  EXPECT_EQ(count(type::objShake), 1);
}

}  // namespace
}  // namespace corvaleth
