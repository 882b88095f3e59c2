/*
 * Plays boss fights one step at a time and checks the step counts, places and states at which
 * bosses change phase, speak, attack, open to damage, summon and die. A test enters a fight
 * through begin_fight, enter_arena or meet_phantom, brings the boss to a phase by setting its hp
 * or calling wound_to, then steps the world until a state changes or something new appears.
 * Projectiles, minions and blasts are told apart from older ones by a set of instance ids, which
 * has to be filled before the steps that are being measured. Counts are mostly compared exactly,
 * so an extra step between a trigger and its measurement changes the result.
 */
#include <fmt/core.h>

#include "core/combat/hit_box.h"
#include "foes/bosses/arena_test.h"
#include "world/items/dead.h"

namespace corvaleth {
namespace {

// The values serve directly as world numbers for begin_fight and enter_arena, so they start at 1
// and their order matters. The necromancer has no name here and is reached through kWorlds.
enum WorldOf { kFireGolem = 1, kFireWisp, kRockGolem, kWindWisp, kMinotaur, kSlug, kIceGolem, kImp };

// Adds step counting to the arena fixture, where step_until only tells whether something happened
// in time.
class BossPhases : public ArenaTest {
 protected:
  // The condition is tested before each step, so the result is 0 when it already holds. A
  // condition that is never met gives most_steps, the same number as one met on the last step, so
  // callers choose a limit well above the count they expect.
  int steps_until(const std::function<bool()>& condition, int most_steps) {
    int steps = 0;
    while (!condition() && steps < most_steps) {
      step();
      ++steps;
    }
    return steps;
  }
  // Counts from the present moment: when a test first waits for a state to begin, the step that
  // brought it about is not part of the result.
  int steps_while(const std::function<bool()>& condition, int most_steps) {
    return steps_until([&] { return !condition(); }, most_steps);
  }
  // The blow goes through take_damage, which the boss works off in the next step, so that it dies
  // by its own rules and leaves its corpse. Setting a state or destroying it directly would not
  // test that path.
  void kill(Fight& boss) {
    boss.take_damage = boss.hp;
    step();
  }
};

TEST_F(BossPhases, EveryBossAndPhantomHasItsShareOfHealthOnEachDifficulty) {
  struct Case {
    int world;  // or, past the ninth, a phantom
    std::array<double, 4> health;
  };
  // Numbers from here on are indexes into kSummons shifted by ten: 12 means kSummons[2]. They must
  // stay above kWorlds, or the necromancer would be taken for a phantom.
  constexpr int kPhantom = 10;
  // In each row but one the four figures are 0.75, 1, 1.25 and 1.5 times the second, as in 1500,
  // 2000, 2500, 3000. The exception is kPhantom + 4, whose health is the same on every difficulty.
  const Case cases[] = {
      {kFireGolem, {1500, 2000, 2500, 3000}},   {kFireWisp, {900, 1200, 1500, 1800}},
      {kRockGolem, {3300, 4400, 5500, 6600}},   {kWindWisp, {900, 1200, 1500, 1800}},
      {kMinotaur, {5400, 7200, 9000, 10800}},   {kSlug, {2160, 2880, 3600, 4320}},
      {kIceGolem, {330, 440, 550, 660}},        {kImp, {1320, 1760, 2200, 2640}},
      {kWorlds, {1200, 1600, 2000, 2400}},      {kPhantom, {2400, 3200, 4000, 4800}},
      {kPhantom + 1, {900, 1200, 1500, 1800}},  {kPhantom + 2, {3600, 4800, 6000, 7200}},
      {kPhantom + 3, {900, 1200, 1500, 1800}},  {kPhantom + 4, {5000, 5000, 5000, 5000}},
      {kPhantom + 5, {1800, 2400, 3000, 3600}}, {kPhantom + 6, {180, 240, 300, 360}},
      {kPhantom + 7, {540, 720, 900, 1080}},    {kPhantom + 8, {1200, 1600, 2000, 2400}},
  };
  for (int difficulty = 0; difficulty < 4; ++difficulty) {
    // The difficulty goes into the save before the restart, so that the fights that follow are
    // begun under it.
    run_script(fmt::format("save difficulty {}", difficulty));
    restart();
    for (const Case& test : cases) {
      Fight& boss =
          test.world < kPhantom ? enter_arena(test.world) : meet_phantom(kSummons[test.world - kPhantom]);
      step(2);
      EXPECT_EQ(boss.max_hp, test.health[difficulty]) << boss.type_name() << " " << difficulty;
      // Health is held in two fields, max_hp and maxhp, and both have to carry the figure for the
      // difficulty.
      EXPECT_EQ(boss.maxhp, boss.max_hp) << boss.type_name();
    }
  }
}

// The comparison is strict. With 2000 health and a share of 0.7, the fire golem stays in phase 1
// at 1400 for as long as 400 steps, and a single step at 1399 takes it to phase 2.
TEST_F(BossPhases, APhaseBeginsOnlyBelowItsShare) {
  for (const auto& [number, share] : {std::pair{kFireGolem, 0.7}, {kWindWisp, 2.0 / 3}}) {
    Fight& boss = begin_fight(number);
    boss.hp = boss.max_hp * share;
    step(400);
    EXPECT_EQ(boss.phase, 1) << boss.type_name();
    boss.hp -= 1;
    step();
    EXPECT_EQ(boss.phase, 2) << boss.type_name();
  }
}

// Every boss keeps each phase down to its share of health, and takes up the next just below it.
TEST_F(BossPhases, EveryPhaseBeginsOnlyBelowItsShare) {
  // The shares of full health below which phases 2 and 3 begin.
  struct Case {
    int world;
    double second, third;
  };
  constexpr Case cases[]{
      {kFireGolem, 0.7, 0.4},        {kFireWisp, 2.0 / 3, 1.0 / 3}, {kRockGolem, 0.7, 0.4},
      {kWindWisp, 2.0 / 3, 1.0 / 3}, {kMinotaur, 0.7, 0.4},         {kSlug, 0.7, 0.4},
      {kIceGolem, 0.7, 0.3},         {kImp, 2.0 / 3, 1.0 / 3},
  };
  for (const Case& test : cases) {
    // Each threshold gets a fight of its own, so the wait at one share can't affect the other.
    for (const auto& [phase, share] : {std::pair{2, test.second}, {3, test.third}}) {
      Fight& boss = begin_fight(test.world);
      SCOPED_TRACE(fmt::format("{} into phase {}", boss.type_name(), phase));
      // Phase 3 is approached from phase 2, since a drop from full health past both shares would
      // skip the phase whose lower limit is tested. One point below the second share is enough to
      // enter it.
      if (phase == 3) {
        boss.hp = boss.max_hp * test.second - 1;
        ASSERT_TRUE(step_until([&] { return boss.phase == 2; }, 400));
      }
      boss.hp = boss.max_hp * share;
      step(400);
      // The change into phase 2 may have opened a conversation. An open textbox can hold a phase
      // back, as NothingChangesWhilePeopleTalk shows, so it is heard out before the last point of
      // health is taken.
      if (talking()) listen();
      EXPECT_EQ(boss.phase, phase - 1);
      boss.hp -= 1;
      // The change may take a while, because a boss can be busy: the imp, for one, waits until its
      // shots are gone.
      EXPECT_TRUE(step_until([&] { return boss.phase == phase; }, 400));
    }
  }
}

// The wind wisp and the slug speak up in the step of the change; the imp looks before it changes.
TEST_F(BossPhases, APhaseConversationOpensInTheStepOfTheChangeOrTheNext) {
  // The second number is the step, counted from the loss of health, in which people start talking.
  // One is the step of the change itself, two the step after it.
  for (const auto& [number, steps] : {std::pair{kWindWisp, 1}, {kSlug, 1}, {kImp, 2}}) {
    Fight& boss = begin_fight(number);
    // A shot still in the air would hold the imp in phase 1 and the check after a single step
    // would fail.
    world().destroy_all(type::objImpProjectile);
    // Half health lies below the second share of all three bosses and above their third, so this
    // leads to phase 2 and no further.
    boss.hp = boss.max_hp / 2;
    step();
    EXPECT_EQ(boss.phase, 2) << boss.type_name();
    // One step has already been taken, hence steps - 1: for the wind wisp and the slug the talk
    // must be open already, which steps_until reports as 0.
    EXPECT_EQ(steps_until([this] { return talking(); }, 10), steps - 1) << boss.type_name();
  }
}

// A fifth of its health is below both 2/3 and 1/3, so the wisp goes from phase 1 to phase 3 in one
// step. Neither phase's conversation may open then or in the 600 steps after.
TEST_F(BossPhases, OneBlowPastBothSharesLeavesTheRestOfTheFightSilent) {
  Fight& wisp = begin_fight(kWindWisp);
  wisp.hp = wisp.max_hp / 5;
  step();
  EXPECT_EQ(wisp.phase, 3);
  EXPECT_FALSE(step_until([this] { return talking(); }, 600));
}

TEST_F(BossPhases, NothingChangesWhilePeopleTalk) {
  Fight& wisp = begin_fight(kWindWisp);
  // A bare textbox is enough to count as talk. Half health would otherwise bring on phase 2 in the
  // next step.
  world().spawn(type::obj_textbox, 0, 0);
  wisp.hp = wisp.max_hp / 2;
  step(30);
  EXPECT_EQ(wisp.phase, 1);
}

TEST_F(BossPhases, TheImpHoldsItsPhaseWhileAShotIsInTheAir) {
  Fight& imp = begin_fight(kImp);
  ASSERT_TRUE(step_until([this] { return world().exists(type::objImpProjectile); }, 400));
  imp.hp = imp.max_hp / 2;
  step();
  EXPECT_EQ(imp.phase, 1);
  // The phase is taken up one step after the last shot has gone, with the health lost long before.
  // The loss is remembered by hp alone and needs no second blow.
  ASSERT_TRUE(step_until([this] { return !world().exists(type::objImpProjectile); }, 400));
  step();
  EXPECT_EQ(imp.phase, 2);
}

TEST_F(BossPhases, TheFireGolemHasItsSayOnlyAtItsRest) {
  Fight& golem = begin_fight(kFireGolem);
  // The blow has to fall while the golem walks. At rest it could speak at once, and the delay
  // between the phase change and the talk would not show.
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_run; }, 200));
  golem.hp = golem.max_hp / 2;
  step(5);
  EXPECT_EQ(golem.phase, 2);
  EXPECT_FALSE(talking());
  ASSERT_TRUE(step_until([this] { return talking(); }, 400));
  EXPECT_EQ(golem.state, boss_state_rest);
}

