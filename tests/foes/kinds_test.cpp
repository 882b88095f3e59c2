#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "catalog/sprites/foes.h"
#include "core/combat/hit_box.h"
#include "core/helpers/space.h"
#include "foes/foe_test.h"
#include "foes/weapons/melee.h"
#include "foes/weapons/shots.h"
#include "world/items/dead.h"

namespace corvaleth {
namespace {

using Kinds = FoeTest;

// The corpse that each kind leaves: the loot it scatters, whether it tumbles down as a flyer's does, and its
// size.
TEST_F(Kinds, EachFoeLeavesTheCorpseOfItsKind) {
  struct Case {
    const char* foe;
    int least_gold, most_gold;
    bool tumbles;
    double scale = 1;
  };
  const Case cases[]{
      {"objBandit", 2, 4, false},      {"objGoblin", 2, 4, false},       {"objPhantomKnight", 5, 10, true},
      {"objUndead", 5, 10, true},      {"objOgre", 20, 30, false},       {"objWerewolf", 20, 30, false},
      {"objRedOgre", 8, 12, false},    {"objBandit1", 2, 4, false, 1.5}, {"objReaper", 5, 10, false},
      {"objShade", 5, 10, false},      {"objSlime", 2, 4, false},        {"objSlugNormal", 2, 4, false, 0.5},
      {"objOculothorax", 5, 10, true}, {"objWasp", 5, 10, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.foe);
    meet(fmt::format("put {} 300 150", test.foe));
    put_hero(600, kFloor - 1);
    foe().take_damage = 1e7;  // as a trap does, whatever guards it
    step();
    ASSERT_EQ(count(type::objEnemy), 0);
    ASSERT_EQ(count(type::objDead), 1);
    const objDead& corpse = the<objDead>();
    EXPECT_EQ(corpse.min_gold, test.least_gold);
    EXPECT_EQ(corpse.max_gold, test.most_gold);
    EXPECT_EQ(corpse.flying_enemy, test.tumbles);
    EXPECT_EQ(corpse.image_xscale, test.scale);
  }
}

// Near the hero, each ogre walks at twice its pace, jumps by its kind and clubs by its kind.
TEST_F(Kinds, EachOgreWalksJumpsAndClubsByItsKind) {
  struct Case {
    const char* ogre;
    double pace, jump, club;
  };
  for (const Case& test :
       {Case{"objOgre", 0.6, 1.5, 20}, {"objWerewolf", 1, 4, 80}, {"objRedOgre", 0, 2.5, 30}}) {
    SCOPED_TRACE(test.ogre);
    meet(fmt::format("put {} 400 189 facing=1", test.ogre));
    put_hero(100, kFloor - 1);  // behind it, and so unseen, and beyond its reach
    step(40);
    EXPECT_NEAR(foe().hsp, test.pace, 0.01);
    EXPECT_EQ(foe().jump_height, test.jump);

    meet(fmt::format("put {} 300 189 facing=1 move_speed=0.001", test.ogre));  // it all but stands
    after_step = [&] { put_hero(foe().x + 20, foe().y); };
    after_step();
    EXPECT_EQ(next_wound(200), test.club);
    after_step = nullptr;
  }
}

// The patrollers walk their beat between two walls back and forth; the reaper and the shade turn at a
// reversal marker as at a wall, while the charging bandit walks past it.
TEST_F(Kinds, FoesWalkTheirBeatAndOnlySomeHeedMarkers) {
  struct Case {
    const char* foe;
    bool heeds_markers;
  };
  for (const Case& test : {Case{"objBandit1", false},
                           {"objReaper", true},
                           {"objShade", true},
                           {"objGoblin", true},
                           {"objBandit", false}}) {
    for (const bool marker : {false, true}) {
      SCOPED_TRACE(fmt::format("{} with {} on its right", test.foe, marker ? "a marker" : "a wall"));
      const std::string right =
          marker ? "put objPlatformReverse 350 176"
                 : "put objMainBlock 350 176\nput objMainBlock 350 160\nput objMainBlock 350 144";
      meet(
          fmt::format("put {} 300 189 facing=1\nput objMainBlock 240 176\nput objMainBlock 240 160\n"
                      "put objMainBlock 240 144\n{}",
                      test.foe, right));
      put_hero(620, kFloor - 1);  // far beyond the bandit's sight and the shade's bolt
      int turns = 0;
      double farthest = foe().x;
      for (int steps = 0; steps < 800; ++steps) {
        const int facing = foe().facing;
        step();
        if (count(type::objEnemy) == 0) break;
        turns += foe().facing != facing;
        farthest = std::max(farthest, foe().x);
      }
      if (marker && !test.heeds_markers) {
        EXPECT_GT(farthest, 370);
      } else {
        EXPECT_LT(farthest, 350);
        EXPECT_GE(turns, 3);
      }
    }
  }
}

// The rat lunges at a hero within 30 pixels and a roll of up to 5 more, before or behind it, where the others
// strike only within 15 and a roll.
TEST_F(Kinds, TheRatLungesFromThirtyPixelsBeforeOrBehind) {
  struct Case {
    const char* foe;
    double ahead;
    bool swings;
  };
  for (const Case& test : {Case{"objRat", 29.5, true},
                           {"objRat", -29.5, true},
                           {"objRat", 35.5, false},
                           {"objBandit", 25, false},
                           {"objGoblin", 25, false}}) {
    SCOPED_TRACE(fmt::format("{} with the hero {} ahead", test.foe, test.ahead));
    meet(fmt::format("put {} 300 189 facing=-1 move_speed=0.01", test.foe));  // it all but stands
    after_step = [&] {
      const double rise = foe().y - (kFloor - 1);
      put_hero(foe().x - test.ahead * std::sqrt(1 - rise * rise / (test.ahead * test.ahead)), kFloor - 1);
    };
    step();
    EXPECT_EQ(step_until([&] { return foe().melee_weapon->busy; }, 200), test.swings);
    after_step = nullptr;
  }
}

// A live plant gives up its mandrake when anyone comes within 50 pixels on either side, and the mandrake
// looks the way the plant did.
TEST_F(Kinds, APlantSensesFiftyPixelsToEachSide) {
  struct Case {
    double gap;  // between the plant and the near edge of the hero's box, both in whole pixels
    int side;
    bool rises;
  };
  for (const Case& test : {Case{50, 1, true}, {51, 1, false}, {50, -1, true}, {51, -1, false}}) {
    SCOPED_TRACE(fmt::format("{} pixels to the {}", test.gap, test.side > 0 ? "right" : "left"));
    meet("put objMandrakePlant 300 189 alive=1 facing=1");
    after_step = [&] {
      const Box box = hero().bbox();
      hero().x += test.side > 0 ? 300 + test.gap - box.left : 300 - test.gap - box.right;
    };
    after_step();
    step(3);
    after_step = nullptr;
    ASSERT_EQ(count(type::objMandrake), test.rises);
    if (test.rises) {
      EXPECT_EQ(the<objEnemy>().facing, 1);
    }
  }
}

// Above the plant it senses 50 pixels up; below, only 10 down.
TEST_F(Kinds, APlantSensesFiftyPixelsUpAndTenDown) {
  struct Case {
    double gap;  // from the plant's foot to the near edge of the hero's box, in whole pixels; up is negative
    bool rises;
  };
  for (const Case& test : {Case{-50, true}, {-51, false}, {10, true}, {11, false}}) {
    SCOPED_TRACE(test.gap);
    meet("put objMandrakePlant 300 150 alive=1 facing=1");
    after_step = [&] {
      const Box box = hero().bbox();
      hero().x += 300 - mid_x(hero());
      hero().y += test.gap < 0 ? 150 + test.gap - box.bottom : 150 + test.gap - box.top;
      hero().vsp = 0;
      hero().grav = 0;  // he hangs where he is put
    };
    after_step();
    step(3);
    after_step = nullptr;
    EXPECT_EQ(count(type::objMandrake), test.rises);
  }
}

// A plant the room leaves to chance is a mandrake one time in ten.
TEST_F(Kinds, OnePlantInTenIsAMandrake) {
  constexpr int kPlants = 400;
  meet("");
  for (int left = kPlants; left > 0; --left) world().spawn(type::objMandrakePlant, 400, 189);
  step();
  walk_to(400);
  step(3);
  const int risen = count(type::objMandrake);
  EXPECT_GE(risen, 25);  // 40 expected; five times the spread either way
  EXPECT_LE(risen, 55);
  EXPECT_EQ(count(type::objMandrakePlant), kPlants - risen);
}

// A knight raised by the ice golem cannot be hurt while it rises, and then goes for the hero unseen.
TEST_F(Kinds, ARisingKnightIsUnhurtThenHuntsTheHero) {
  meet("put objIceGolemPhantomKnight 300 189 facing=1");
  put_hero(200, kFloor - 1);  // behind it
  strike(foe(), 50);
  EXPECT_EQ(foe().hp, foe().maxhp);
  ASSERT_TRUE(step_until([&] { return foe().can_damage; }, 200));
  step(30);
  EXPECT_EQ(foe().facing, -1);
  EXPECT_LT(foe().hsp, -0.5);  // at twice its pace
  strike(foe(), 50);
  EXPECT_EQ(foe().maxhp - foe().hp, 50);
}

// Each shot is held between half a pixel a step and its own top speed, and those that seek the hero turn
// toward him by their own pull each step.
TEST_F(Kinds, EachShotKeepsItsSpeedsAndPull) {
  struct Case {
    TypeId type;
    double top, pull;
  };
  const Case cases[]{
      {type::objFireWispProjectile, 2, 0.15},
      {type::objElaniofProjectile, 3, 0},
      {type::objElaniofFireWispProjectile, 2.5, 0.14},
      {type::objShadeProjectile, 4, 0},
      {type::objImpProjectile, 3.5, 0.15},
      {type::objWaterWispProjectile, 2, 0.15},
      {type::objWindWispProjectile, 4, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.type));
    meet("");
    put_hero(600, 100);  // level with the shots, and far
    const auto launch = [&](double hspeed, double vspeed, bool seeks) -> FoeShot& {
      FoeShot& shot = fire_shot(the(type::objLevel), test.type, 300, 100);
      if (!seeks) shot.target = nullptr;
      shot.set_velocity(hspeed, vspeed);
      return shot;
    };
    const Ref<> fast = &launch(-20, 0, false), slow = &launch(-0.1, 0, false), seeker = &launch(0, -1, true);
    step();
    EXPECT_NEAR(fast->speed(), test.top, 1e-9);
    EXPECT_NEAR(slow->speed(), 0.5, 1e-9);
    EXPECT_NEAR(seeker->hspeed(), test.pull, 1e-4);  // the hero is a hair below its line by then
    EXPECT_NEAR(seeker->vspeed(), -1, 1e-3);
  }
}

// Woken, a flyer gathers speed by 0.05 a step along each axis, loses speed beyond its own by 0.08, and
// crosses a wall at its flight speed without rising or sinking in it.
TEST_F(Kinds, AWokenEyeGathersSpeedAndFliesThroughAWall) {
  meet(
      "put objOculothorax 200 176\nput objMainBlock 240 160\nput objMainBlock 256 160\nput objMainBlock 272 "
      "160");
  after_step = [&] { put_hero(400, kFloor - 1); };
  after_step();
  auto& eye = dynamic_cast<objEntity&>(foe());
  eye.hsp = eye.vsp = 0;
  strike(eye, 0.5);
  const double start_y = eye.y;
  step(2);  // until its heading is straight at him
  for (int steps = 0; steps < 8; ++steps) {
    const double speed = eye.hsp;
    step();
    EXPECT_NEAR(eye.hsp - speed, 0.05, 1e-6) << steps;
  }
  ASSERT_TRUE(step_until([&] { return eye.meets_at(0, 0, type::objBlock); }, 60));
  const double entered = eye.x;
  int steps = 0;
  for (; eye.meets_at(0, 0, type::objBlock) && steps < 100; ++steps) {
    step();
    EXPECT_NEAR(eye.y, start_y, 6);
  }
  // 48 pixels of wall, and its own width, at about 1.5 pixels a step
  const double crossed = eye.x - entered;
  EXPECT_GE(crossed / steps, 1.3);
  EXPECT_LE(crossed / steps, 1.6);

  eye.hsp = 3;  // as a push leaves it
  step();
  EXPECT_NEAR(3 - eye.hsp, 0.08, 1e-6) << "it slows by its friction";
  after_step = nullptr;
}

// The wasp hovers as far above the hero as it stays aside of him, between 35 and 70 pixels, winds up still
// for 50 steps and dives at 4 pixels a step.
TEST_F(Kinds, TheWaspHoversWindsUpAndDivesByItsNumbers) {
  meet("put objWasp 130 120");
  put_hero(60, kFloor - 1);
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprWaspAttack; }, 1500));
  const double aside = std::abs(foe().x - mid_x(hero())), above = mid_y(hero()) - foe().y;
  EXPECT_NEAR(aside, above, 1);
  EXPECT_GE(above, 35 - 1);
  EXPECT_LE(above, 70 + 1);

  const Point hover{foe().x, foe().y};
  int still = 0;
  for (; foe().x == hover.x && foe().y == hover.y && still < 100; ++still) step();
  EXPECT_EQ(still, 51);
  const Point from{foe().x, foe().y};
  step();
  EXPECT_NEAR(point_distance(from.x, from.y, foe().x, foe().y), 4, 1e-6);
}

