#include <set>
#include <string>
#include <vector>

#include "catalog/sprites/foes.h"
#include "foes/foe_test.h"
#include "foes/weapons/melee.h"

namespace corvaleth {
namespace {

using Walkers = FoeTest;

TEST_F(Walkers, DifficultyScalesHealthWithoutAFlinch) {
  boot();
  global(game()).difficulty = 0;
  enter_hall("put objBandit 400 189");
  EXPECT_EQ(foe().hp, 72);
  EXPECT_FALSE(foe().target.is_set());

  strike(foe(), 18);
  EXPECT_EQ(foe().sprite_index, sprBanditHurt);
  EXPECT_EQ(foe().health_left(), 0.75);
  EXPECT_TRUE(step_until([&] { return foe().sprite_index == sprBanditRun; }, 30));
  EXPECT_EQ(foe().facing, -1);
}

TEST_F(Walkers, SeeOnlyAheadAlertNeighboursAndLoseTheHeroBehindAWall) {
  meet("put objBandit 100 189");
  step(10);
  EXPECT_FALSE(foe().target.is_set());

  world().spawn(type::objKobold, foe().x + 30, foe().y).as<objEnemy>()->facing = -1;
  step();
  EXPECT_TRUE(foe().target.is_set());

  world().spawn(type::objMainBlock, 64, 176);
  step();
  EXPECT_FALSE(foe().target.is_set());
}

// Only a comrade within 50 pixels, and less than 20 higher or lower, hears the cry of one that has seen the
// hero.
TEST_F(Walkers, ACryCarriesFiftyPixels) {
  struct Case {
    double apart, higher;
    bool heard;
  };
  for (const auto& [apart, higher, heard] : {Case{48, 0, true},
                                             {52, 0, false},
                                             {49.5, 0, true},
                                             {50.5, 0, false},
                                             {30, 19, true},
                                             {30, 21, false}}) {
    SCOPED_TRACE(fmt::format("{} apart, {} higher", apart, higher));
    meet("put objBandit 100 189 facing=1");
    foe().y -= higher;
    auto& kobold = *world().spawn(type::objKobold, foe().x + apart, foe().y + higher).as<objEnemy>();
    kobold.facing = -1;
    step();
    ASSERT_TRUE(kobold.target.is_set());
    EXPECT_EQ(foe().target.is_set(), heard);
  }
}

// With the hero forever at its back, a chaser can turn only once in ten steps.
TEST_F(Walkers, AChaserTurnsAtMostOnceInTenSteps) {
  meet("put objBandit 300 189");
  strike(foe(), 1);
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprBanditRun; }, 60));
  std::vector<int> turns;
  for (int steps = 0; steps < 100; ++steps) {
    put_hero(foe().x - 40 * foe().facing, kFloor - 1);
    const int facing = foe().facing;
    step();
    if (foe().facing != facing) turns.push_back(steps);
  }
  ASSERT_GE(turns.size(), 5U);
  for (std::size_t turn = 1; turn < turns.size(); ++turn)
    EXPECT_EQ(turns[turn] - turns[turn - 1], 10) << turn;
}

// It swings at a hero nearer than 15 pixels and a roll of up to 5 more, never farther.
TEST_F(Walkers, AFoeSwingsWithinFifteenToTwentyPixels) {
  for (const auto& [apart, swings] : {std::pair{14.5, true}, {20.5, false}}) {
    SCOPED_TRACE(apart);
    meet("put objBandit 300 189 facing=-1 move_speed=0.01");  // it all but stands
    after_step = [&, apart = apart] {
      const double rise = foe().y - (kFloor - 1);
      put_hero(foe().x + foe().facing * std::sqrt(apart * apart - rise * rise), kFloor - 1);
    };
    step();
    EXPECT_EQ(step_until([&] { return foe().melee_weapon->busy; }, 200), swings);
    after_step = nullptr;
  }
}