// The saved count of openings heard only ever rises.
TEST_F(BossPhases, AnOpeningIsHeardUnlessThisOrALaterOneWas) {
  // The wind wisp's opening has number 4. A saved -1 or 3 is lower, so the opening is heard and 4
  // is stored; a saved 6 is higher, so it stays silent and 6 is kept, not lowered to 4.
  for (const auto& [saved, heard, after] : {std::tuple{-1, true, 4}, {3, true, 4}, {6, false, 6}}) {
    Save(game()).set(save_key::boss_dialogues, saved);
    enter_arena(kWindWisp);
    EXPECT_EQ(step_until([this] { return talking(); }, 300), heard) << saved;
    EXPECT_EQ(Save(game()).get(save_key::boss_dialogues), after) << saved;
  }
}

TEST_F(BossPhases, EachBossLeavesItsCorpseAndColoursTheGateButCountsNoKill) {
  // mask_scale is compared with the corpse's image_xscale and scale with its xscale. The two are
  // separate: the minotaur has 2 for the first and 1 for the second.
  struct Case {
    int world;
    double mask_scale, scale;
    int min_gold, max_gold;
    bool boss, flying_enemy, drawsprite;
    std::string_view gate;
  };
  const Case cases[] = {{kFireGolem, 2, 2, 10, 15, false, false, true, "sprPortalGateYellow"},
                        {kFireWisp, 2, 2, 5, 10, true, false, false, "sprPortalGateOrange"},
                        {kWindWisp, 2, 2, 5, 10, true, false, false, "sprPortalGateGreen"},
                        {kMinotaur, 2, 1, 20, 25, false, false, true, "sprPortalGatePurple"},
                        {kSlug, 1.8, 1.8, 10, 15, true, false, true, "sprPortalGateBlue"},
                        {kImp, 1, 1, 5, 10, true, true, true, "sprPortalGateBlack"}};
  for (const Case& test : cases) {
    for (const bool beaten_before : {false, true}) {
      SCOPED_TRACE(fmt::format("world {}, beaten before: {}", test.world, beaten_before));
      // The flag is set before the fight because the corpse must report whether the world had been
      // completed earlier, not that it has been completed by this kill.
      Save(game()).set(save_key::world_completed(test.world), beaten_before);
      Fight& boss = begin_fight(test.world);
      const int kills = the<objPlayer>().kills;
      kill(boss);

      const auto& corpse = the<objDead>();
      EXPECT_EQ(corpse.image_xscale, test.mask_scale);
      EXPECT_EQ(corpse.xscale, test.scale);
      EXPECT_EQ(corpse.min_gold, test.min_gold);
      EXPECT_EQ(corpse.max_gold, test.max_gold);
      EXPECT_EQ(corpse.boss, test.boss);
      EXPECT_EQ(corpse.flying_enemy, test.flying_enemy);
      EXPECT_EQ(corpse.drawsprite, test.drawsprite);
      EXPECT_EQ(corpse.bosskilled, beaten_before);
      step(5);
      EXPECT_EQ(the<objPlayer>().kills, kills);
      // Without this check a fight that left no gate would pass, as the loop below would have
      // nothing to compare.
      ASSERT_GT(count(type::objPortalGate), 0);
      for (const Instance* gate : world().all(type::objPortalGate)) {
        EXPECT_EQ(game().catalog().sprites.name(gate->sprite_index), test.gate);
      }
    }
  }
}