// A turret rises from rest at 0.025 pixels a step more each step, up to 1.5, and drifts back to its column at
// a pixel a step after a push.
TEST_F(Kinds, ATurretBobsByItsNumbersAndKeepsItsColumn) {
  for (const char* turret : {"objFireWispUpDown", "objIceWispUpDown"}) {
    SCOPED_TRACE(turret);
    meet(fmt::format("put {} 400 170", turret));
    put_hero(40, kFloor - 1);
    std::vector<double> rises;
    for (int steps = 0; steps < 70; ++steps) {
      const double y = foe().y;
      step();
      rises.push_back(y - foe().y);
    }
    EXPECT_NEAR(rises[19] - rises[18], 0.025, 1e-6);
    EXPECT_NEAR(rises.back(), 1.5, 1e-6);
    foe().x += 10;
    step(4);
    EXPECT_NEAR(foe().x, 406, 1e-6);
  }
}

// A turret fires at its turn toward the side where the hero is: the fire ball and the ice shot alike.
TEST_F(Kinds, ATurretFiresTowardTheHerosSide) {
  struct Case {
    const char* turret;
    TypeId shot;
    int side;
  };
  for (const Case& test : {Case{"objFireWispUpDown", type::objFireWispProjectile, 1},
                           {"objFireWispUpDown", type::objFireWispProjectile, -1},
                           {"objIceWispUpDown", type::objWaterWispProjectile, 1}}) {
    SCOPED_TRACE(fmt::format("{} with the hero on its {}", test.turret, test.side));
    meet(fmt::format("put objPlatformReverse 392 16\nput {} 400 80", test.turret));
    after_step = [&] { put_hero(400 + 200 * test.side, kFloor - 1); };
    after_step();
    ASSERT_TRUE(wait_for(test.shot, 300));
    step();
    EXPECT_EQ(sign(the(test.shot).hspeed()), test.side);
    after_step = nullptr;
  }
}