// A shade bolts at a hero up to 150 pixels ahead, within 20 of its height, then rests 140 steps.
TEST_F(Walkers, AShadeBoltsOnlyAheadAndRestsBetweenBolts) {
  struct Case {
    double ahead, above;  // of the hero's near side and his feet
    bool bolts;
  };
  for (const Case& test : {Case{100, 0, true},
                           {150, 0, true},
                           {152, 0, false},
                           {-60, 0, false},
                           {100, 20, true},
                           {100, 21, false}}) {
    SCOPED_TRACE(fmt::format("{} ahead, {} above", test.ahead, test.above));
    meet("put objShade 300 189");
    after_step = [&] {
      const Box box = hero().bbox();
      const double near_side = foe().facing > 0 ? box.left : box.right;
      hero().x += foe().x + test.ahead * foe().facing - near_side;
      hero().y += foe().y - test.above - box.bottom;
      hero().vsp = 0;
      hero().grav = 0;  // he hangs where he is put, not a fraction of a pixel lower when it looks
    };
    after_step();
    std::vector<int> bolts;
    std::set<InstanceId> seen;
    for (int steps = 0; steps < 500; ++steps) {
      step();
      for (const Instance* bolt : world().all(type::objShadeProjectile)) {
        if (!seen.insert(bolt->id()).second) continue;
        bolts.push_back(steps);
        // From its hand, 15 ahead and 10 up (seen once it has left, at most a pixel on).
        EXPECT_NEAR((bolt->x - foe().xprevious) * foe().facing, 15.5, 0.5 + 1e-6);
        EXPECT_NEAR(bolt->y - foe().yprevious, -10, 1e-6);
      }
    }
    after_step = nullptr;
    if (!test.bolts) {
      EXPECT_TRUE(bolts.empty());
      continue;
    }
    ASSERT_GE(bolts.size(), 2U);
    EXPECT_EQ(bolts[1] - bolts[0], 140 + game().sprites()[sprShadeAttack].frame_count());
  }
}

// A chaser jumps for a hero more than 30 pixels above it only when he is less than 30 pixels to a side.
// It jumps for a hero less than 30 pixels aside, more than 30 above and less than 100 away.
TEST_F(Walkers, AChaserJumpsOnlyForAHeroNearlyOverhead) {
  struct Case {
    double aside, above;
    bool jumps;
  };
  for (const auto& [aside, above, jumps] : {Case{20, 50, true},
                                            {40, 50, false},
                                            {29.5, 50, true},
                                            {0, 31, true},
                                            {0, 30, false},
                                            {0, 99, true},
                                            {0, 100, false}}) {
    SCOPED_TRACE(fmt::format("{} aside, {} above", aside, above));
    meet("put objBandit 300 189 move_speed=0.01");  // it all but stands
    strike(foe(), 1);
    ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprBanditRun; }, 60));
    after_step = [&, aside = aside, above = above] {
      put_hero(foe().x + aside * foe().facing, foe().y - above);
    };
    after_step();
    EXPECT_EQ(step_until([&] { return foe().vsp < 0; }, 60), jumps);
    after_step = nullptr;
  }
}

// At the brink a chaser leaps on at twice its walking speed.
TEST_F(Walkers, AChaserLeapsFromTheBrinkAtTwiceItsPace) {
  meet("put objMainBlock 160 128 xscale=8\nput objMainBlock 324 128 xscale=8\nput objPhantomKnight 200 124");
  put_hero(416, 127);
  foe().target = type::objPlayer;
  ASSERT_TRUE(step_until([&] { return foe().vsp < -2; }, 300));
  EXPECT_NEAR(foe().hsp, 2 * foe().move_speed, 0.05);
  // It takes off at the first step in which its box, moved 25 pixels on and 2 down, is clear of the ledge's
  // end at 288.
  EXPECT_EQ(foe().bbox().left, 264);
  // In the air it cannot steer: the air slows it by 0.04 a step, and it falls faster by 0.18 a step.
  step(2);
  const double flying = foe().hsp, rising = foe().vsp;
  step();
  EXPECT_FALSE(foe().ground);
  EXPECT_NEAR(flying - foe().hsp, 0.04, 1e-9);
  EXPECT_NEAR(foe().vsp - rising, 0.18, 1e-9);
}