TEST_F(BossPhases, TheFireGolemWalksSlowedByTheGroundAndRestsFacingTheArena) {
  Fight& golem = begin_fight(kFireGolem);
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_run; }, 200));
  // The golem walks to the left, so the distance is taken as start minus its present place and
  // comes out positive.
  const double start = golem.x;
  step(100);
  EXPECT_EQ(start - golem.x, 132) << "1.4 a step, less the ground's 0.08";

  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_rest; }, 400));
  // Having walked left, it must have turned to the right by the first step of its rest.
  EXPECT_EQ(golem.facing, 1);
  EXPECT_EQ(steps_while([&] { return golem.state == boss_state_rest; }, 1000), 340);
}

TEST_F(BossPhases, AFireWispBurstAlternatesAndTakesUpTheNewPhaseHalfWay) {
  Fight& wisp = begin_fight(kFireWisp);
  std::set<InstanceId> seen;
  // Returns the balls that no earlier call has returned. The pointers are read before the next
  // step, since a ball may be gone after it.
  const auto new_shots = [&] {
    std::vector<const Instance*> made;
    for (const Instance* ball : world().all(type::objFireWispProjectile)) {
      if (seen.insert(ball->id()).second) made.push_back(ball);
    }
    return made;
  };
  std::vector<const Instance*> first;
  ASSERT_TRUE(step_until([&] { return !(first = new_shots()).empty(); }, 400));
  // The first ball flies to the side where the hero stands, and the expected sides of the later
  // ones are worked out from it.
  const double hero_side = sign(the<objPlayer>().x - wisp.x);
  EXPECT_EQ(sign(first.front()->hspeed()), hero_side);

  // At 0.6 the wisp is below 2/3 and above 1/3, so phase 2 begins between the first and second
  // ball of a burst.
  wisp.hp = wisp.max_hp * 0.6;
  std::vector<double> sides;
  // A burst of phase 1 has two balls, but three more follow here, so the burst under way grows to
  // four. The 250 steps are fewer than the 300 of a rest, which keeps the next burst out of the
  // list.
  for (int steps = 0; steps < 250; ++steps) {
    step();
    for (const Instance* ball : new_shots()) sides.push_back(sign(ball->hspeed()));
  }
  EXPECT_EQ(sides, (std::vector{-hero_side, hero_side, -hero_side}));
}

