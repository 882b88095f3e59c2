#include <algorithm>
#include <vector>

#include "core/effects/shake.h"
#include "core/helpers/space.h"
#include "foes/foe_test.h"
#include "foes/weapons/melee.h"

namespace corvaleth {
namespace {

using Reaches = FoeTest;

// Each kind walks at a pace drawn from its own span, and jumps as high as its kind does.
TEST_F(Reaches, EachWalkingKindKeepsItsPaceAndJump) {
  struct Kind {
    TypeId type;
    double slowest, fastest, jump;
  };
  constexpr Kind kinds[]{
      {type::objBandit, 0.3, 0.4, 1},      {type::objSatyr, 0.25, 0.3, 1.5},
      {type::objWolf, 0.25, 0.3, 1},       {type::objKobold, 0.3, 0.4, 2},
      {type::objRat, 0.6, 0.7, 1},         {type::objGoblin, 0.35, 0.5, 1},
      {type::objMandrake, 0.25, 0.3, 1.5}, {type::objPhantomKnight, 0.35, 0.43, 3},
      {type::objUndead, 0.35, 0.43, 1},    {type::objGhoul, 0.7, 0.9, 0.1},
      {type::objMimic, 0.4, 0.4, 2},       {type::objIceGolemPhantomKnight, 0.35, 0.43, 3},
  };
  constexpr int kHowMany = 24;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind.type));
    meet("");
    std::vector<double> paces;
    for (int one = 0; one < kHowMany; ++one) {
      auto& foe = *world().spawn(kind.type, 300, 150).as<objEnemy>();
      paces.push_back(foe.move_speed);
      EXPECT_EQ(foe.jump_height, kind.jump);
    }
    const auto [slowest, fastest] = std::ranges::minmax(paces);
    const double spread = kind.fastest - kind.slowest;
    EXPECT_GE(slowest, kind.slowest);
    EXPECT_LE(fastest, kind.fastest);
    EXPECT_LE(slowest, kind.slowest + spread / 3);
    EXPECT_GE(fastest, kind.fastest - spread / 3);
  }
}

// A ghoul bursts once the hero is within 15 pixels of it, and not before.
TEST_F(Reaches, AGhoulBurstsWithinFifteenPixels) {
  for (const auto& [apart, bursts] : {std::pair{14.6, true}, {15.4, false}}) {
    SCOPED_TRACE(apart);
    meet("put objGhoul 300 189 facing=-1 move_speed=0.01 damage=0");  // it all but stands, and bites not
    after_step = [&, apart = apart] {
      if (count(type::objGhoul) == 0) return;
      const double rise = foe().y - (kFloor - 1);
      put_hero(foe().x - std::sqrt(apart * apart - rise * rise), kFloor - 1);
    };
    after_step();
    EXPECT_EQ(step_until([&] { return count(type::objGhoul) == 0; }, 60), bursts);
    after_step = nullptr;
  }
}