// A hopper's first leap comes 60 to 120 steps after it has seen the hero, and it crouches for the last 36.
TEST_F(Kinds, AHopperCrouchesBeforeItsFirstLeap) {
  std::string slimes;
  for (int x = 160; x <= 580; x += 35) slimes += fmt::format("put objSlime {} 189\n", x);
  meet(slimes);
  const std::vector<objEnemy*> hoppers = world().all<objEnemy>();
  std::vector<int> crouched(hoppers.size(), -1), leapt(hoppers.size(), -1);
  for (int steps = 0; steps < 130; ++steps) {
    step();
    for (std::size_t one = 0; one < hoppers.size(); ++one) {
      if (crouched[one] < 0 && hoppers[one]->image_speed == 2) crouched[one] = steps;
      if (leapt[one] < 0 && hoppers[one]->vsp < -3) leapt[one] = steps;
    }
  }
  int soonest = 1000, latest = 0;
  for (std::size_t one = 0; one < hoppers.size(); ++one) {
    ASSERT_GE(leapt[one], 0) << one;
    EXPECT_EQ(leapt[one] - crouched[one], 36) << one;
    soonest = std::min(soonest, leapt[one]);
    latest = std::max(latest, leapt[one]);
  }
  EXPECT_GE(soonest, 58);
  EXPECT_LE(soonest, 80);
  EXPECT_GE(latest, 100);
  EXPECT_LE(latest, 122);
}