TEST_F(BossPhases, ALeapShakesRocksLooseOnlyWhereTheyHaveRoom) {
  Fight& golem = begin_fight(kRockGolem);
  wound_to(golem, 0.5);
  std::set<InstanceId> seen;
  int landings = 0;
  for (int steps = 0; steps < 3000 && landings < 6; ++steps) {
    step();
    std::vector<double> rocks;
    for (const Instance* rock : world().all(type::objFallingRock)) {
      if (seen.insert(rock->id()).second) rocks.push_back(rock->x);
    }
    // New rocks are the sign of a landing; steps without them are passed over.
    if (rocks.empty()) continue;

    ++landings;
    const double width = game().room().width;
    std::vector<double> expected;
    // Rocks fall every 75 pixels from the golem, at most four to a side, and only where more than
    // 25 pixels remain to the wall. A golem at 200 gets rocks at 125 and 50 on its left: 200
    // exceeds 100 and 175, but not 250.
    for (int k = 1; k <= 4 && golem.x > 25 + 75 * k; ++k) expected.push_back(golem.x - 75 * k);
    for (int k = 1; k <= 4 && width - golem.x > 25 + 75 * k; ++k) expected.push_back(golem.x + 75 * k);
    // Only the places matter here, so both lists are sorted before they are compared.
    std::ranges::sort(rocks);
    std::ranges::sort(expected);
    EXPECT_EQ(rocks, expected) << "landed at " << golem.x;
  }
  EXPECT_GE(landings, 3);
}