// An ogre clubs a hero within its club's reach, sends its wave at one within its reach and a roll of up to 25
// more, and leaves alone one more than 10 pixels above or below it; the red ogre strikes only what it faces.
TEST_F(Reaches, AnOgreClubsNearAndWavesFar) {
  enum class Blow { none, club, wave };
  struct Case {
    const char* ogre;
    double ahead, above;
    Blow blow;
  };
  const Case cases[]{
      {"objOgre", 58, 0, Blow::club},         {"objOgre", 62, 0, Blow::wave},
      {"objOgre", 59.5, 0, Blow::club},       {"objOgre", 60.5, 0, Blow::wave},
      {"objOgre", 150.5, 0, Blow::none},      {"objWerewolf", 39.5, 0, Blow::club},
      {"objWerewolf", 40.5, 0, Blow::wave},   {"objWerewolf", 100.5, 0, Blow::none},
      {"objRedOgre", 24.5, 0, Blow::club},    {"objRedOgre", 25.5, 0, Blow::wave},
      {"objRedOgre", 250.5, 0, Blow::none},   {"objOgre", 148, 0, Blow::wave},
      {"objOgre", 151, 0, Blow::none},        {"objOgre", 30, 9.5, Blow::club},
      {"objOgre", 30, 10.5, Blow::none},      {"objOgre", -30, 0, Blow::club},
      {"objWerewolf", 38, 0, Blow::club},     {"objWerewolf", 42, 0, Blow::wave},
      {"objWerewolf", 98, 0, Blow::wave},     {"objWerewolf", 101, 0, Blow::none},
      {"objWerewolf", 30, -10.5, Blow::none}, {"objRedOgre", 23, 0, Blow::club},
      {"objRedOgre", 27, 0, Blow::wave},      {"objRedOgre", 248, 0, Blow::wave},
      {"objRedOgre", 251, 0, Blow::none},     {"objRedOgre", -20, 0, Blow::none},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(fmt::format("{} with the hero {} ahead, {} above", test.ogre, test.ahead, test.above));
    // It all but stands, with its back to the hero until he is put in place.
    meet(fmt::format("put {} 300 189 facing=1 move_speed=0.001", test.ogre));
    const Ref<> club = foe().melee_weapon.get(), wave = foe().ranged_weapon.get();
    after_step = [&] { put_hero(foe().x + test.ahead, foe().y - test.above); };
    after_step();
    const auto blow = [&] {
      if (static_cast<const objWeapon&>(*club).busy) return Blow::club;
      if (static_cast<const objWeapon&>(*wave).busy) return Blow::wave;
      return Blow::none;
    };
    step_until([&] { return blow() != Blow::none; }, 400);
    EXPECT_EQ(blow(), test.blow);
    after_step = nullptr;
  }
}

// A slime or slug leaps at the hero every two to three seconds, 3 to 4 pixels a step forward and as high as
// its kind leaps.
TEST_F(Reaches, HoppersLeapByTheirKind) {
  struct Kind {
    const char* name;
    TypeId type;
    double lowest, highest;
  };
  for (const Kind& kind : {Kind{"objSlime", type::objSlime, 4, 5},
                           {"objSlugNormal", type::objSlugNormal, 5, 6},
                           {"objSlug", type::objSlug, 4, 5}}) {
    SCOPED_TRACE(kind.name);
    meet(fmt::format("put {0} 200 189\nput {0} 350 189\nput {0} 500 189", kind.name));
    std::vector<objEntity*> hoppers;
    for (Instance* hopper : world().all(kind.type)) hoppers.push_back(hopper->as<objEntity>());
    std::vector<double> heights;
    std::vector<int> last(hoppers.size(), -1);
    for (int steps = 0; steps < 700; ++steps) {
      std::vector<double> before;
      std::vector<bool> grounded;
      for (const objEntity* hopper : hoppers) {
        before.push_back(hopper->vsp);
        grounded.push_back(hopper->ground);
      }
      step();
      for (std::size_t one = 0; one < hoppers.size(); ++one) {
        const objEntity& hopper = *hoppers[one];
        if (!grounded[one] || hopper.vsp - before[one] > -3) continue;
        heights.push_back(before[one] - hopper.vsp);
        EXPECT_GE(std::abs(hopper.hsp), 3);
        EXPECT_LE(std::abs(hopper.hsp), 4 + kTolerance);
        if (last[one] >= 0) {
          EXPECT_GE(steps - last[one], 120);
          EXPECT_LE(steps - last[one], 182);
        }
        last[one] = steps;
      }
    }
    ASSERT_GE(heights.size(), 9U);
    const auto [lowest, highest] = std::ranges::minmax(heights);
    EXPECT_GE(lowest, kind.lowest - kTolerance);
    EXPECT_LE(highest, kind.highest + kTolerance);
    EXPECT_LE(lowest, kind.lowest + 0.5);
    EXPECT_GE(highest, kind.highest - 0.5);
  }
}