// A slime's touch goes on while people talk, a slug's does not; and none hurts before it has leapt at the
// hero.
TEST_F(Kinds, OnlyTheSlimeHurtsWhilePeopleTalk) {
  struct Case {
    const char* hopper;
    bool leapt, talk, hurts;
  };
  for (const Case& test : {Case{"objSlime", true, true, true},
                           {"objSlugNormal", true, true, false},
                           {"objSlug", true, true, false},
                           {"objSlugNormal", true, false, true},
                           {"objSlime", false, false, false}}) {
    SCOPED_TRACE(fmt::format("{}{}{}", test.hopper, test.leapt ? "" : " that has not leapt",
                             test.talk ? " while people talk" : ""));
    meet(fmt::format("put {} 300 189", test.hopper));
    if (test.leapt) foe().target = &hero();
    step(test.leapt ? 35 : 5);  // the first leap comes no sooner than 60 steps in
    if (test.talk) open_dialogue();
    after_step = [&] { put_hero(foe().x, foe().y); };
    after_step();
    EXPECT_EQ(next_wound(40) > 0, test.hurts);
    after_step = nullptr;
  }
}

// An ogre's ground wave leaves on the 25th step of its swing at 2 pixels a step and lives 120 steps; from the
// 50th step the ogre stands open to blows for 300 steps.
TEST_F(Kinds, TheGroundWaveLeavesTheOgreOpenForThreeHundredSteps) {
  meet("put objOgre 300 189 facing=1 move_speed=0.001");  // it all but stands
  put_hero(600, kFloor - 1);                              // beyond its reach
  foe().ranged_weapon->press = true;
  int left = -1, gone = -1, opened = -1, closed = -1;
  Ref<> wave;
  for (int steps = 1; steps <= 400 && closed < 0; ++steps) {
    step();
    if (left < 0 && count(type::objHitBox) > 0) {
      left = steps;
      wave = world().first(type::objHitBox);
      EXPECT_NEAR(wave->hspeed(), 2, 1e-9);
      EXPECT_EQ(wave->as<objHitBox>()->knockback, 4);  // what it pushes a hero it meets by
    }
    if (left > 0 && gone < 0 && !wave) gone = steps;
    if (opened < 0 && foe().can_damage) opened = steps;
    if (opened > 0 && closed < 0 && !foe().can_damage) closed = steps;
  }
  EXPECT_EQ(left, 25);
  EXPECT_EQ(gone - left, 119);  // gone in the 120th step of its life, the one it was made in counted
  EXPECT_EQ(opened, 50);
  EXPECT_EQ(closed - opened, 300);
}