// A smash opens it at its impact, then it sticks for four runs of its stuck picture and rests 80 steps.
// In phase 2 it leaps at a hero 200 pixels ahead, takes off after a 60-step crouch, and rests open for
// 360 steps after the third landing.
TEST_F(BossPhases, TheRockGolemKeepsTheTimesAndReachesOfItsAttacks) {
  Fight& golem = begin_fight(kRockGolem);
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_attack; }, 600));
  EXPECT_FALSE(golem.can_damage);
  EXPECT_EQ(steps_until([&] { return golem.can_damage; }, 100), 6) << "frame 3 at half a frame a step";
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_stuck; }, 100));
  EXPECT_EQ(steps_while([&] { return golem.state == boss_state_stuck; }, 1000), 4 * golem.image_number());
  EXPECT_EQ(golem.state, boss_state_rest);
  // A rest set at an animation's end counts its first step in the step that sets it.
  EXPECT_EQ(steps_while([&] { return golem.state == boss_state_rest; }, 1000), 80 - 1);

  wound_to(golem, 0.5);
  // The condition keeps the state of the step before, so that it holds only when a leap passes
  // straight into a rest. That marks the end of a whole round of leaps; a rest after another
  // attack is ignored.
  State last = golem.state;
  ASSERT_TRUE(step_until(
      [&] {
        const bool rests_after_leaping = last == boss_state_leap && golem.state == boss_state_rest;
        last = golem.state;
        return rests_after_leaping;
      },
      3000));
  const double width = game().room().width;
  // The hero goes 16 pixels from the wall farther from the golem. The distance must exceed 220, so
  // that the golem has to walk before he comes within its reach of 200.
  const double spot = golem.x < width / 2 ? width - 16 : 16;
  ASSERT_GT(std::abs(golem.x - spot), 220);
  // The hook that was already set still runs first, and then the hero is put back. He stays on the
  // spot in every step, so the distance at take-up of the leap depends on the golem alone.
  const auto keep_alive = after_step;
  after_step = [&] {
    keep_alive();
    the<objPlayer>().x = spot;
  };
  the<objPlayer>().x = spot;
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_run; }, 400));
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_leap; }, 400));
  const Box hero = the<objPlayer>().bbox();
  // The reach is measured from the golem's x to the nearer edge of the hero's box, not to his x.
  EXPECT_EQ(golem.facing > 0 ? hero.left - golem.x : golem.x - hero.right, 200);

  for (int leap = 1; leap <= 3; ++leap) {
    SCOPED_TRACE(leap);
    ASSERT_EQ(golem.state, boss_state_leap);
    // The leap state includes the crouch; the first upward speed marks the take-off.
    EXPECT_EQ(steps_until([&] { return golem.vsp < 0; }, 200), 60);
    // It takes off at 5 a step, sideways at an 80th of the way to the hero but 1 to 4, and falls by 0.1.
    EXPECT_EQ(golem.vsp, -5);
    // For a hero 240 pixels away an 80th is 3. Closer than 80 it would fall below 1, and farther
    // than 320 it would rise above 4, so the limits take over there.
    EXPECT_GE(std::abs(golem.hsp), 1);
    EXPECT_LE(std::abs(golem.hsp), 4);
    EXPECT_EQ(sign(golem.hsp), golem.facing);
    step();
    EXPECT_DOUBLE_EQ(golem.vsp, -4.9);
    ASSERT_TRUE(step_until([&] { return golem.state != boss_state_leap; }, 400));
    // The golem leaves the leap state between leaps and takes it up again. After the third it must
    // not, so there is no wait and the rest is checked at once.
    if (leap < 3) {
      ASSERT_TRUE(step_until([&] { return golem.state == boss_state_leap; }, 400));
    }
  }
  EXPECT_EQ(golem.state, boss_state_rest);
  EXPECT_TRUE(golem.can_damage);
  EXPECT_EQ(steps_while([&] { return golem.state == boss_state_rest; }, 1000), 360);
}