// At the foot of a wall with the hero overhead, a chaser jumps and kicks off away from the wall.
TEST_F(Reaches, AChaserKicksOffAWallBelowTheHero) {
  for (const int wall : {1, -1}) {
    SCOPED_TRACE(wall > 0 ? "a wall on its right" : "a wall on its left");
    meet("put objBandit 300 189 move_speed=0.01");  // it all but stands
    const Box box = foe().bbox();
    for (const double top : {144, 160, 176})
      world().spawn(type::objMainBlock, wall > 0 ? box.right + 1 : box.left - 16, top);
    foe().target = type::objPlayer;
    after_step = [&] { put_hero(foe().x, foe().y - 50); };
    after_step();
    ASSERT_TRUE(step_until([&] { return foe().vsp < 0; }, 30));
    EXPECT_LE(foe().hsp * wall, -1.5);
    after_step = nullptr;
  }
}

// What a foe's touch does to the hero: how hard it throws him away from it, and how much up.
TEST_F(Reaches, ATouchThrowsTheHeroByTheFoesKind) {
  struct Case {
    const char* foe;
    double away, up;  // up < 0: not measured, for the touch comes at a slant or on the ground
  };
  for (const Case& test : {Case{"objOculothorax", 3, 1},
                           {"objFireWisp", 3, -1},
                           {"objSlime", 1, -1},
                           {"objBandit1", 1, 2},
                           {"objReaper", 0, 1},
                           {"objFireWispUpDown", 2, -1},
                           {"objIceWispUpDown", 2, -1}}) {
    SCOPED_TRACE(test.foe);
    meet(fmt::format("put {} 300 150", test.foe));
    put_hero(600, kFloor - 1);
    auto& foe = dynamic_cast<objEntity&>(this->foe());
    foe.target = &hero();
    step(35);  // a slime hurts at most once in 30 steps
    put_hero(foe.x + 4, foe.y);
    hero().y += mid_y(foe) - mid_y(hero());
    hero().hsp = hero().vsp = 0;
    const double health = hero().hp;
    ASSERT_TRUE(step_until([&] { return hero().hp < health; }, 5));
    EXPECT_NEAR(hero().hsp, test.away, 0.3);
    if (test.up >= 0) {
      EXPECT_NEAR(-hero().vsp, test.up, 0.3);
    }
  }
}

// Once woken, each flyer crosses open air at its own speed.
TEST_F(Reaches, EachFlyerChasesAtItsOwnSpeed) {
  for (const auto& [kind, speed] : {std::pair{"objOculothorax", 1.5},
                                    {"objOculothoraxExecutioner", 1.5},
                                    {"objFireWisp", 1.0},
                                    {"objWindWisp", 2.0},
                                    {"objEarthWisp", 1.5},
                                    {"objRockGolemEarthWisp", 1.0},
                                    {"objIceGolemWaterWisp", 0.7},
                                    {"objWindWispSpawn", 1.5},
                                    {"objFireWispExplosion", 1.0}}) {
    SCOPED_TRACE(kind);
    meet(fmt::format("put {} 560 60", kind));
    strike(foe(), 0.5);
    step(60);
    EXPECT_NEAR(std::hypot(foe().hsp, foe().vsp), speed, 0.02);
  }
}

// Each foe blast hurts and throws in full within its radius, by radius over distance beyond, down to its
// least push; it shakes the screen by its kind when the hero is near, or when there is no hero at all.
TEST_F(Reaches, EachFoeBlastByItsKind) {
  struct Kind {
    TypeId type;
    double radius, damage, most_push, least_push;
    Shake near, unseen;
  };
  const Kind kinds[]{
      {type::objSmallExplosionEnemy, 20, 10, 4, 1, {4, 3, 4}, {4, 3, 4}},
      {type::objBigExplosionEnemy, 32, 30, 8, 2, {6, 6, 6}, {5, 5, 4}},
      {type::objRockGolemExplosion, 40, 30, 8, 2, {6, 6, 6}, {5, 5, 4}},
  };
  const auto expect_shake = [&](const Shake& shake) {
    ASSERT_EQ(count(type::objShake), 1);
    const Shake& felt = the<objShake>().left;
    EXPECT_EQ(felt.amount, shake.amount);
    EXPECT_EQ(felt.intensity, shake.intensity);
    EXPECT_EQ(felt.delay, shake.delay);
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind.type));
    const auto blow = [&](double apart) {
      meet("");
      step(2);
      hero().hsp = hero().vsp = 0;
      const double health = hero().hp;
      world().spawn(kind.type, mid_x(hero()) - apart, mid_y(hero()));
      expect_shake(kind.near);
      step(3);
      return std::pair{health - hero().hp, hero().hsp};
    };
    const auto [full, full_push] = blow(kind.radius - 2);
    EXPECT_EQ(full, kind.damage);
    EXPECT_NEAR(full_push, kind.most_push, 0.3);

    const double reach = kind.radius + hero().bbox().width() / 2.0;
    const double edge = reach - 2;
    const auto [grazed, grazed_push] = blow(edge);
    const double share = kind.radius / edge;
    EXPECT_NEAR(grazed, kind.damage * share, 0.01);
    EXPECT_NEAR(grazed_push, std::max(kind.least_push, kind.most_push * share), 0.3);
    EXPECT_EQ(blow(reach + 2).first, 0);

    meet("");
    world().spawn(kind.type, 300, 100);  // 260 pixels from him
    EXPECT_EQ(count(type::objShake), 0);
    hero().discard();
    world().spawn(kind.type, 300, 100);
    expect_shake(kind.unseen);
  }
}

