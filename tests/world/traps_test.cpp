#include "catalog/sprites/corpses.h"
#include "world/items/dead.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

using Traps = WorldTest;

TEST_F(Traps, EachHurtsAHeroWhoWalksIntoIt) {
  constexpr double kDeadly = -1;
  struct Trap {
    const char* room;
    double damage;
  };
  for (const Trap& trap : {
           Trap{"put objFallingRockEmitter 104 40 load=100", 50},
           Trap{"put objFireEmitter 104 191 load=100", 5},
           Trap{"put objFireEmitter 104 191 load=100 damage=15", 15},
           Trap{"put objFireBallEmitter 200 182 xscale=-1", 20},
           Trap{"put objSaw 130 182 acc=-0.025", kDeadly},
           Trap{"put objAxeObstacle 104 120", kDeadly},
       }) {
    SCOPED_TRACE(trap.room);
    enter_hall(trap.room);
    const double health = hero().hp;
    walk_to(100);
    ASSERT_TRUE(step_until([&] { return hero_is_dead() || hero().hp < health; }, 200));
    EXPECT_EQ(hero_is_dead() ? kDeadly : health - hero().hp, trap.damage);
  }
}

TEST_F(Traps, SpikesWoundTheHeroOnceAndThrowHimAsTheRoomSays) {
  enter_hall("put objSpikes 96 176 spikehsp=-3");
  const double health = hero().hp;
  hold(Key::right);
  ASSERT_TRUE(step_until([&] { return hero().hp < health; }, 60));
  release(Key::right);
  EXPECT_LT(hero().hsp, -2);
  EXPECT_LT(hero().vsp, -3);
  step(60);
  EXPECT_EQ(hero().hp, health - hero().spikes_damage);
}

TEST_F(Traps, OnceOnlySpikesKillFromAboveAlone) {
  enter_hall("put objSpikes_Once 96 176");
  walk_to(100);
  step(120);
  ASSERT_FALSE(hero_is_dead());
  put_hero(104, 100);
  EXPECT_TRUE(wait_until_gone(type::objPlayer, 60));
}

TEST_F(Traps, SpikesDestroyLootAndCorpsesButNotAKeyOrTheMinotaur) {
  enter_hall("put objSpikes 304 176");
  for (const TypeId kind : {type::objGem, type::objBox, type::objKey}) world().spawn(kind, 312, 186);
  for (const SpriteId death : {sprSlugDie, sprMinotaurDie})
    world().spawn<objDead>(312, 188).sprite_index = death;
  step(3);
  EXPECT_EQ(count(type::objGem) + count(type::objBox), 0);
  EXPECT_EQ(count(type::objKey), 1);
  ASSERT_EQ(count(type::objDead), 1);
  EXPECT_EQ(the(type::objDead).sprite_index, sprMinotaurDie);
}

// Without invulnerability after a hit, every step of the burst's hot frames costs its damage.
TEST_F(Traps, AFallingRockGainsATenthOfAPixelEachStep) {
  enter_hall();
  const Instance& rock = world().spawn(type::objFallingRock, 600, 0);
  step(10);
  EXPECT_NEAR(rock.y, 0.1 * (10 * 11 / 2), 1e-6);
  step(20);
  EXPECT_NEAR(rock.y, 0.1 * (30 * 31 / 2), 1e-6);
}

TEST_F(Traps, AFlameJetBurnsSixStepsInARow) {
  Save(game()).set(save_key::difficulty, 3);
  enter_hall("put objFireEmitter 104 191 load=100");
  put_hero(104, kFloor - 1);
  std::vector<double> losses;
  for (int steps = 0; steps < 150; ++steps) {
    const double health = hero().hp;
    step();
    if (hero().hp < health) losses.push_back(health - hero().hp);
  }
  EXPECT_EQ(losses, std::vector<double>(6, 5));
}

TEST_F(Traps, RocksFallOnlyNearTheHeroAndBreakHarmlesslyOnLoot) {
  enter_hall("put objFallingRockEmitter 600 40");
  EXPECT_FALSE(wait_for(type::objFallingRock, 400)) << "560 pixels away";

  enter_hall("put objFallingRockEmitter 300 40");
  world().spawn(type::objGoldSmall, 300, 185);
  ASSERT_TRUE(wait_for(type::objFallingRock, 151));
  EXPECT_TRUE(wait_until_gone(type::objFallingRock, 100));
  EXPECT_EQ(count(type::objGoldSmall), 1);
}

TEST_F(Traps, AnAxeWaitsForItsDelayAndKeepsItsSwingForEver) {
  enter_hall("put objAxeObstacle 400 60 delay=60");
  const Instance& axe = the(type::objAxeObstacle);
  step(50);
  EXPECT_EQ(axe.image_angle, 127.5);
  for (int steps = 0; steps < 10'000; ++steps, step()) ASSERT_LT(std::abs(axe.image_angle), 133);
  EXPECT_NEAR(played("sndAxeSwish"), 98, 1);
}

TEST_F(Traps, EmittersLeftAloneForAnHourPileNothingUp) {
  constexpr int kCycle = 151;
  constexpr int kMinute = 24 * kCycle;
  // The rocks fall past the end of the floor, and the fire balls meet no wall.
  enter_hall("put objFallingRockEmitter -40 40\nput objFireEmitter 300 191\nput objFireBallEmitter 200 40");
  step(kMinute);
  EXPECT_GT(count(type::objFallingRock), 0);
  EXPECT_GT(count(type::objFireWispProjectile), 0);
  const auto instances = world().everything().size();
  step(59 * kMinute);
  EXPECT_LE(world().everything().size(), instances);
}

}  // namespace
}  // namespace corvaleth