// Between its two conversations it raises a knight at each side, facing in, and rests 300 steps between
// pairs; in phase 3 it calls two water wisps above each top corner.
TEST_F(BossPhases, TheIceGolemRaisesItsKnightsAndWispsWhereAndWhenItShould) {
  struct Made {
    double x, y;
    int facing;
  };
  // Copies place and facing at the step in which an instance is first seen, so later movement or
  // removal doesn't change the record.
  const auto newly_made = [this](TypeId family, std::set<InstanceId>& seen) {
    std::vector<Made> made;
    for (const Instance* one : world().all(family)) {
      if (seen.insert(one->id()).second) made.push_back({one->x, one->y, one->as<objEntity>()->facing});
    }
    return made;
  };
  Fight& golem = begin_fight(kIceGolem);
  wound_to(golem, 0.5);
  std::set<InstanceId> seen;
  std::vector<Made> knights;
  std::vector<int> pair_ends;
  int summon_frames = 0;
  for (int steps = 0; steps < 1200 && pair_ends.size() < 3; ++steps) {
    step();
    for (const Made& knight : newly_made(type::objIceGolemPhantomKnight, seen)) {
      knights.push_back(knight);
      // The frame count is read while the raising picture is on show, as another picture may have
      // another count by the time the gap is checked.
      summon_frames = golem.image_number();
      // The left knight comes first, so every second knight completes a pair, and its step is the
      // one noted.
      if (knights.size() % 2 == 0) pair_ends.push_back(steps);
    }
  }
  ASSERT_GE(knights.size(), 4U);
  for (std::size_t knight = 0; knight < 4; ++knight) {
    SCOPED_TRACE(knight);
    const bool left = knight % 2 == 0;
    EXPECT_EQ(knights[knight].x, left ? 24 : 318);
    EXPECT_EQ(knights[knight].y, 187);
    EXPECT_EQ(knights[knight].facing, left ? 1 : -1);
  }
  // From the right one to the end of the picture, the rest, then frame 3 of the next.
  ASSERT_GE(pair_ends.size(), 2U);
  // The rest is set at the picture's end, which counts as its first step.
  EXPECT_EQ(pair_ends[1] - pair_ends[0], 300 - 1 + 2 * summon_frames);

  wound_to(golem, 0.2);
  seen.clear();
  // Wisps that are already there are marked as seen, so only those called from now on are
  // collected.
  for (const Instance* old : world().all(type::objIceGolemWaterWisp)) seen.insert(old->id());
  std::vector<Made> wisps;
  ASSERT_TRUE(step_until(
      [&] {
        // The condition also does the collecting, once per step, so each wisp is recorded where it
        // appears and before it can fly off.
        for (const Made& wisp : newly_made(type::objIceGolemWaterWisp, seen)) wisps.push_back(wisp);
        return wisps.size() >= 4;
      },
      600));
  const double width = game().room().width;
  const std::vector<std::pair<double, double>> expected{
      {20, -48}, {90, -16}, {width - 20, -48}, {width - 90, -16}};
  std::vector<std::pair<double, double>> places;
  for (const Made& wisp : wisps) places.emplace_back(wisp.x, wisp.y);
  EXPECT_EQ(places, expected);
}

// A volley is a shard at each of four runs of its throw, and the next comes 300 steps after the last and
// eight more to the throwing frame. Between its rounds of passes it calls an eye from above the right
// corner, and 50 steps later one from above the left.
TEST_F(BossPhases, TheImpKeepsTheRhythmOfItsVolleysAndItsEyes) {
  Fight& imp = begin_fight(kImp);
  std::set<InstanceId> seen;
  // Shards and eyes share one set of seen ids, which works because an id stands for a single
  // instance.
  const auto made_now = [&](TypeId family) {
    std::vector<const Instance*> made;
    for (const Instance* one : world().all(family)) {
      if (seen.insert(one->id()).second) made.push_back(one);
    }
    return made;
  };
  std::vector<int> throws;
  // Five throws are one volley of four and the first of the next, which gives three gaps within a
  // volley and one between volleys.
  for (int steps = 0; steps < 1500 && throws.size() < 5; ++steps) {
    step();
    if (!made_now(type::objImpProjectile).empty()) throws.push_back(steps);
  }
  ASSERT_EQ(throws.size(), 5U);
  EXPECT_EQ(throws[2] - throws[1], throws[1] - throws[0]);
  EXPECT_EQ(throws[3] - throws[2], throws[1] - throws[0]);
  EXPECT_EQ(throws[4] - throws[3], 308);

  // The imp is wounded in two blows so that it passes through phase 2, and does not skip it, on
  // its way to phase 3.
  wound_to(imp, 0.5);
  wound_to(imp, 0.2);
  const double width = game().room().width;
  made_now(type::objOculothoraxExecutioner);  // those of earlier rounds
  struct Call {
    int step;
    double x, y;
  };
  std::vector<Call> eyes;
  for (int steps = 0; steps < 3000 && eyes.size() < 4; ++steps) {
    step();
    for (const Instance* eye : made_now(type::objOculothoraxExecutioner))
      eyes.push_back({steps, eye->x, eye->y});
  }
  ASSERT_EQ(eyes.size(), 4U);
  // The first may be the left one of a round already under way.
  const std::size_t first = eyes[0].x == 48 ? 1 : 0;
  // Eyes are checked in pairs, right one first. If the first eye seen is a left one, the pair is
  // eyes 1 and 2, and eye 3 is left out for want of a partner; otherwise the pairs are 0 with 1
  // and 2 with 3.
  for (std::size_t round = first; round + 1 < eyes.size(); round += 2) {
    SCOPED_TRACE(round);
    EXPECT_EQ(eyes[round].x, width - 48);
    EXPECT_EQ(eyes[round + 1].x, 48);
    EXPECT_EQ(eyes[round].y, -70);
    EXPECT_EQ(eyes[round + 1].y, -70);
    EXPECT_EQ(eyes[round + 1].step - eyes[round].step, 50);
  }
}