// With two players on one machine, the hero it struck at may fall while the other lives on behind its back.
TEST_F(Walkers, AFallenHeroIsNoLongerChased) {
  machine().window.connect_pad(0);
  machine().window.connect_pad(1);
  meet("put objBandit 300 189 facing=1");
  Instance& fallen = world().spawn(type::objAdventurer, 250, kFloor - 1);
  step(2);
  ASSERT_EQ(count(type::objPlayer), 2);
  foe().target = &fallen;
  fallen.destroy();

  for (int steps = 0; steps < 60; ++steps) {
    step();
    ASSERT_EQ(foe().facing, 1) << "it turned toward the fallen hero";
    ASSERT_LT(std::abs(foe().hsp), 1.5 * foe().move_speed) << "it gave chase";
  }
}

TEST_F(Walkers, KeepToTheirLedge) {
  for (const char* name : {"objGoblin", "objRat", "objBandit1", "objReaper", "objShade"}) {
    SCOPED_TRACE(name);
    meet(fmt::format("put objMainBlock 320 96 xscale=5\nput {} 360 93", name));
    int turns = 0;
    for (int steps = 0; steps < 900; ++steps) {
      const int facing = foe().facing;
      step();
      turns += foe().facing != facing;
    }
    EXPECT_LT(foe().y, 96);
    EXPECT_GE(turns, 2);
  }
}

TEST_F(Walkers, AFoeStandsStillFacingTheHeroWhileItSwings) {
  meet("put objBandit 120 189 facing=-1");
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprBanditAttack; }, 300));
  const double x = foe().x;
  put_hero(foe().x + 12, kFloor - 1);  // behind it
  int steps = 0;
  for (; foe().sprite_index == sprBanditAttack && steps < 100; ++steps) {
    step();
    ASSERT_NEAR(foe().x, x, 1) << steps;  // its walk gains a little on each step before it stops again
  }
  EXPECT_GT(steps, 10);
  EXPECT_EQ(foe().facing, 1);
}

TEST_F(Walkers, ABlowBreaksOffTheSwing) {
  meet("put objSatyr 70 189 facing=-1");
  ASSERT_TRUE(step_until([&] { return foe().melee_weapon->busy; }, 100));
  step(10);
  strike(foe(), 1);
  EXPECT_EQ(next_wound(20), 0);
  EXPECT_EQ(next_wound(100), 90);
}

TEST_F(Walkers, OneWalledInDiesAfterTwoSeconds) {
  meet("put objMainBlock 300 -200 xscale=4 yscale=24\nput objWolf 330 170");
  step(100);
  EXPECT_EQ(count(type::objWolf), 1);
  EXPECT_TRUE(wait_until_gone(type::objWolf, 20));
}

TEST_F(Walkers, TheChargingBanditRunsAtDoubleSpeedAndFallsOffLedges) {
  meet("put objMainBlock 0 128 xscale=10\nput objBandit1 120 124 move_speed=0.4");
  put_hero(40, 127);
  ASSERT_TRUE(step_until([&] { return !foe().can_damage; }, 10));
  step(20);
  EXPECT_NEAR(foe().hsp, 0.8, 0.001);
  EXPECT_TRUE(step_until([&] { return foe().y > 180; }, 100));
}

TEST_F(Walkers, TheChargingBanditChargesForTwoSeconds) {
  meet("put objBandit1 300 189");
  put_hero(200, kFloor - 1);
  ASSERT_TRUE(step_until([&] { return !foe().can_damage; }, 10));
  put_hero(10, kFloor - 1);  // behind it, and soon out of its sight
  int steps = 0;
  for (; !foe().can_damage && steps < 300; ++steps) step();
  EXPECT_EQ(steps, 120);
}