// A foe's swing strikes in its twentieth step with a blow of 32 pixels square, 12 ahead of it and 7 up, and
// ends in its twenty-seventh, when the foe may move again.
TEST_F(Reaches, ASwingStrikesOnItsTwentiethStepAndEndsOnItsTwentySeventh) {
  struct Case {
    double ahead;  // from the near edge of the blow to the hero's far side
    bool hurts;
  };
  for (const Case& test : {Case{-0.5, true}, {0.5, false}}) {
    SCOPED_TRACE(test.ahead);
    meet("put objBandit 300 189 facing=-1 move_speed=0.001");  // it all but stands
    step();
    const double half = hero().bbox().width() / 2.0;
    after_step = [&] { put_hero(foe().x - (12 + 16 + half + test.ahead), kFloor - 1); };
    after_step();
    foe().melee_weapon->press = true;
    const double health = hero().hp;
    int steps = 0;
    for (; hero().hp == health && steps < 30; ++steps) step();
    if (test.hurts) {
      EXPECT_EQ(health - hero().hp, 30);
      EXPECT_EQ(steps, 21);  // the blow made in its twentieth step lands in the next
      // A push of 2 throws him back and up: half of it, as for every blow he takes, on a slant from below
      // the foe, and a lift of half a pixel; his own step then brakes him.
      EXPECT_NEAR(hero().hsp, -0.69, 0.08);
      EXPECT_NEAR(hero().vsp, -0.96, 0.08);
      for (; !foe().can_move && steps < 40; ++steps) step();
      EXPECT_EQ(steps, 27);
    } else {
      EXPECT_EQ(hero().hp, health);
    }
    after_step = nullptr;
  }
}

// A woken eye turns toward the hero, and mirrors itself on his left so that it never shows upside down.
TEST_F(Reaches, AnEyeLooksAtTheHeroTheRightWayUp) {
  for (const double side : {1.0, -1.0}) {
    SCOPED_TRACE(side);
    meet("put objOculothorax 300 120");
    auto& eye = dynamic_cast<objEntity&>(foe());
    strike(eye, 0.5);
    put_hero(300 + 150 * side, kFloor - 1);
    step();
    EXPECT_EQ(eye.xscale, side);
    EXPECT_EQ(eye.yscale, side);
    EXPECT_EQ(eye.facing, side);
  }
}

// Looking straight down or straight up at the hero counts as looking right: the picture stays upright.
TEST_F(Reaches, AnEyeStraightAboveOrBelowTheHeroStaysUpright) {
  for (const double below : {-70.0, 70.0}) {
    SCOPED_TRACE(below);
    meet("");
    put_hero(300, 100);
    hero().grav = 0;  // he hangs in the air, for the eye to look up at him from below as well
    auto& eye =
        dynamic_cast<objEntity&>(world().spawn(type::objOculothorax, mid_x(hero()), mid_y(hero()) + below));
    strike(eye, 0.5);
    step();
    EXPECT_EQ(eye.yscale, 1);
  }
}

}  // namespace
}  // namespace corvaleth