// The fire wisp shoots at the end of each run of its attack animation, two in a burst in phase 1, and
// starts its next burst 300 steps after the last shot.
TEST_F(BossPhases, TheFireWispRestsThreeHundredStepsBetweenBursts) {
  begin_fight(kFireWisp);
  std::set<InstanceId> seen;
  std::vector<int> shots;
  // Four shots make two bursts of phase 1.
  for (int steps = 0; steps < 1500 && shots.size() < 4; ++steps) {
    step();
    for (const Instance* one : world().all(type::objFireWispProjectile)) {
      if (seen.insert(one->id()).second) shots.push_back(steps);
    }
  }
  ASSERT_EQ(shots.size(), 4U);
  // The gap within a burst is the length of one attack animation. With a run of 40 steps, the
  // second burst would begin 299 + 40 = 339 steps after the last shot.
  const int run = shots[1] - shots[0];
  EXPECT_EQ(shots[3] - shots[2], run);
  // The rest is set at an animation's end and counts its first step in the step that sets it.
  EXPECT_EQ(shots[2] - shots[1], 300 - 1 + run);
}

// Eyes come from the left 60 steps after it appears and from the right 240 after, each side every 360.
// Its smash lays it open at frame 4, its blast lands 25 steps in, and it is shut again for its rest.
TEST_F(BossPhases, TheExecutionerCallsItsEyesAndOpensAtItsTimes) {
  Fight& executioner = meet_phantom(kSummons[8]);
  const double width = game().room().width;
  struct Call {
    int step;
    double x, y;
  };
  std::vector<Call> eyes;
  std::set<InstanceId> seen;
  // Counting starts at 1, so the number noted is the steps since the phantom appeared. It ends at
  // 620, after the second eye from the right at 600 and before the third from the left would be
  // due at 780.
  for (int steps = 1; steps <= 620; ++steps) {
    step();
    for (const Instance* eye : world().all(type::objOculothoraxExecutioner)) {
      if (seen.insert(eye->id()).second) eyes.push_back({steps, eye->x, eye->y});
    }
  }
  const std::vector<std::pair<int, double>> expected{
      {60, 20}, {240, width - 20}, {420, 20}, {600, width - 20}};
  ASSERT_EQ(eyes.size(), expected.size());
  for (std::size_t eye = 0; eye < eyes.size(); ++eye) {
    EXPECT_EQ(eyes[eye].step, expected[eye].first) << eye;
    EXPECT_EQ(eyes[eye].x, expected[eye].second) << eye;
    EXPECT_EQ(eyes[eye].y, -40) << eye;
  }

  world().destroy_all(type::objOculothoraxExecutioner);
  // Facing is 1 or -1, so this puts the hero 30 pixels behind the executioner, whichever way it
  // looks.
  the<objPlayer>().x = executioner.x - 30 * executioner.facing;
  ASSERT_TRUE(step_until([&] { return executioner.state == boss_state_attack; }, 400));
  std::set<InstanceId> blasts;
  // Blasts already in the world are set aside, so that only one made by this smash is timed.
  for (const Instance* blast : world().all(type::objRockGolemExplosion)) blasts.insert(blast->id());
  // Zero means that it has not happened yet, which is why the steps below are counted from 1. Only
  // the first opening and the first blast are kept.
  int opened = 0, blasted = 0;
  for (int steps = 1; steps <= 30; ++steps) {
    step();
    if (!opened && executioner.can_damage) opened = steps;
    for (const Instance* blast : world().all(type::objRockGolemExplosion)) {
      if (blasts.insert(blast->id()).second && !blasted) blasted = steps;
    }
  }
  // Frame 4 is reached after 8 steps, at half a frame a step.
  EXPECT_EQ(opened, 8);
  EXPECT_EQ(blasted, 25);
  ASSERT_TRUE(step_until([&] { return executioner.state == boss_state_rest; }, 400));
  EXPECT_FALSE(executioner.can_damage);
}