TEST_F(Walkers, AGhoulThatReachesTheHeroBlowsUpHimAndItsNeighbours) {
  meet("put objGhoul 120 189\nput objGoblin 140 189");
  put_hero(110, kFloor - 1);
  EXPECT_EQ(next_wound(5), 250);
  step();
  EXPECT_EQ(count(type::objEnemy), 0);
}

TEST_F(Walkers, OnlyALivePlantRaisesAMandrake) {
  meet("put objMandrakePlant 100 189 alive=0\nput objMandrakePlant 260 189 alive=1");
  walk_to(180);
  EXPECT_EQ(count(type::objMandrake), 0);
  walk_to(215);
  EXPECT_EQ(count(type::objMandrakePlant), 1);
  EXPECT_EQ(the(type::objMandrake).sprite_index, sprMandrakeAppear);
}

// A hopper that has seen the hero leaps once more when he is gone, a random way, and looks where it leaps.
TEST_F(Walkers, AHopperLeftAloneFacesTheWayItLeaps) {
  std::string slimes;
  for (int x = 160; x <= 580; x += 60) slimes += fmt::format("put objSlime {} 189\n", x);
  meet(slimes);
  step();
  hero().discard();

  const std::vector<objEnemy*> hoppers = world().all<objEnemy>();
  std::set<const objEnemy*> seen;
  const auto all_leapt = [&] {
    for (const objEnemy* hopper : hoppers) {
      if (hopper->ground || !seen.insert(hopper).second) continue;
      EXPECT_EQ(hopper->facing, sign(hopper->hsp)) << hopper->x;
    }
    return seen.size() == hoppers.size();
  };
  EXPECT_TRUE(step_until(all_leapt, 200));
}

// The big bandit charges at a hero in view within 250 pixels, and not at one farther off.
TEST_F(Walkers, TheChargingBanditSeesTwoHundredAndFiftyPixels) {
  for (const auto& [apart, charges] : {std::pair{249.5, true}, {250.5, false}}) {
    SCOPED_TRACE(apart);
    meet("put objBandit1 400 189");
    after_step = [&, apart = apart] { put_hero(foe().x - apart, foe().y); };
    after_step();
    EXPECT_EQ(step_until([&] { return !foe().can_damage; }, 10), charges);
    after_step = nullptr;
  }
}

// The reaper and the shade walk their beat at their own paces.
TEST_F(Walkers, TheReaperAndTheShadePatrolAtTheirPace) {
  for (const auto& [kind, pace] : {std::pair{"objReaper", 0.75}, {"objShade", 0.5}}) {
    SCOPED_TRACE(kind);
    meet(fmt::format("put {} 400 189", kind));
    step(40);
    EXPECT_NEAR(std::abs(foe().hsp), pace, 0.01);
  }
}

// An ogre walks, at twice its pace, only while the hero is within 400 pixels, whether it has seen him or not.
TEST_F(Walkers, AnOgreWalksOnlyWhileTheHeroIsWithinFourHundredPixels) {
  for (const auto& [apart, walks] : {std::pair{390.0, true}, {410.0, false}}) {
    SCOPED_TRACE(apart);
    meet("put objOgre 500 189 facing=1");
    after_step = [&, apart = apart] { put_hero(foe().x - apart, foe().y); };
    after_step();
    step(30);
    EXPECT_NEAR(std::abs(foe().hsp), walks ? 0.6 : 0, 0.01);
    after_step = nullptr;
  }
}

// A blow of 100 or more breaks off the wasp's attack at once; a lesser one does not.
TEST_F(Walkers, ABlowOfAHundredBreaksOffTheWaspsAttack) {
  for (const auto& [blow, breaks] : {std::pair{99.0, false}, {100.0, true}}) {
    SCOPED_TRACE(blow);
    meet("put objWasp 130 120");
    ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprWaspAttack; }, 1500));
    strike(foe(), blow);
    EXPECT_EQ(foe().sprite_index != sprWaspAttack, breaks);
  }
}

