/*
 * Plays boss fights step by step and checks the rules they keep: health, attacks per phase, the
 * windows in which a boss can be hurt, movement, and what a death leaves behind. A test gets its
 * boss from enter_arena, begin_fight or meet_phantom, may bring it to a later phase with wound_to
 * or by writing its fields, then advances the world with step or step_until. Boss, hero and HUD
 * share one world, so a test can move the hero or spawn a blast between steps, and the after_step
 * hook does the same inside helpers that take many steps. Many expectations are exact numbers of
 * steps or instances, so a change of timing shows up here.
 */
#include "core/combat/explosions.h"
#include "core/flow/hud.h"
#include "core/helpers/space.h"
#include "core/hero/bow.h"
#include "foes/bosses/arena_test.h"

namespace corvaleth {
namespace {

// Numbering starts at 1 because these values are passed as the world number to enter_arena and
// begin_fight. The necromancer has no name here; his tests pass kWorlds.
enum WorldOf { kFireGolem = 1, kFireWisp, kRockGolem, kWindWisp, kMinotaur, kSlug, kIceGolem, kImp };

class BossRules : public ArenaTest {
 protected:
  // How many of that family appear in that many steps.
  int made_within(TypeId family, int steps) {
    std::set<InstanceId> seen;
    // Instances already alive are entered first, so that only newcomers add to the set.
    for (const Instance* old : world().all(family)) seen.insert(old->id());
    const std::size_t before = seen.size();
    for (int done = 0; done < steps; ++done) {
      step();
      // Looking after every step catches what is gone again before the last one, and an id stays
      // in the set after its instance has vanished. Whatever comes and goes within a single step
      // is not counted.
      for (const Instance* made : world().all(family)) seen.insert(made->id());
    }
    return static_cast<int>(seen.size() - before);
  }
};

TEST_F(BossRules, HealthFollowsTheDifficultyExceptThePhantomMinotaurs) {
  run_script("save difficulty 3");
  EXPECT_EQ(enter_arena(kRockGolem).hp, 6600);
  EXPECT_EQ(meet_phantom(kSummons[0]).hp, 4800);
  EXPECT_EQ(meet_phantom(kSummons[4]).hp, 5000);
}

// The duellist's fight is lost when the hero falls in the step that the boss does.
TEST_F(BossRules, AFightInWhichTheHeroFallsWithTheBossIsNotWon) {
  Fight& golem = enter_arena(kFireGolem);
  int quiet_steps = 0;
  after_step = [&] {
    const bool fighting = !talking() && !world().exists(type::objBossEffect);
    // Any talk or boss effect puts the count back to 0, so the blow below falls only after 30
    // unbroken steps of fighting.
    quiet_steps = fighting ? quiet_steps + 1 : 0;
    auto* hero = world().first<objPlayer>();
    if (quiet_steps != 30 || !hero) return;
    // Both blows are set between the same two steps and each equals the full remaining health, so
    // neither side can outlive the other by a step.
    golem.take_damage = golem.hp;
    hero->take_damage = hero->hp;
  };
  try {
    run_script("win-fight");
    // Reached only if the script returns normally; the fight counts as lost when run_script
    // throws.
    ADD_FAILURE() << "the fight was won";
  } catch (const std::exception& error) {
    EXPECT_NE(std::string(error.what()).find("the hero died"), std::string::npos) << error.what();
  }
  // Shows that the boss fell too, and not the hero alone.
  EXPECT_FALSE(world().exists(type::objFireGolem));
}

TEST_F(BossRules, AnOpeningOnceHeardIsSkippedAndTheFightStillBegins) {
  run_script("save \"boss dialogues\" 9");
  for (int number = 1; number <= kWorlds; ++number) {
    const Fight& boss = enter_arena(number);
    const SpriteId idle = boss.sprite_index;
    // The wait ends at whichever comes first, talk or a change from the idle picture. If it ends
    // without talk, the fight has begun by itself; if neither comes in 500 steps, the test stops
    // here.
    ASSERT_TRUE(step_until([&] { return talking() || boss.sprite_index != idle; }, 500)) << number;
    EXPECT_FALSE(talking()) << number;
  }
}

TEST_F(BossRules, EachPhaseBringsItsAttack) {
  struct Case {
    int world, phase;
    TypeId made;
    int steps, count;  // from the end of the conversation
  };
  const Case cases[] = {
      {kFireGolem, 2, type::objFireWispProjectile, 400, 4},
      {kFireGolem, 3, type::objFireWispProjectile, 400, 7},
      {kFireWisp, 1, type::objFireWispProjectile, 350, 2},
      {kFireWisp, 3, type::objFireWispProjectile, 350, 6},
      {kRockGolem, 3, type::objRockGolemEarthWisp, 300, 2},
      {kWindWisp, 1, type::objWindWispProjectile, 120, 12},
      {kWindWisp, 3, type::objWindWispSpawn, 300, 2},
      {kMinotaur, 2, type::objSlashEffect, 900, 6},
      {kMinotaur, 3, type::objFallingRock, 1000, 9},
      {kSlug, 3, type::objFireWispExplosion, 200, 3},
      {kIceGolem, 2, type::objIceGolemPhantomKnight, 300, 2},
      {kIceGolem, 3, type::objIceGolemWaterWisp, 100, 4},
      {kImp, 1, type::objImpProjectile, 300, 4},
  };
  for (const Case& test : cases) {
    Fight& boss = begin_fight(test.world);
    // Phase 3 is reached by way of phase 2: such a boss is wounded to half and then to a fifth. A
    // phase 1 row keeps its full health.
    if (test.phase >= 2) wound_to(boss, 0.5);
    if (test.phase == 3) wound_to(boss, 0.2);
    EXPECT_EQ(made_within(test.made, test.steps), test.count) << boss.type_name() << " " << test.phase;
  }
}

TEST_F(BossRules, TheArmouredAreOpenOnlyInTheirWindows) {
  // Counts the length of one whole window. A window already open is waited out first, or it would
  // be measured from its middle. The step that opens it is spent in step_until and not counted,
  // while the step that closes it is. A boss that stays closed lets the second wait run out and
  // gives 0, and one that never closes gives 1000.
  const auto open_steps = [this](const Fight& boss) {
    step_until([&] { return !boss.can_damage; }, 1000);
    step_until([&] { return boss.can_damage; }, 1000);
    int steps = 0;
    for (; boss.can_damage && steps < 1000; ++steps) step();
    return steps;
  };
  // The minotaur opens from the step after it halts, and the rock golem's rest after its last stuck picture
  // counts its first step at that picture's end.
  EXPECT_EQ(open_steps(begin_fight(kMinotaur)), 340 - 1);
  // The sum comes to 213 steps.
  EXPECT_EQ(open_steps(begin_fight(kRockGolem)), 14 + 4 * 30 + 80 - 1);
  EXPECT_NEAR(open_steps(meet_phantom(kSummons[8])), 24 + 2 * 60, 2);
  EXPECT_EQ(open_steps(begin_fight(kIceGolem)), 0);
}

// Between two rests the minotaur charges three times from end to end of its arena; from phase 2 on each
// charge follows two slash waves, and in phase 3 three falling rocks come before the waves. Counted from the
// step its rest ends to the step the next one opens it to blows.
TEST_F(BossRules, TheMinotaurChargesThriceBetweenRests) {
  struct Case {
    int phase, ends, waves, rocks;
  };
  // Three charges with two waves each give 6 waves, and with three rocks each give 9 rocks.
  const Case cases[] = {{1, 3, 0, 0}, {2, 3, 6, 0}, {3, 3, 6, 9}};
  constexpr double kRightEnd = 312, kLeftEnd = 40;  // a charge ends once past one of them
  for (const Case& test : cases) {
    Fight& minotaur = begin_fight(kMinotaur);
    if (test.phase >= 2) wound_to(minotaur, 0.5);
    if (test.phase == 3) wound_to(minotaur, 0.2);
    ASSERT_TRUE(step_until([&] { return minotaur.can_damage; }, 1000)) << test.phase;
    // Waiting for the rest to begin and then to end makes the count start at the very step the
    // rest ends, whatever the minotaur was doing before.
    ASSERT_TRUE(step_until([&] { return !minotaur.can_damage; }, 400)) << test.phase;

    const auto past_an_end = [&] { return minotaur.x < kLeftEnd || minotaur.x > kRightEnd; };
    // Ids are kept rather than a running total, since a wave or rock that lasts many steps is met
    // again in each of them.
    std::set<InstanceId> waves, rocks;
    const auto note = [&](TypeId family, std::set<InstanceId>& seen) {
      for (const Instance* made : world().all(family)) seen.insert(made->id());
    };
    int ends = 0;
    // If the minotaur is already past an end when the count starts, that end belongs to an earlier
    // charge and must not be counted.
    bool was_past = past_an_end();
    for (int steps = 0; !minotaur.can_damage && steps < 3000; ++steps) {
      step();
      note(type::objSlashEffect, waves);
      note(type::objFallingRock, rocks);
      // Only the step of crossing counts. Staying past the end for ten steps still adds 1, and the
      // minotaur has to come back between the two ends before another can be added.
      if (past_an_end() && !was_past) ++ends;
      was_past = past_an_end();
    }
    // The loop also stops at 3000 steps, so this tells a finished round from one that ran out of
    // time.
    EXPECT_TRUE(minotaur.can_damage) << "it rests again, in phase " << test.phase;
    EXPECT_EQ(ends, test.ends) << "phase " << test.phase;
    EXPECT_EQ(static_cast<int>(waves.size()), test.waves) << "phase " << test.phase;
    EXPECT_EQ(static_cast<int>(rocks.size()), test.rocks) << "phase " << test.phase;
  }
}

// The fire golem can be hurt at any time: walking, resting and shooting alike.
TEST_F(BossRules, TheFireGolemIsNeverArmoured) {
  Fight& golem = begin_fight(kFireGolem);
  std::set<State> states;
  for (int steps = 0; steps < 600; ++steps) {
    step();
    states.insert(golem.state);
    ASSERT_TRUE(golem.can_damage) << "state " << static_cast<int>(golem.state);
  }
  // Without at least two states seen, the check above would have proved nothing about the others.
  EXPECT_GE(states.size(), 2U);
}

TEST_F(BossRules, TheShockWaveSparesTheSlugButNotItsPhantom) {
  const auto is_hurt = [this](const Fight& slug) {
    // The blast is set on the slug's own position, so a miss cannot be taken for immunity.
    world().spawn<objSwordExplosion>(slug.x, slug.y);
    step(4);
    return slug.hp < slug.max_hp;
  };
  EXPECT_FALSE(is_hurt(begin_fight(kSlug)));
  EXPECT_TRUE(is_hurt(meet_phantom(kSummons[5])));
  EXPECT_EQ(count(type::objSlug), 1);
}

TEST_F(BossRules, TheRockGolemsSmashLandsOnAHeroRightUnderIt) {
  Fight& golem = begin_fight(kRockGolem);
  ASSERT_TRUE(step_until([&] { return golem.can_damage && golem.state == boss_state_rest; }, 1000));
  // The comma moves the hero under the golem each time the condition is tested, so he stands there
  // in whichever step the rest ends. The next wait no longer moves him.
  ASSERT_TRUE(step_until([&] { return the<objPlayer>().x = golem.x, !golem.can_damage; }, 100));
  EXPECT_TRUE(step_until([&] { return golem.can_damage; }, 20));
}

TEST_F(BossRules, ASlainMinionHandsTheBarBackToItsMaster) {
  const std::tuple<int, TypeId, const char*> cases[] = {{kRockGolem, type::objRockGolemEarthWisp, "Theran"},
                                                        {kWindWisp, type::objWindWispSpawn, "Eolo"},
                                                        {kIceGolem, type::objIceGolemWaterWisp, "Blizz"},
                                                        {kIceGolem, type::objIceGolemPhantomKnight, "Blizz"},
                                                        {kImp, type::objOculothoraxExecutioner, "Almater"},
                                                        {kSlug, type::objSlug, "Mulch"}};
  for (const auto& [number, kind, name] : cases) {
    SCOPED_TRACE(type_name(kind));
    Fight& boss = begin_fight(number);
    // Held by Ref because the minion dies below, and the wait for its end tests whether the Ref
    // has become empty.
    const Ref<objEnemy> minion = world().spawn(kind, 200, 170).as<objEnemy>();
    // Three quarters can be mistaken neither for a full bar nor for the empty one of the dead
    // minion.
    boss.hp = boss.max_hp * 0.75;
    step(2);
    minion->take_damage = 1000;
    ASSERT_TRUE(step_until([&] { return !minion; }, 60));

    const auto& hud = the<objHUD>();
    EXPECT_NE(hud.enemy_target.value_or("").find(name), std::string::npos);
    EXPECT_DOUBLE_EQ(hud.enemyhp_scale, 0.75);
    EXPECT_FALSE(hud.enemy_hp_dissapear);
  }
}

TEST_F(BossRules, AKillingBlowOpensNoConversation) {
  Fight& wisp = begin_fight(kWindWisp);
  wound_to(wisp, 0.5);
  // One blow takes it from half health to nothing, past the fifth at which other tests bring on
  // phase 3, so its death has to come before any talk that phase might open.
  wisp.take_damage = wisp.hp;
  step(2);
  EXPECT_EQ(count(type::objWindWispBoss), 0);
  EXPECT_FALSE(talking());
}

TEST_F(BossRules, ASecondVictoryLeavesTheHeroHisBow) {
  run_script("save \"bow unlocked\" 1\nsave ranged 5");
  Fight& golem = begin_fight(kFireGolem);
  golem.take_damage = golem.hp;
  step(2);
  EXPECT_EQ(count(type::objAdventurerBow), 1);
  EXPECT_EQ(the<objAdventurer>().bow()->damage, 30);
  EXPECT_LE(count(type::objChangeWeapon), 1);
}

TEST_F(BossRules, TheImpReturnsFromADiveThatMeetsNothing) {
  Fight& imp = begin_fight(kImp);
  wound_to(imp, 0.5);
  // With the blocks gone there is no floor to end the dive.
  world().destroy_all(type::objBlock);
  auto& hero = the<objPlayer>();
  const auto keep_hero_at = [&](double y) {
    hero.x = 176;
    hero.y = y;
    // Clearing vsp stops the hero from gathering falling speed while he is held in place.
    hero.vsp = 0;
  };
  // Y grows downward, so a hero at -400 draws the imp up out of the room; the next wait puts him
  // at 190 and expects it back below 0.
  ASSERT_TRUE(step_until([&] { return keep_hero_at(-400), imp.y < -100; }, 600));
  EXPECT_TRUE(step_until([&] { return keep_hero_at(190), imp.y > 0; }, 200));
}

// A dive that ends in the floor sends it to y 50 at the side away from where it ended.
TEST_F(BossRules, TheImpClimbsToFiftyAfterADiveIntoTheFloor) {
  Fight& imp = begin_fight(kImp);
  wound_to(imp, 0.5);
  auto& hero = the<objPlayer>();
  // A speed above 3 is taken as the dive, and the return to 0 as its end.
  ASSERT_TRUE(step_until([&] { return imp.speed() > 3; }, 600));
  const auto far_above = [&] {
    hero.x = 176;
    hero.y = -400;
    hero.vsp = 0;
  };
  // The hero is taken away once the dive has started, so that it ends in the floor and not on him.
  ASSERT_TRUE(step_until([&] { return far_above(), imp.speed() == 0; }, 300));
  const double width = game().room().width;
  // In a room 352 wide, a dive that ends at x 200 gives side 20 and one that ends at 100 gives
  // 332. The exact middle counts as left and gives 332 too.
  const double side = imp.x > width / 2 ? 20 : width - 20;
  EXPECT_TRUE(step_until([&] { return far_above(), imp.x == side && imp.y == 50; }, 600))
      << "at " << imp.x << ", " << imp.y;
}

// A dive that ends on the hero sends it to y 32 at the side away from where it ended, at 2 pixels a step.
TEST_F(BossRules, TheImpClimbsToThirtyTwoAfterADiveOntoTheHero) {
  Fight& imp = begin_fight(kImp);
  wound_to(imp, 0.5);
  auto& hero = the<objPlayer>();
  const Point stand{hero.x, hero.y};
  const auto keep_him = [&] {
    hero.x = stand.x;
    hero.y = stand.y;
    hero.hsp = hero.vsp = 0;
  };
  ASSERT_TRUE(step_until([&] { return keep_him(), imp.speed() > 3; }, 600));
  ASSERT_TRUE(step_until([&] { return keep_him(), imp.speed() == 0; }, 300));
  const double width = game().room().width;
  const double side = imp.x > width / 2 ? 20 : width - 20;
  Point last{imp.x, imp.y};
  double fastest = 0;
  EXPECT_TRUE(step_until(
      [&] {
        keep_him();
        // Keeps the longest move made in one step on either axis, which is why last has to be
        // renewed after the comparison and not before.
        fastest = std::max({fastest, std::abs(imp.x - last.x), std::abs(imp.y - last.y)});
        last = {imp.x, imp.y};
        return imp.x == side && imp.y == 32;
      },
      600))
      << "at " << imp.x << ", " << imp.y;
  EXPECT_NEAR(fastest, 0.5 + 1.5, 1e-6) << "on each axis";
}

TEST_F(BossRules, TheImpOutlivesAConversationSpentInTheFloor) {
  const Ref<Fight> imp = &begin_fight(kImp);
  wound_to(*imp, 0.5);
  // Health is written directly instead of through wound_to, so that the conversation it sets off
  // is still open when the imp is put into the floor.
  imp->hp = imp->max_hp / 5;
  ASSERT_TRUE(step_until([this] { return talking(); }, 5));
  imp->y = 210;
  step(300);
  EXPECT_TRUE(imp);
}

TEST_F(BossRules, TheImpWithNoHeroToWatchKeepsItsPoseThroughAConversation) {
  Fight& imp = begin_fight(kImp);
  ASSERT_TRUE(step_until([&] { return imp.sprite_index == imp.spr_attack; }, 200));
  the<objPlayer>().discard();
  world().spawn(type::obj_textbox, 0, 0);
  step(2);
  EXPECT_EQ(imp.sprite_index, imp.spr_attack);
}

TEST_F(BossRules, TheWindWispBlowsEvenIfKnockedBackOntoItsStop) {
  Fight& wisp = begin_fight(kWindWisp);
  ASSERT_TRUE(step_until([&] { return wisp.sprite_index == wisp.spr_attack; }, 100));
  wisp.x = 176;
  wisp.y = 140;
  // The same 12 that the phase 1 row of the attack table expects, although the wisp was moved in
  // the middle of its attack.
  EXPECT_EQ(made_within(type::objWindWispProjectile, 50), 12);
}

// Its slam reaches 70 pixels ahead: a hero whose side is 65 pixels off is hurt.
TEST_F(BossRules, ThePhantomSlugsSlamReachesSeventyPixels) {
  Fight& slug = meet_phantom(kSummons[5]);
  auto& hero = the<objPlayer>();
  ASSERT_TRUE(step_until([&] { return slug.state == boss_state_attack; }, 600));
  after_step = [&] {
    // Shifts the hero until his nearer side is 65 pixels ahead of slug.x. With the slug at 100
    // facing right and his left side at 90, he moves by 165 - 90 = 75. Facing left, his right side
    // is used.
    hero.x += slug.x + 65 * slug.facing - (slug.facing > 0 ? hero.bbox().left : hero.bbox().right);
    hero.vsp = 0;
  };
  // The hook runs only after a step, so it is called once by hand to have the hero in place before
  // the next one.
  after_step();
  hero.hp = kDeathless;
  EXPECT_TRUE(step_until([&] { return hero.hp < kDeathless; }, 60));
}

// Its touch hurts at most once in 60 steps.
TEST_F(BossRules, ThePhantomWindWispHurtsByTouchOnceAMinuteOfSteps) {
  Fight& wisp = meet_phantom(kSummons[3]);
  auto& hero = the<objPlayer>();
  int hurts = 0;
  after_step = [&] {
    // The loss is counted before health is filled up again, so each hurt is seen once.
    if (hero.hp < kDeathless) ++hurts;
    hero.hp = kDeathless;
    hero.x = wisp.x;
    hero.y = wisp.y;
    hero.vsp = 0;
  };
  after_step();
  // The call by hand above may count the hero's ordinary health as a hurt, so the count starts
  // afresh. From here 240 steps at one hurt in 60 give 4.
  hurts = 0;
  step(240);
  EXPECT_EQ(hurts, 4);
}

// A smasher that stands against a block steps a pixel clear of it.
TEST_F(BossRules, ASmasherStepsClearOfABlockBesideIt) {
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    Fight& executioner = meet_phantom(kSummons[8]);
    step();
    const double x = executioner.x;
    place_touching(executioner, type::objMainBlock, side, 60, executioner.y - 8);
    step(3);
    // With the block on the right, an x of 100 becomes 99; on the left it becomes 101. Three steps
    // pass, yet it moves by one pixel only.
    EXPECT_EQ(executioner.x, x - side);
  }
}

// The phantom slug turns to a hero behind it only when he is within 30 pixels of its height.
TEST_F(BossRules, ThePhantomSlugTurnsOnlyToAHeroNearItsHeight) {
  // 29 and 31 close in on the limit from both sides; exactly 30 is not tried.
  for (const auto& [above, turns] : {std::pair{20.0, true}, {29.0, true}, {31.0, false}, {45.0, false}}) {
    SCOPED_TRACE(above);
    Fight& slug = meet_phantom(kSummons[5]);
    auto& hero = the<objPlayer>();
    const int facing = slug.facing;
    // C++17 does not let a lambda capture a structured binding by name, hence the copy.
    after_step = [&, above = above] {
      hero.hp = kDeathless;
      // Behind is measured from the facing noted at the start, so the hero does not change sides
      // when the slug turns.
      hero.x = slug.x - 120 * facing;
      hero.y = slug.y - above;
      hero.vsp = 0;
    };
    after_step();
    step(30);
    EXPECT_EQ(slug.facing, turns ? -facing : facing);
    // The hook refers to locals of this round and must be gone before the next round meets its
    // phantom.
    after_step = nullptr;
  }
}

TEST_F(BossRules, AWoundSendsTheNecromancerAcrossAndShieldsHimOnArrival) {
  Fight& boss = begin_fight(kWorlds);
  const auto strike = [&] {
    world().spawn<objSwordExplosion>(boss.x, boss.y);
    step(4);
  };
  strike();
  EXPECT_EQ(boss.hp, boss.max_hp);

  // The same strike that has just left him at full health wounds him once phase is 10.
  boss.phase = 10;
  strike();
  const double wounded = boss.hp;
  EXPECT_LT(wounded, boss.max_hp);
  ASSERT_TRUE(step_until([&] { return boss.x == 44; }, 125));
  // He has only just arrived at x 44, and this strike must cost him nothing; after 100 more steps
  // the next one wounds him again and sends him to the other side, x 308.
  strike();
  EXPECT_EQ(boss.hp, wounded);
  step(100);
  strike();
  EXPECT_LT(boss.hp, wounded);
  EXPECT_TRUE(step_until([&] { return boss.x == 308; }, 125));
}

// As when a friend, who is further on, kills him.
TEST_F(BossRules, TheNecromancersEndTakesHisPhantomAlong) {
  Fight& boss = begin_fight(kWorlds);
  ASSERT_TRUE(step_until([this] { return world().exists(type::objElaniofFireGolem); }, 200));
  // He is removed outright, with no blow from the hero, so clearing the arena, hiding the bar and
  // saving the victory must all follow from his end alone.
  boss.destroy();
  step(2);
  EXPECT_EQ(count(type::objEnemy) + count(type::objSoulGhost) + count(type::objSoulGhostStatic), 0);
  EXPECT_TRUE(the<objHUD>().enemy_hp_dissapear);
  EXPECT_TRUE(Save(game()).get(save_key::world_completed(kWorlds)));
}

}  // namespace
}  // namespace corvaleth