// In phase 3 it calls an earth wisp above each top corner, and calls again only after a smash.
TEST_F(BossPhases, TheRockGolemSummonsOnceBetweenSmashes) {
  Fight& golem = begin_fight(kRockGolem);
  wound_to(golem, 0.5);
  wound_to(golem, 0.2);
  ASSERT_EQ(golem.phase, 3);
  std::set<InstanceId> seen;
  for (const Instance* old : world().all(type::objRockGolemEarthWisp)) seen.insert(old->id());
  ASSERT_TRUE(step_until([&] { return golem.state == boss_state_summon; }, 2000));
  std::vector<std::pair<double, double>> wisps;
  std::vector<double> frames;  // of its summons, when each comes
  ASSERT_TRUE(step_until(
      [&] {
        // Each wisp is noted with the golem's frame in the same step, which shows the left one
        // coming at frame 4 and the right one at frame 8.
        for (const Instance* wisp : world().all(type::objRockGolemEarthWisp)) {
          if (seen.insert(wisp->id()).second) {
            wisps.emplace_back(wisp->x, wisp->y);
            frames.push_back(golem.image_index);
          }
        }
        return golem.state != boss_state_summon;
      },
      200));
  const double width = game().room().width;
  EXPECT_EQ(wisps, (std::vector<std::pair<double, double>>{{50, -16}, {width - 50, -16}}));
  EXPECT_EQ(frames, (std::vector<double>{4, 8}));

  // With its wisps gone, it smashes before it calls again.
  std::vector<State> attacks;
  State last = golem.state;
  for (int steps = 0; steps < 3000 && attacks.size() < 2; ++steps) {
    // The wisps are removed before every step, so their presence can't be what keeps the golem
    // from calling again. What remains is the rule that a smash must come between.
    world().destroy_all(type::objRockGolemEarthWisp);
    step();
    const bool attacking = golem.state == boss_state_attack || golem.state == boss_state_summon;
    // An attack is noted only in the step where the state changes, so one that lasts many steps
    // counts once.
    if (attacking && golem.state != last) attacks.push_back(golem.state);
    last = golem.state;
  }
  EXPECT_EQ(attacks, (std::vector<State>{boss_state_attack, boss_state_summon}));
}

// Each walk of phase 1 bears a body hit box for 200 steps.
TEST_F(BossPhases, TheIceGolemsBodyBoxLastsTwoHundredSteps) {
  Fight& golem = begin_fight(kIceGolem);
  // Finds a hit box by its parent, as other boxes in the world may belong to someone else, and
  // gives null when the golem bears none.
  const auto body_box = [&]() -> const objHitBox* {
    for (const objHitBox* box : world().all<objHitBox>()) {
      if (box->parent.get() == &golem) return box;
    }
    return nullptr;
  };
  ASSERT_TRUE(step_until([&] { return body_box() != nullptr; }, 600));
  EXPECT_EQ(body_box()->damage, 20);
  // Counting begins after the step in which the box was first seen, so the result may differ from
  // 200 by one.
  EXPECT_NEAR(steps_while([&] { return body_box() != nullptr; }, 400), 200, 1);
}

// Raising its knights, it steps a pixel out of spikes beside it.
TEST_F(BossPhases, TheIceGolemStepsAwayFromSpikesBesideIt) {
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    Fight& golem = begin_fight(kIceGolem);
    wound_to(golem, 0.5);
    ASSERT_TRUE(step_until([&] { return golem.state == boss_state_knights; }, 600));
    // The place is read before the spikes are put down, as the golem moves in the steps after.
    const double x = golem.x;
    place_touching(golem, type::objSpikes, side, 80, golem.y);
    step(3);
    // Spikes on the right (side 1) push it to x - 1, those on the left to x + 1. Three steps are
    // given, yet it moves one pixel only: once clear of them it stops.
    EXPECT_EQ(golem.x, x - side);
  }
}

TEST_F(BossPhases, TheNecromancersPhantomsComeAtTheirTimes) {
  // With 9 saved, the necromancer's opening counts as heard, so no conversation delays the first
  // phantom and the steps can be counted.
  run_script("save \"boss dialogues\" 9");
  enter_arena(kWorlds);
  ASSERT_TRUE(step_until([this] { return world().exists(type::objBossEffect); }, 100));
  // The effect has to appear and then go, since the 120 steps to the first phantom run from its
  // end. Waiting only for its absence would succeed before it had come.
  ASSERT_TRUE(step_until([this] { return !world().exists(type::objBossEffect); }, 300));
  EXPECT_NEAR(steps_until([this] { return world().exists(type::objElaniofFireGolem); }, 500), 120, 1);
  EXPECT_FALSE(talking());

  const int kills = the<objPlayer>().kills;
  // Far more than the health of any phantom in the table above, so one blow ends it on every
  // difficulty.
  the(type::objElaniofFireGolem).as<objEnemy>()->take_damage = 1e6;
  ASSERT_TRUE(step_until([this] { return !world().exists(type::objElaniofFireGolem); }, 10));
  EXPECT_NEAR(steps_until([this] { return world().exists(type::objElaniofFireWispBoss); }, 500), 300, 1);
  const Instance& wisp = the(type::objElaniofFireWispBoss);
  EXPECT_NEAR(wisp.x, 176, 0.5);
  EXPECT_NEAR(wisp.y, -20, 0.5);
  // A phantom's death, like that of a boss, adds nothing to the hero's kills.
  EXPECT_EQ(the<objPlayer>().kills, kills);
}

}  // namespace
}  // namespace corvaleth