// A chaser drops through a one-way platform to a hero below it within 50 pixels to a side.
TEST_F(Walkers, AChaserDropsThroughAPlatformToAHeroBelowAndNearlyUnderIt) {
  std::string platform;
  for (int x = 240; x < 368; x += 16) platform += fmt::format("put objSemiSolid {} 128\n", x);
  // Less than 50 pixels aside and more than 30 below; 0 below stands for the floor.
  struct Case {
    double aside, below;
    bool drops;
  };
  for (const auto& [aside, below, drops] :
       {Case{40, 0, true}, {60, 0, false}, {49, 0, true}, {50, 0, false}, {0, 31, true}, {0, 30, false}}) {
    SCOPED_TRACE(fmt::format("{} aside, {} below", aside, below));
    meet(platform + "put objBandit 304 124 move_speed=0.01");  // it all but stands
    foe().target = type::objPlayer;
    const double start = foe().y;
    after_step = [&, aside = aside, below = below] {
      put_hero(foe().x + aside, below > 0 ? start + below : kFloor - 1);
    };
    after_step();
    EXPECT_EQ(step_until([&] { return foe().y > 140; }, 40), drops);
    after_step = nullptr;
  }
}

// A slime that the hero will not leave hurts him once in 30 steps.
TEST_F(Walkers, ASlimeHurtsAHeroOnItOnceInThirtySteps) {
  meet("put objSlime 300 189");
  foe().target = &hero();
  after_step = [&] { put_hero(foe().x, foe().y); };
  std::vector<int> wounds;
  for (int steps = 0; steps < 200; ++steps) {
    const double health = hero().hp;
    step();
    if (hero().hp < health) wounds.push_back(steps);
  }
  after_step = nullptr;
  ASSERT_GE(wounds.size(), 3U);
  for (std::size_t wound = 1; wound < wounds.size(); ++wound)
    EXPECT_EQ(wounds[wound] - wounds[wound - 1], 30) << wound;
}

// Plays the red ogre as a person would: jump the wave, run in while he is dazed, get out before he wakes.
class RedOgreDuel : public FoeTest {
 protected:
  void press(Key key, bool down) { down ? hold(key) : release(key); }

  void play_a_step() {
    constexpr int kLeaveAt = 320;  // steps into the wave's swing
    const bool open = foe().can_damage && dynamic_cast<FoeWeapon&>(*foe().ranged_weapon).attack < kLeaveAt;
    const double gap = foe().x - hero().x;
    const auto* wave = world().first(type::objSlashEffect);

    press(Key::right, open && gap > 34);
    press(Key::left, !open && gap < 70);
    press(Key::space, wave && wave->x > hero().x - 20 && wave->x < hero().x + 45);
    press(kSword, open && gap <= 34 && game().steps() % 4 < 2);
    step();
  }
};

TEST_F(RedOgreDuel, FightsOnAfterASwingAndAFlinchThenDropsTheKey) {
  enter_hall("put objRedOgre 260 189 facing=-1");
  put_hero(240, kFloor - 1);
  foe().ranged_weapon->interrupt();
  ASSERT_EQ(next_wound(40), 30) << "the club";

  int flinches = 0;
  for (int steps = 0; steps < 10'000 && count(type::objRedOgre) > 0; ++steps) {
    ASSERT_FALSE(hero_is_dead());
    flinches += foe().sprite_index == sprRedOgreHurt && foe().at_frame(0);
    play_a_step();
  }
  ASSERT_EQ(count(type::objRedOgre), 0);
  EXPECT_GE(flinches, 1);
  EXPECT_EQ(count(type::objKey), 1);
}

// A foe that the room roots to the spot still counts as running while it means to walk, so it strikes.
TEST_F(Walkers, ARootedFoeShowsItsRunAndStrikes) {
  meet("put objBandit 300 189 facing=-1 move_speed=0");
  put_hero(foe().x - 12, kFloor - 1);
  EXPECT_TRUE(step_until([&] { return foe().sprite_index == sprBanditRun; }, 10));
  EXPECT_TRUE(step_until([&] { return foe().melee_weapon->busy; }, 60));
  EXPECT_EQ(next_wound(60), 30);
}

}  // namespace
}  // namespace corvaleth