// A mandrake or a mimic can be hurt as it comes out, but does not move until it is out; a mimic leaves 4 to 8
// pickups and an opened big chest, and a mandrake its corpse.
TEST_F(Kinds, ALurkerIsHurtButStillAsItComesOut) {
  struct Case {
    const char* lurker;
    SpriteId entrance;
    bool chest;
  };
  for (const Case& test :
       {Case{"objMandrake", sprMandrakeAppear, false}, {"objMimic", sprMimicTransform, true}}) {
    SCOPED_TRACE(test.lurker);
    meet(fmt::format("put {} 300 150", test.lurker));  // in the air, and yet it does not fall
    ASSERT_EQ(foe().sprite_index, test.entrance);
    const double health = foe().hp;
    strike(foe(), 10);
    EXPECT_EQ(foe().hp, health - 10);
    EXPECT_EQ(foe().y, 150);
    EXPECT_EQ(foe().sprite_index, test.entrance);

    world().destroy_all(type::objPickup);
    strike(foe(), health);
    ASSERT_EQ(count(type::objEnemy), 0);
    EXPECT_EQ(count(type::objBigChestOpen), test.chest);
    EXPECT_EQ(count(type::objDead), !test.chest);
    if (test.chest) {
      EXPECT_GE(count(type::objPickup), 4);
      EXPECT_LE(count(type::objPickup), 8);
    }
  }
}

