#include <map>
#include <numbers>

#include "catalog/sprites/hero.h"
#include "core/combat/arrows.h"
#include "core/combat/explosions.h"
#include "core/combat/hit_box.h"
#include "core/globals.h"
#include "core/helpers/space.h"
#include "core/hero/bow.h"
#include "core/hero/sword.h"
#include "core/terrain/block.h"
#include "playground.h"

namespace corvaleth {
namespace {

class HeroCombat : public Playground {
 protected:
  double damage_to_foe() { return kFoeHealth - foe().hp; }

  void start_plunge() {
    tap(kJump, 20);
    tap(kJump, 10);
    tap(kSword);
    ASSERT_EQ(hero().state, State::jump_attack);
  }
};

TEST_F(HeroCombat, DifficultyArmourAndPotionSetHisHealth) {
  const struct {
    int difficulty, armor;
    bool potion;
    double health, spikes;
  } cases[] = {{0, 0, false, 190, 47.5},
               {1, 0, false, 160, 80},
               {2, 1, false, 163, 163},
               {1, 0, true, 192, 96},
               {3, 0, true, 120, 100}};
  for (const auto& expected : cases) {
    global(game).difficulty = expected.difficulty;
    Save(game).set(save_key::armor, expected.armor);
    Save(game).set(save_key::potion, expected.potion);
    build_hall(".@");
    EXPECT_DOUBLE_EQ(hero().hp, expected.health);
    EXPECT_DOUBLE_EQ(hero().spikes_damage, expected.spikes);

    hero().hurt(10, nullptr);
    hero().hurt(15, nullptr);
    step(29);
    hero().hurt(5, nullptr);
    step();
    EXPECT_DOUBLE_EQ(expected.health - hero().hp, expected.difficulty <= 1 ? 25 : 30);
  }
}

TEST_F(HeroCombat, WellTimedPressesChainThreeBlows) {
  const struct {
    std::vector<int> presses;
    double damage;
    int ends;
  } cases[] = {{{1}, 40, 24},          {{1, 9}, 40, 24},       {{1, 10}, 120, 52},    {{1, 12, 25}, 120, 52},
               {{1, 24, 26}, 240, 80}, {{1, 12, 51}, 240, 80}, {{1, 12, 52}, 120, 52}};
  for (const auto& expected : cases) {
    build_hall(".@f#");
    int steps = 0;
    do {
      const bool pressed = std::count(expected.presses.begin(), expected.presses.end(), ++steps) > 0;
      pressed ? hold(kSword) : release(kSword);
      step();
    } while (hero().sword()->busy && steps < 200);
    EXPECT_EQ(steps, expected.ends);
    EXPECT_EQ(damage_to_foe(), expected.damage) << "last press on " << expected.presses.back();
  }
}

// Counted from the step that takes the first press: the swings are heard on steps 1, 35 and 65, and each
// blow lands with its own swing but the first, which lands on step 15.
TEST_F(HeroCombat, TheCombinationsSwingsAndBlowsComeOnTheirSteps) {
  build_hall(".@");
  std::map<std::string, std::vector<int>> heard;
  std::vector<int> blows;
  for (int steps = 1; steps <= 90; ++steps) {
    steps == 1 || steps == 12 || steps == 30 ? hold(kSword) : release(kSword);
    const int boxes = count(type::objHitBox);
    std::map<std::string, int> before;
    for (const char* swing : {"sndSwing1", "sndSwing2", "sndSwing3"})
      before[swing] = machine.mixer.count(swing);
    step();
    if (count(type::objHitBox) > boxes) blows.push_back(steps);
    for (const auto& [swing, times] : before) {
      if (machine.mixer.count(swing) > times) heard[swing].push_back(steps);
    }
  }
  EXPECT_EQ(blows, (std::vector{15, 35, 65}));
  EXPECT_EQ(heard["sndSwing1"], std::vector{1});
  EXPECT_EQ(heard["sndSwing2"], std::vector{35});
  EXPECT_EQ(heard["sndSwing3"], std::vector{65});
}

// Over a moving block the plunge ends as soon as the block lies within 8 pixels below him, as a floor ends it
// a pixel below him: so with at most 7 pixels between them.
TEST_F(HeroCombat, APlungeEndsWithinEightPixelsOfAMovingBlock) {
  unlock(save_key::jump_attack_unlocked);
  double widest = 0;
  for (int offset = 0; offset < 6; ++offset) {
    std::vector<std::string> rows(30, ".");
    rows[20] = "..@";
    rows.back() = std::string(10, 'm');
    build(rows);
    start_plunge();
    hero().y -= offset;
    ASSERT_TRUE(step_until([&] { return hero().state != State::jump_attack; }, 100));
    const double gap = the<Instance>(type::objSolidMoving).bbox().top - hero().bbox().bottom - 1;
    EXPECT_LE(gap, 7) << offset;
    widest = std::max(widest, gap);
  }
  EXPECT_EQ(widest, 7);
}

TEST_F(HeroCombat, APlungeFallsSixPixelsAStep) {
  unlock(save_key::jump_attack_unlocked);
  std::vector<std::string> rows(30, ".");
  rows[20] = "..@";
  rows.back() = std::string(10, '#');
  build(rows);
  start_plunge();
  std::vector<double> falls;
  while (hero().state == State::jump_attack && falls.size() < 100) {
    const double y = hero().y;
    step();
    falls.push_back(hero().y - y);
  }
  // The last steps are cut short by the floor, which he stops on.
  ASSERT_GT(falls.size(), 20u);
  for (std::size_t at = 0; at + 2 < falls.size(); ++at) EXPECT_EQ(falls[at], 6) << "step " << at;
  EXPECT_LE(falls.back(), 6);
}

// A blow is a box 16 by 22 pixels centred 16 ahead of him and 10 up, the way he faces; he all but stands
// while he swings, at a hundredth of his pace.
TEST_F(HeroCombat, ABlowStrikesAheadOfHimAndRootsHim) {
  for (const int facing : {1, -1}) {
    build_hall("..........@");
    hero().facing = facing;
    hold(facing > 0 ? Key::right : Key::left);
    tap(kSword);
    ASSERT_TRUE(step_until([&] { return count(type::objHitBox) == 1; }, 30));
    EXPECT_NEAR(hero().hsp, 2.2 * 0.01 * facing, 1e-9);
    const auto& box = the<objHitBox>();
    EXPECT_EQ(box.x - hero().x, 16 * facing);
    EXPECT_EQ(box.y - hero().y, -10);
    EXPECT_EQ(box.width, 8);
    EXPECT_EQ(box.height, 11);
    release(facing > 0 ? Key::right : Key::left);
  }
}

// A blow strikes during six End Steps, so a foe that walks into its reach in the sixth is still struck.
TEST_F(HeroCombat, ABlowLastsSixSteps) {
  build_hall(".@");
  tap(kSword);
  ASSERT_TRUE(step_until([&] { return count(type::objHitBox) > 0; }, 30));
  int steps = 0;
  for (; count(type::objHitBox) > 0 && steps < 20; ++steps) step();
  EXPECT_EQ(steps, 5) << "it struck once in the step that made it";
}

TEST_F(HeroCombat, TheLungeDrawsHimTowardAFoeButNeverIntoAWall) {
  build_hall(".@..f");
  tap(kSword);
  step(30);
  EXPECT_GT(hero().x, hero().xstart + 5);

  build_hall(".@#.f");
  for (int steps = 0; steps < 100; ++steps) {
    tap(kSword);
    ASSERT_FALSE(hero().meets_at(0, 0, type::objSolid));
  }
  EXPECT_EQ(hero().y, kStanding);
}

// In the swinging frames he steps toward a foe between 20 and 64 pixels ahead, by a thirtieth of the gap but
// never more than 2 a step.
TEST_F(HeroCombat, TheLungeReachesFromTwentyToSixtyFourPixelsAhead) {
  const struct {
    double ahead;
    double first_step;  // 0: he does not lunge
  } foes[] = {{65, 0}, {64, 2}, {45, 1.5}, {21, 0.7}, {20, 0}};
  for (const auto& each : foes) {
    build_hall(".@");
    world().spawn(type::objEnemy, hero().x + each.ahead, hero().y);
    hold(kSword);
    double moved = 0;
    for (int steps = 0; steps < 24 && moved == 0; ++steps) {
      const double x = hero().x;
      step();
      release(kSword);
      moved = hero().x - x;
    }
    EXPECT_NEAR(moved, each.first_step, 1e-9) << "a foe " << each.ahead << " pixels ahead";
  }
}

TEST_F(HeroCombat, AFullChargeDashesUntouchablyThroughAFoe) {
  unlock(save_key::dash_unlocked);
  build_hall(".@.....f");
  tap(kSword, 19);
  EXPECT_EQ(hero().state, State::normal);
  step(30);

  tap(kSword, 20);
  step();
  EXPECT_FALSE(hero().can_damage);
  ASSERT_TRUE(step_until([&] { return hero().state == State::normal; }, 25));
  EXPECT_NEAR(hero().x - hero().xstart, 84, 5);
  int untouchable = 0;
  while (!hero().can_damage && untouchable < 30) {
    step();
    ++untouchable;
  }
  EXPECT_EQ(untouchable, 9) << "ten steps, the one in which the dash ended first";
  EXPECT_EQ(damage_to_foe(), 80);

  tap(kSword, 40);
  EXPECT_EQ(hero().state, State::normal) << "the cooldown still runs";
}

// The dash's cooldown lasts 180 steps, or 90 with the fast charge; a held charge chimes at 20 steps of charge
// and at every multiple of 60 beyond: 60, 120.
TEST_F(HeroCombat, TheDashCoolsDownByItsUpgradeAndAChargeChimesEverySixtySteps) {
  unlock(save_key::dash_unlocked);
  for (const auto& [fast, cooling] : {std::pair{false, 180}, {true, 90}}) {
    Save(game).set(save_key::fast_charge, fast);
    build_hall(".@");
    hold(kSword);
    const std::vector<int> chimes = steps_heard("sndChargeReady", 150);
    ASSERT_EQ(chimes.size(), 3u);
    EXPECT_EQ(chimes[1] - chimes[0], 40);
    EXPECT_EQ(chimes[2] - chimes[0], 100);
    release(kSword);
    step();
    ASSERT_EQ(hero().state, State::dash);
    int steps = 0;
    while (!hero().special_is_ready() && steps < 300) {
      step();
      ++steps;
    }
    EXPECT_EQ(steps, cooling);
  }
}

// After the air jump the sword key is the jump attack's; before it, or without the jump attack, a swing or
// nothing at all.
TEST_F(HeroCombat, TheSwordKeyInTheAirSwingsOrPlungesByTheJumpsUsed) {
  const struct {
    bool unlocked, air_jump;
    State state;
    int boxes;
  } cases[] = {
      {true, true, State::jump_attack, 0}, {false, true, State::normal, 0}, {true, false, State::normal, 1}};
  for (const auto& each : cases) {
    Save(game).set(save_key::jump_attack_unlocked, each.unlocked);
    std::vector<std::string> rows(30, ".");
    rows[26] = "..@";
    rows.back() = std::string(10, '#');
    build(rows);
    tap(kJump, 10);
    if (each.air_jump) tap(kJump, 5);
    tap(kSword);
    EXPECT_EQ(hero().state, each.state) << each.unlocked << each.air_jump;
    step(14);
    EXPECT_EQ(count(type::objHitBox), each.boxes) << each.unlocked << each.air_jump;
  }
}

// The sword is not drawn on a wall or a ledge, but is on a ladder; the bow is drawn on a wall too, but not on
// a ledge.
TEST_F(HeroCombat, EachWeaponHasTheHoldsFromWhichItIsUsed) {
  unlock(save_key::bow_unlocked);
  std::vector<std::string> wall(20, "...#");
  wall.insert(wall.end(), {".@.#", "####"});
  const struct {
    const char* name;
    std::vector<std::string> rows;
    State state;
    bool sword, bow;
  } holds[] = {
      {"wall", wall, State::wall_slide, false, true},
      {"ladder",
       {".", ".", "..T", "..H", "..H", "..H", "..H", "..H", ".@H.", "#####"},
       State::ladder,
       true,
       true},
      {"ledge",
       {".", ".", ".", "....#", "....#", "....#", ".@..#", "########"},
       State::ledge_hang,
       false,
       false},
  };
  for (const auto& each : holds) {
    for (const Key weapon : {kSword, kBow}) {
      build(each.rows);
      if (each.state == State::ladder) {
        tap(Key::right, 6);
        tap(Key::up, 20);
      } else {
        hold(Key::right);
        hold(kJump);
        step_until([&] { return hero().state == each.state; }, 60);
        release(kJump);
        step(each.state == State::wall_slide ? 30 : 5);
      }
      ASSERT_EQ(hero().state, each.state) << each.name;
      tap(weapon);
      step(16);
      const bool used = weapon == kSword ? each.sword : each.bow;
      const int made =
          weapon == kSword ? count(type::objHitBox) : count(type::objArrow) + count(type::objArrowStuck);
      EXPECT_EQ(made, used ? 1 : 0) << each.name << (weapon == kSword ? ": sword" : ": bow");
      release(Key::right);
    }
  }
}

TEST_F(HeroCombat, TheJumpAttackBreaksBlocksAndHurtsAllButHim) {
  unlock(save_key::jump_attack_unlocked);
  build_hall("..D.@.f.....D");
  start_plunge();
  ASSERT_TRUE(step_until([&] { return count(type::objSwordExplosion) == 1; }, 30));
  EXPECT_EQ(hero().y, kStanding);
  step(29);
  EXPECT_FALSE(hero().can_damage);
  step();
  EXPECT_TRUE(hero().can_damage);

  EXPECT_EQ(damage_to_foe(), 160);
  EXPECT_EQ(hero().hp, hero().max_hp);
  EXPECT_EQ(count(type::objDirtBlock), 1);
  EXPECT_EQ(count(type::objPieceTrail), 4);
  EXPECT_EQ(count(type::objMainBlock), 40);
}

// What each blow of the combination and the dash carry: the base sword's 40 and 0.5 times the blow's share,
// and the dash's 80 and 2 of the hero without upgrades, for forty steps. The first blow of the charging swing
// still lands before the dash.
TEST_F(HeroCombat, EachBlowAndTheDashCarryTheirShareOfDamageAndPush) {
  struct Box {
    double damage, knockback;
    int steps;
  };
  std::map<InstanceId, Box> boxes;
  std::vector<InstanceId> order;
  const auto watch = [&] {
    for (Instance* each : world().all(type::objHitBox)) {
      const auto& box = static_cast<const objHitBox&>(*each);
      const auto [seen, fresh] = boxes.try_emplace(box.id(), Box{box.damage, box.knockback, 0});
      if (fresh) order.push_back(box.id());
      ++seen->second.steps;
    }
  };
  unlock(save_key::dash_unlocked);
  build_hall(".@");
  for (int steps = 1; steps <= 80; ++steps) {
    steps == 1 || steps == 12 || steps == 30 ? hold(kSword) : release(kSword);
    step();
    watch();
  }
  hold(kSword);
  for (int steps = 0; steps < 21; ++steps) {
    step();
    watch();
  }
  release(kSword);
  for (int steps = 0; steps < 60; ++steps) {
    step();
    watch();
  }
  const Box expected[] = {{40, 0.5, 6}, {80, 0.5, 6}, {120, 1.5, 6}, {40, 0.5, 6}, {80, 2, 40}};
  ASSERT_EQ(order.size(), std::size(expected));
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Box& box = boxes.at(order[i]);
    EXPECT_EQ(box.damage, expected[i].damage) << "box " << i;
    EXPECT_EQ(box.knockback, expected[i].knockback) << "box " << i;
    EXPECT_EQ(box.steps + 1, expected[i].steps) << "box " << i << ": it is gone after its last step";
  }
}

// A held swing turns into the charge pose on the eighth step of charge; with the dash locked it never does.
TEST_F(HeroCombat, TheChargePoseShowsFromTheEighthStepOfCharge) {
  const auto frames = [&](bool dash) {
    if (dash) unlock(save_key::dash_unlocked);
    build_hall(".@");
    hold(kSword);
    std::vector<double> shown;
    for (int steps = 0; steps < 12; ++steps) {
      step();
      shown.push_back(hero().image_index);
    }
    release(kSword);
    return shown;
  };
  const std::vector<double> plain = frames(false), charging = frames(true);
  int alike = 0;
  while (alike < 12 && plain[alike] == charging[alike]) ++alike;
  EXPECT_EQ(alike, 7);
  for (int steps = alike; steps < 12; ++steps) EXPECT_EQ(charging[steps], 0) << "step " << steps + 1;
}

TEST_F(HeroCombat, AJumpAttackLandsThoughHeWasRising) {
  unlock(save_key::jump_attack_unlocked);
  build_hall(".@");
  start_plunge();
  hero().vsp = -3;
  EXPECT_TRUE(step_until([&] { return count(type::objSwordExplosion) == 1; }, 30));
}

TEST_F(HeroCombat, AJumpAttackCannotBeTurnedIntoLastingInvulnerability) {
  unlock(save_key::jump_attack_unlocked);
  unlock(save_key::bow_unlocked);
  for (const Key key : {kRope, kBow}) {
    build_hall(".@");
    world().spawn(type::objRope, 60, 10);
    start_plunge();
    hold(key);
    EXPECT_TRUE(step_until([&] { return hero().can_damage; }, 60));
    release(key);
  }
}

TEST_F(HeroCombat, AChargeHeldUpByAConversationChimesOnce) {
  unlock(save_key::dash_unlocked);
  build_hall(".@");
  hold(kSword);
  step(objAdventurer::kFullCharge);
  world().spawn(type::obj_textbox, 0, 0);
  step(30);
  EXPECT_EQ(hero().dash_charge, objAdventurer::kFullCharge);
  EXPECT_LE(machine.mixer.count("sndChargeReady"), 1);
}

TEST_F(HeroCombat, AWeaponAndItsBlowEndWithTheirWielder) {
  build_hall(".@");
  tap(kSword, 15);
  ASSERT_EQ(count(type::objHitBox), 1);
  hero().discard();
  step();
  EXPECT_EQ(count(type::objWeapon) + count(type::objHitBox), 0);
}

class Archery : public HeroCombat {
 protected:
  Archery() { unlock(save_key::bow_unlocked); }
};

TEST_F(Archery, AnArrowPassesLootAndCorpsesAndEndsInTheFirstFoe) {
  build_hall(".@.....ff");
  auto& coin = *world().spawn(type::objPickup, 50, kStanding).as<objEntity>();
  coin.can_damage = false;
  auto& corpse = *world().spawn(type::objDead, 80, kStanding).as<objEntity>();
  corpse.hp = 100;
  tap(kBow);
  step(10);
  EXPECT_EQ(corpse.hp, 80);
  EXPECT_EQ(damage_to_foe(), 20);
  EXPECT_TRUE(foe().damager == &hero());
  EXPECT_EQ(world().all(type::objEnemy).back()->as<objEntity>()->hp, kFoeHealth);
  EXPECT_EQ(count(type::objArrow) + count(type::objArrowStuck), 0);

  foe().can_damage = false;
  step(20);
  tap(kBow);
  step(10);
  EXPECT_EQ(damage_to_foe(), 20);
  EXPECT_EQ(count(type::objArrowBounce), 1);
}

TEST_F(Archery, AnArrowSticksInABlockAndGoesWithIt) {
  build_hall(".@.D");
  tap(kBow);
  EXPECT_EQ(round_int(the<Instance>(type::objArrowStuck).x), 48);
  destroy_block(the<objBlock>(type::objDirtBlock));
  EXPECT_EQ(count(type::objArrowStuck), 0);
}

TEST_F(Archery, AnArrowStuckInAMovingBlockGoesWhereverItGoes) {
  build_hall(".@.m");
  tap(kBow);
  objBlock& block = the<objBlock>(type::objSolidMoving);
  const Instance& arrow = the<Instance>(type::objArrowStuck);
  const Point offset{arrow.x - block.x, arrow.y - block.y};
  block.hsp = 1;
  block.vsp = -1;
  step(10);
  ASSERT_NE(block.y, block.ystart);
  EXPECT_EQ((Point{arrow.x - block.x, arrow.y - block.y}), offset);
}

TEST_F(Archery, TheTripleShotFansOutAlongTheAimButNotInCoop) {
  unlock(save_key::triple_arrow_unlocked);
  build_hall("............@");
  hold(Key::left);
  hold(Key::up);
  tap(kBow, 5);
  const std::vector<Instance*> arrows = world().all(type::objArrow);
  ASSERT_EQ(arrows.size(), 3u);
  for (int index = 0; index < 3; ++index) EXPECT_NEAR(arrows[index]->image_angle, 125 + 10 * index, 2);

  step(60);
  coop().connected = true;
  tap(kBow);
  EXPECT_EQ(count(type::objArrow), 1);
  EXPECT_EQ(coop().announced_arrows, 1);
}

// Both arrows held turn him right and level the bow, whatever up or down say.
TEST_F(Archery, AimsTheWayHeFacesAndTiltsWithUpOrDown) {
  const struct {
    std::vector<Key> held;
    double angle;
    int facing;
  } cases[] = {{{}, 0, 1},
               {{Key::up}, 45, 1},
               {{Key::left, Key::up}, 135, -1},
               {{Key::left, Key::right}, 0, 1},
               {{Key::left, Key::right, Key::up}, 0, 1},
               {{Key::left, Key::right, Key::down}, 0, 1},
               {{Key::down}, 315, 1},
               {{Key::left}, 180, -1},
               {{Key::left, Key::down}, 225, -1}};
  for (const auto& expected : cases) {
    build_hall("......@......");
    for (const Key key : expected.held) hold(key);
    tap(kBow, 3);
    EXPECT_EQ(hero().facing, expected.facing);
    const double lift = std::sin(expected.angle * std::numbers::pi / 180);
    EXPECT_EQ(hero().sprite_index, lift > 0.5    ? sprAdventurerFireUpRight
                                   : lift < -0.5 ? sprAdventurerFireDownRight
                                                 : sprAdventurerFireRight)
        << expected.angle;
    for (const Key key : expected.held) release(key);
    // One aimed down has already stuck in the floor, as it flew.
    ASSERT_EQ(count(type::objArrow) + count(type::objArrowStuck), 1);
    const TypeId shot = count(type::objArrow) ? type::objArrow : type::objArrowStuck;
    EXPECT_NEAR(the<Instance>(shot).image_angle, expected.angle, 2);
  }
}

// The draw is heard on its second step; a shot leaves at 35 pixels a step, give or take one across, and the
// hero stands for the twenty steps of the release.
TEST_F(Archery, TheBowIsHeardDrawnAndHoldsHimForTheRelease) {
  double slowest = 100, fastest = 0;
  for (int shot = 0; shot < 12; ++shot) {
    build_hall(".@");
    const int draws = machine.mixer.count("sndBowDraw");
    hold(kBow);
    step();
    EXPECT_EQ(machine.mixer.count("sndBowDraw"), draws);
    step();
    EXPECT_EQ(machine.mixer.count("sndBowDraw"), draws + 1);
    step(4);
    EXPECT_EQ(machine.mixer.count("sndBowDraw"), draws + 1);
    release(kBow);
    step();
    ASSERT_EQ(count(type::objArrow), 1);
    const auto& arrow = static_cast<const objProjectile&>(the<Instance>(type::objArrow));
    const double pace = arrow.x - arrow.xstart;
    slowest = std::min(slowest, pace);
    fastest = std::max(fastest, pace);
    int rooted = 1;
    while (!hero().can_move && rooted < 40) {
      step();
      ++rooted;
    }
    EXPECT_EQ(rooted, 20) << "the release lasts twenty steps, the first of them the shot's";
  }
  EXPECT_GE(slowest, 34);
  EXPECT_LE(fastest, 36);
  EXPECT_GT(fastest - slowest, 0.8) << "each shot has its own jitter";
}

// A stuck arrow rests a while, then fades by a hundredth a step.
// A level aim that points behind him is turned the way he faces, and the arrow leaves dead level.
TEST_F(Archery, ALevelAimBehindHimTurnsTheWayHeFaces) {
  for (const auto& [facing, aim] : {std::pair{1, 180.0}, {-1, 0.0}}) {
    build_hall(".....@.....");
    hero().facing = facing;
    objAdventurerBow& bow = *hero().bow();
    bow.aim_direction = aim;
    bow.release = true;
    step();
    ASSERT_EQ(count(type::objArrow), 1);
    const Instance& arrow = the<Instance>(type::objArrow);
    EXPECT_EQ(arrow.x > arrow.xstart ? 1 : -1, facing);
    EXPECT_NEAR(arrow.y - arrow.ystart, -0.03, 0.005) << "only the arrow's first lift";
  }
}

// Each step an arrow's pull grows and then its friction slows both its speeds: a plain arrow's pull starts
// at −0.03 and grows by 0.2 up to 4 under a friction of 0.6, a charged one's at −0.01 by 0.04 up to 5 under
// 0.8. So a level shot flies straight for four steps and then drops ever faster.
TEST_F(Archery, AnArrowsFlightFollowsItsPullAndFriction) {
  struct Flight {
    TypeId kind;
    double pull, growth, strongest, friction;
  };
  for (const auto& flight :
       {Flight{type::objArrow, -0.03, 0.2, 4, 0.6}, {type::objSpecialArrow, -0.01, 0.04, 5, 0.8}}) {
    std::vector<std::string> rows(70, std::string(70, '.'));
    rows[1] = "@";
    build(rows);
    auto& arrow = static_cast<objProjectile&>(world().spawn(flight.kind, 20, 100));
    arrow.hsp = 35;
    double x = 20, y = 100, hsp = 35, vsp = 0, pull = flight.pull;
    for (int steps = 1; steps <= 26; ++steps) {
      vsp += pull;
      pull = std::min(pull + flight.growth, flight.strongest);
      x += hsp;
      y += vsp;
      hsp = std::max(0.0, hsp - flight.friction);
      vsp = vsp > 0 ? std::max(0.0, vsp - flight.friction) : std::min(0.0, vsp + flight.friction);
      step();
      ASSERT_EQ(count(flight.kind), 1) << steps;
      EXPECT_NEAR(arrow.x, x, 1e-4) << steps;
      EXPECT_NEAR(arrow.y, y, 1e-4) << steps;
    }
  }
}

TEST_F(Archery, AStuckArrowFadesForAHundredSteps) {
  build_hall(".@");
  const Ref<> alive(&world().spawn(type::objArrowStuck, 200, 100));
  int fading = 0;
  for (int steps = 0; alive && steps < 1400; ++steps) {
    step();
    if (alive && alive->image_alpha < 1) ++fading;
  }
  EXPECT_FALSE(alive);
  EXPECT_EQ(fading, 99) << "and gone on the hundredth";
}

// Each stuck arrow rests for its own while, from 600 to 1200 steps, before it fades.
TEST_F(Archery, StuckArrowsRestFromSixHundredToTwelveHundredSteps) {
  build_hall(".@");
  std::vector<Ref<>> arrows;
  for (int count = 0; count < 30; ++count) arrows.emplace_back(&world().spawn(type::objArrowStuck, 200, 100));
  std::vector<int> rests(arrows.size(), 0);
  for (int steps = 1; steps <= 1300; ++steps) {
    step();
    for (std::size_t at = 0; at < arrows.size(); ++at) {
      if (rests[at] == 0 && (!arrows[at] || arrows[at]->image_alpha < 1)) rests[at] = steps;
    }
  }
  const auto [shortest, longest] = std::minmax_element(rests.begin(), rests.end());
  EXPECT_GE(*shortest, 600);
  EXPECT_LE(*longest, 1201);
  EXPECT_GT(*longest - *shortest, 300);
}

TEST_F(Archery, AnArrowThatMeetsNothingVanishesSilentlyAfterFortySteps) {
  build_hall(".@");
  auto& arrow = world().spawn<objArrow>(300, 60);
  arrow.grav = arrow.grav_add = 0;
  step(39);
  ASSERT_EQ(count(type::objArrow), 1);
  step();
  EXPECT_EQ(count(type::objArrow) + count(type::objArrowStuck), 0);
  EXPECT_EQ(machine.mixer.count("sndArrowHit"), 0);
}

// Without the fire arrow a long draw is still a plain shot, and the cooldown stays ready for the dash.
TEST_F(Archery, ALongDrawWithoutTheFireArrowIsAPlainShot) {
  build_hall(".@.....f");
  tap(kBow, 30);
  EXPECT_EQ(count(type::objSpecialArrow), 0);
  step(10);
  EXPECT_EQ(damage_to_foe(), 20);
  EXPECT_EQ(count(type::objSmallExplosion), 0);
  EXPECT_TRUE(hero().special_is_ready());
}

// Each upgrade level adds its share: 4 to a blow, 2 to an arrow, 15 to the dash, 30 to the jump attack's wave
// and 4 to a charged arrow's burst, of which a quarter reaches its edge. The potion strengthens all but the
// burst.
TEST_F(Archery, UpgradesAndThePotionSetEveryWeaponsDamage) {
  const struct {
    int melee, ranged, special;
    bool potion;
    double blow, arrow, dash, wave, burst;
  } cases[] = {{0, 0, 0, false, 40, 20, 80, 160, 40},
               {3, 5, 2, false, 52, 30, 110, 220, 60},
               {3, 5, 2, true, 62.4, 36, 132, 264, 60},
               {10, 10, 10, false, 80, 40, 230, 460, 80}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(testing::Message() << expected.melee << " " << expected.ranged << " " << expected.special
                                    << (expected.potion ? " with the potion" : ""));
    Save(game).set(save_key::melee, expected.melee);
    Save(game).set(save_key::ranged, expected.ranged);
    Save(game).set(save_key::special, expected.special);
    Save(game).set(save_key::potion, expected.potion);
    build_hall(".@");
    EXPECT_DOUBLE_EQ(hero().sword()->damage, expected.blow);
    EXPECT_DOUBLE_EQ(hero().bow()->damage, expected.arrow);
    EXPECT_DOUBLE_EQ(hero().dash_damage, expected.dash);
    const auto& wave = static_cast<const Blast&>(world().spawn(type::objSwordExplosion, 0, 0));
    EXPECT_DOUBLE_EQ(wave.max_damage, expected.wave);
    const auto& burst = static_cast<const Blast&>(world().spawn(type::objSmallExplosion, 0, 0));
    EXPECT_DOUBLE_EQ(burst.max_damage, expected.burst);
    EXPECT_DOUBLE_EQ(burst.min_damage, expected.burst / 4);
  }
}

TEST_F(Archery, AChargedArrowBurstsOrIsLostBelowTheRoom) {
  unlock(save_key::fire_arrow_unlocked);
  build_hall(".@.....f");
  tap(kBow, 20);
  step(10);
  EXPECT_EQ(damage_to_foe(), 20 + 40);
  EXPECT_FALSE(hero().special_is_ready());

  build({".", ".@......", "##"});
  tap(kBow, 20);
  ASSERT_EQ(count(type::objSpecialArrow), 1);
  EXPECT_TRUE(step_until([&] { return count(type::objSpecialArrow) == 0; }, 300));
  EXPECT_EQ(count(type::objSmallExplosion), 0);
}

TEST_F(Archery, ADrawOutlastsAConversationButNotAPause) {
  build_hall(".@");
  hold(kBow);
  step(10);
  Instance& box = world().spawn(type::obj_textbox, 0, 0);
  tap(kBow, 10);
  box.destroy();
  hero().release_weapons();
  EXPECT_EQ(count(type::objArrow), 1);
  step(60);

  hold(kBow);
  step(10);
  world().deactivate_all();
  tap(kBow);
  world().activate_all();
  tap(Key::right, 5);
  EXPECT_GT(hero().x, hero().xstart);
}

// The count-down of invulnerability comes before the intake, and a hit that it drops still flashes.
TEST_F(HeroCombat, AHitInTheLastStepOfInvulnerabilityCountsAndOneBeforeOnlyFlashes) {
  global(game).difficulty = 0;
  build_hall(".@");
  const double health = hero().hp;
  hero().invincible = 1;
  hero().hurt(10, nullptr);
  step();
  EXPECT_EQ(hero().hp, health - 10);
  EXPECT_EQ(hero().invincible, 30);
  step(3);
  hero().hurt(10, nullptr);
  step();
  EXPECT_EQ(hero().hp, health - 10);
  EXPECT_EQ(hero().white, 8);
}

// From 20 px behind the owner and 20 px below the box, so that this box pushes straight ahead.
TEST_F(HeroCombat, ABlowPushesTheHeroHalfAsHardAsAFoe) {
  for (const auto& [knockback, foe_lift, hero_lift] :
       {std::tuple{4.0, 1.0, 0.5}, std::tuple{0.6, 0.6, 0.3}}) {
    build_hall(".@.......f");
    for (const bool at_hero : {true, false}) {
      objEntity& victim = at_hero ? static_cast<objEntity&>(hero()) : foe();
      objEntity& owner = at_hero ? foe() : static_cast<objEntity&>(hero());
      owner.facing = 1;
      victim.hsp = victim.vsp = victim.take_damage = 0;
      auto& box = world().spawn<objHitBox>(mid_x(victim), mid_y(victim) - 20);
      box.width = box.height = 30;
      box.parent = &owner;
      box.damage = 7;
      box.knockback = knockback;
      box.end_step();
      EXPECT_NEAR(victim.hsp, knockback * (at_hero ? 0.5 : 1), 1e-9) << "knockback " << knockback;
      EXPECT_NEAR(victim.vsp, -(at_hero ? hero_lift : foe_lift), 1e-9) << "knockback " << knockback;
      EXPECT_EQ(victim.take_damage, 7);
      EXPECT_TRUE(victim.damager == &owner);
    }
  }
}

TEST_F(HeroCombat, ABombsBlastHurtsTheHeroTenAtMostAndCreditsNobody) {
  for (const auto& [distance, damage, push] :
       {std::tuple{10.0, 10.0, 8.0}, std::tuple{43.0, 400 / 43.0, 320 / 43.0}}) {
    global(game).difficulty = 2;
    build_hall(".@");
    const Box box = hero().bbox();
    const double health = hero().hp;
    // Measured from the middle of his box, which his edge brings within the radius.
    world().spawn<objExplosion>((box.left + box.right) / 2.0 - distance, (box.top + box.bottom) / 2.0);
    double fastest = 0;
    for (int steps = 0; steps < 4; ++steps, step()) fastest = std::max(fastest, hero().hsp);
    EXPECT_NEAR(health - hero().hp, damage, 1e-9) << distance << " pixels away";
    EXPECT_NEAR(fastest, push, 0.02);
    EXPECT_FALSE(hero().damager);
  }
}

// A blast pushes a foe whose middle lies within its radius at full strength, and one whose box only reaches
// into the circle by the radius's share of the distance, never below 1.
TEST_F(HeroCombat, EachBlastPushesAFoeByItsStrengthAndDistance) {
  const struct {
    TypeId blast;
    double radius, strongest, weakest;
  } blasts[] = {{type::objSwordExplosion, 50, 8, 1}, {type::objSmallExplosion, 20, 4, 1}};
  for (const auto& kind : blasts) {
    for (const bool edge : {false, true}) {
      build_hall(".....f");
      const Box box = foe().bbox();
      const double half_width = (box.right - box.left) / 2.0;
      const double distance = edge ? kind.radius + half_width - 1 : 10;
      const double push =
          edge ? std::max(kind.weakest, kind.strongest * kind.radius / distance) : kind.strongest;
      world().spawn(kind.blast, (box.left + box.right) / 2.0 - distance, (box.top + box.bottom) / 2.0);
      double fastest = 0, lift = 0;
      for (int steps = 0; steps < 4; ++steps, step()) {
        fastest = std::max(fastest, foe().hsp);
        lift = std::min(lift, foe().vsp);
      }
      EXPECT_NEAR(fastest, push, 0.02) << kind.radius << (edge ? " at the edge" : " inside");
      EXPECT_NEAR(lift, -1, 1e-9) << "a level push lifts it by 1 besides";
    }
  }
}

// The shock wave and the arrow's burst break a breakable block beside them, on the room's owner alone; a
// bomb's blast breaks none.
TEST_F(HeroCombat, OnlyTheHerosBlastsBreakBlocksAndOnlyOnTheRoomsOwner) {
  const struct {
    const char* name;
    TypeId blast;
    bool owner, breaks;
  } cases[] = {{"shock wave", type::objSwordExplosion, true, true},
               {"arrow burst", type::objSmallExplosion, true, true},
               {"bomb", type::objExplosion, true, false},
               {"shock wave on a guest", type::objSwordExplosion, false, false}};
  for (const auto& each : cases) {
    build_hall(".@.........D");
    coop().connected = !each.owner;
    coop().owner = each.owner;
    const Instance& block = the<Instance>(type::objDirtBlock);
    world().spawn(each.blast, block.x - 8, block.y + 8);
    step(3);
    EXPECT_EQ(count(type::objDirtBlock), each.breaks ? 0 : 1) << each.name;
    coop().connected = false;
    coop().owner = true;
  }
}

// The foe's last hurt was the hero's, but the blast is a shooter's who has gone since he shot.
TEST_F(HeroCombat, ABlastWhoseShooterIsGoneStillNamesHim) {
  build_hall(".@...f");
  foe().damager = &hero();
  Instance& shooter = world().spawn(type::objEnemy, foe().x + 60, foe().y);
  world().spawn<objSmallExplosion>(foe().x, foe().y).parent = &shooter;
  shooter.destroy();
  step(4);
  EXPECT_GT(damage_to_foe(), 0);
  EXPECT_TRUE(foe().damager.expired()) << "it names the gone shooter, not the hero";
}

TEST_F(HeroCombat, ABlastWeakensBeyondItsRadiusAndPushesEvenTheUnhurtable) {
  build_hall(".....f");
  // The circle reaches his feet, 28.5 pixels from his centre.
  world().spawn<objSmallExplosion>(foe().x - 0.5, kStanding + 19);
  step(4);
  EXPECT_DOUBLE_EQ(damage_to_foe(), 40 * 20 / 28.5);

  build_hall(".....f");
  foe().can_damage = false;
  world().spawn<objSwordExplosion>(foe().x - 20, foe().y);
  step(4);
  EXPECT_EQ(damage_to_foe(), 0);
  EXPECT_GT(foe().x, foe().xstart);
}

}  // namespace

}  // namespace corvaleth
