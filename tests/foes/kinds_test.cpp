#include <cmath>

#include "foes/foe_test.h"
#include "foes/weapons/melee.h"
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
TEST_F(Kinds, PatrollersWalkTheirBeatAndOnlyTheSpectresHeedMarkers) {
  struct Case {
    const char* foe;
    bool heeds_markers;
  };
  for (const Case& test : {Case{"objBandit1", false}, {"objReaper", true}, {"objShade", true}}) {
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

}  // namespace
}  // namespace corvaleth