// A summoned eye is gone, leaving its corpse, as soon as people talk; the eye of the levels waits.
TEST_F(Kinds, ASummonedEyeGoesWhenPeopleTalk) {
  for (const auto& [eye, goes] : {std::pair{"objOculothoraxExecutioner", true}, {"objOculothorax", false}}) {
    SCOPED_TRACE(eye);
    meet(fmt::format("put {} 300 120", eye));
    step();
    open_dialogue();
    step();
    EXPECT_EQ(count(type::objEnemy), goes ? 0 : 1);
    EXPECT_EQ(count(type::objDead), goes ? 1 : 0);
  }
}

// A turret's touch costs the hero 10 for the fire turret and 50 for the ice one.
TEST_F(Kinds, ATurretsTouchCostsItsKindsDamage) {
  for (const auto& [turret, damage] : {std::pair{"objFireWispUpDown", 10.0}, {"objIceWispUpDown", 50.0}}) {
    SCOPED_TRACE(turret);
    meet(fmt::format("put {} 300 120", turret));
    after_step = [&] {
      put_hero(foe().x, foe().y);
      hero().y += foe().y - mid_y(hero());
    };
    after_step();
    EXPECT_EQ(next_wound(5), damage);
    after_step = nullptr;
  }
}

// A wasp that dives into the ground stings it once, with one sound, and stays stuck for exactly 200 steps.
TEST_F(Kinds, AWaspThatMissesStaysStuckForTwoHundredSteps) {
  meet("put objWasp 130 120");
  put_hero(60, kFloor - 1);
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprWaspAttack; }, 1500));
  put_hero(foe().x + 80, kFloor - 1);
  ASSERT_TRUE(step_until([&] { return foe().x != foe().xprevious; }, 60));
  put_hero(600, kFloor - 1);  // out of the way of its dive
  const int stings = played("sndWaspSting");
  ASSERT_TRUE(step_until([&] { return foe().sprite_index == sprWaspStuck; }, 60));
  int stuck = 0;  // steps that show it stuck
  for (; foe().sprite_index == sprWaspStuck && stuck < 300; ++stuck) step();
  EXPECT_EQ(stuck, 200);
  EXPECT_EQ(played("sndWaspSting") - stings, 1);
}

// A hopper that flies into a wall comes back off it at half the speed it hit it with.
TEST_F(Kinds, AHopperBouncesOffAWallAtHalfItsSpeed) {
  meet("put objMainBlock 400 0 xscale=2 yscale=11\nput objSlime 380 120");
  put_hero(60, kFloor - 1);
  foe().hsp = 3;
  foe().vsp = -1;
  double speed = 0;
  ASSERT_TRUE(step_until(
      [&] {
        if (foe().hsp > 0) speed = foe().hsp;
        return foe().hsp < 0;
      },
      20));
  EXPECT_NEAR(foe().hsp, -speed / 2, 0.05);
}

// Each wasp picks how far it hovers beside and above the hero, from 35 to 70 pixels.
TEST_F(Kinds, WaspsHoverFromThirtyFiveToSeventyPixelsOff) {
  std::string wasps;
  for (int x = 120; x <= 300; x += 20) wasps += fmt::format("put objWasp {} 100\n", x);  // all in sight
  meet(wasps);
  put_hero(80, kFloor - 1);
  const std::vector<objEnemy*> hovering = world().all<objEnemy>();
  std::vector<double> above(hovering.size(), -1);
  for (int steps = 0; steps < 1500; ++steps) {
    step();
    for (std::size_t one = 0; one < hovering.size(); ++one) {
      if (above[one] < 0 && hovering[one]->sprite_index == sprWaspAttack) {
        above[one] = mid_y(hero()) - hovering[one]->y;
        EXPECT_NEAR(std::abs(hovering[one]->x - mid_x(hero())), above[one], 2) << one;
      }
    }
  }
  const auto [least, most] = std::minmax_element(above.begin(), above.end());
  EXPECT_GE(*least, 35 - 1);
  EXPECT_LE(*most, 70 + 1);
}

}  // namespace
}  // namespace corvaleth
