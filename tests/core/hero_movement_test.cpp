#include <numbers>

#include "core/globals.h"
#include "core/hero/bow.h"
#include "core/hero/sword.h"
#include "core/settings/key_bindings.h"
#include "playground.h"
#include "support/game_test.h"

namespace corvaleth {
namespace {

class HeroMovement : public Playground {
 protected:
  struct Leap {
    double height = 0, distance = 0;
  };

  // Jumps from a run. `in_air` is called before each step of the flight, with its number.
  Leap leap(const std::function<void(int)>& in_air) {
    build_hall(".@");
    hold(Key::right);
    step(20);
    hold(kJump);
    step();
    const double start = hero().x;
    Leap result;
    for (int flown = 0; flown < 200 && (flown == 0 || hero().y < kStanding); ++flown) {
      in_air(flown);
      step();
      result = {std::max(result.height, kStanding - hero().y), hero().x - start};
    }
    release(kJump);
    release(Key::right);
    return result;
  }

  bool enters(State state, int most_steps = 120) {
    return step_until([&] { return hero().state == state; }, most_steps);
  }

  // Runs off a ledge toward a rope over a pit and grabs it, still holding right and the rope's key.
  bool swing_over_a_pit() {
    build({".", ".........r", ".", ".", ".", ".", "..@", "#####.........########", ".", ".", ".", "."});
    hold(Key::right);
    step(12);
    tap(kJump, 12);
    hold(kRope);
    return enters(State::rope_swing, 2);
  }

  // A tower four cells high, whose top is at y 48.
  void hang_on_tower() {
    build({".", ".", ".", "....#", "....#", "....#", ".@..#", "########"});
    hold(Key::right);
    hold(kJump);
    ASSERT_TRUE(enters(State::ledge_hang));
    release(kJump);
  }
};

// The levels are built to these distances.
TEST_F(HeroMovement, ReachesAsFarAsTheLevelsNeed) {
  const Leap tapped = leap([&](int) { release(kJump); });
  EXPECT_NEAR(tapped.height, 26, 2);
  EXPECT_NEAR(tapped.distance, 70, 2);

  const Leap full = leap([](int) {});
  EXPECT_NEAR(full.height, 56, 1);
  EXPECT_NEAR(full.distance, 103, 3);

  const Leap twice = leap([&](int flown) {
    if (flown == 22) release(kJump);
    if (flown == 23) hold(kJump);
  });
  EXPECT_NEAR(twice.height, 80, 1);
  EXPECT_NEAR(twice.distance, 149, 2);
}

// The charge roots him after ten steps, so the jump has to come before that.
TEST_F(HeroMovement, ADashKeepsTheSpeedOfARisingJump) {
  unlock(save_key::dash_unlocked);
  build_hall(".@");
  hold(kSword);
  step(10);
  hold(kJump);
  step(10);
  release(kSword);
  ASSERT_TRUE(step_until([&] { return hero().vsp > 0; }, 100));
  EXPECT_NEAR(kStanding - hero().y, 112, 4);
}

// Speeds step by step from the keys, as the level designs count on them.
TEST_F(HeroMovement, RunsAndStopsAtHisOwnRates) {
  build_hall(".@");
  hold(Key::right);
  step();  // the keys act from the next step
  std::vector<double> paces;
  for (int count = 0; count < 9; ++count) {
    step();
    paces.push_back(hero().hsp);
  }
  const std::vector<double> run{0.3, 0.6, 0.9, 1.2, 1.5, 1.8, 2.1, 2.2, 2.2};
  for (std::size_t at = 0; at < run.size(); ++at) EXPECT_NEAR(paces[at], run[at], 1e-6) << at;

  release(Key::right);
  step();
  int stopping = 0;
  while (hero().hsp > 1e-9 && stopping < 30) {
    step();
    ++stopping;
    if (stopping == 1) {
      EXPECT_NEAR(hero().hsp, 2.0, 1e-6);
    }
  }
  EXPECT_EQ(stopping, 11);
}

// A jump, an air jump, and a third press that does nothing and is not heard.
TEST_F(HeroMovement, OnlyTheJumpsHeHasAreHeard) {
  std::vector<std::string> rows(30, ".");
  rows[28] = "..@";
  rows.back() = std::string(10, '#');
  build(rows);
  tap(kJump, 6);
  tap(kJump, 6);
  const double rising = hero().vsp;
  tap(kJump, 2);
  EXPECT_GT(hero().vsp, rising) << "no third lift";
  EXPECT_EQ(machine.mixer.count("sndJump"), 1);
  EXPECT_EQ(machine.mixer.count("sndAirJump"), 1);
}

// While a dialogue box is open he takes no keys, but still falls.
TEST_F(HeroMovement, AnOpenDialogueBoxStopsHisKeysButNotHisFall) {
  std::vector<std::string> rows(30, ".");
  rows[5] = "..@";
  rows.back() = std::string(10, '#');
  build(rows);
  world().spawn(type::obj_textbox, 0, 0);
  const double x = hero().x, y = hero().y;
  hold(Key::right);
  tap(kJump, 10);
  EXPECT_EQ(hero().x, x);
  EXPECT_GT(hero().y, y);
  EXPECT_EQ(machine.mixer.count("sndJump"), 0);
}

// In the air he steers by 0.15 a step and drifts on, slowed by 0.08.
TEST_F(HeroMovement, InTheAirHeSteersAndDriftsAtHisOwnRates) {
  std::vector<std::string> rows(40, ".");
  rows[2] = ".@";
  build(rows);
  hold(Key::right);
  step();
  std::vector<double> paces;
  for (int count = 0; count < 3; ++count) {
    step();
    paces.push_back(hero().hsp);
  }
  release(Key::right);
  step();
  for (int count = 0; count < 2; ++count) {
    step();
    paces.push_back(hero().hsp);
  }
  const std::vector<double> expected{0.15, 0.3, 0.45, 0.52, 0.44};
  ASSERT_EQ(paces.size(), expected.size());
  for (std::size_t at = 0; at < paces.size(); ++at) EXPECT_NEAR(paces[at], expected[at], 1e-9) << at;
}

// He is made facing the room's middle: left from beyond it, right up to it.
TEST_F(HeroMovement, HeStartsFacingTheMiddleOfTheRoom) {
  build_hall(".@");
  const double middle = hero().room().width / 2.0;
  EXPECT_EQ(world().spawn(type::objAdventurer, middle, hero().y).as<objAdventurer>()->facing, 1);
  EXPECT_EQ(world().spawn(type::objAdventurer, middle + 1, hero().y).as<objAdventurer>()->facing, -1);
}

TEST_F(HeroMovement, AJumpRisesByItsGravityAndAReleaseCutsIt) {
  build_hall(".@");
  hold(kJump);
  step();
  EXPECT_EQ(hero().vsp, 0);
  EXPECT_DOUBLE_EQ(hero().yscale, 1.5) << "he stretches as he presses";
  EXPECT_DOUBLE_EQ(hero().xscale, 0.5);
  EXPECT_EQ(machine.mixer.count("sndJump"), 1);
  step();
  EXPECT_DOUBLE_EQ(hero().vsp, -4.6);
  step();
  EXPECT_NEAR(hero().vsp, -4.4, 1e-9);
  release(kJump);
  step();
  EXPECT_NEAR(hero().vsp, -4.2 * 0.65, 1e-9);
  step();
  EXPECT_NEAR(hero().vsp, -4.2 * 0.65 + 0.2, 1e-9) << "cut once";

  // The stretch eases back by 0.06 a step: nine steps after the press he is himself again.
  build_hall(".@");
  tap(kJump);
  step(7);
  EXPECT_NEAR(hero().yscale, 1.02, 1e-9);
  step();
  EXPECT_EQ(hero().yscale, 1);
  EXPECT_EQ(hero().xscale, 1);
}

// A landing counts when a move ends exactly on the floor faster than a pixel a step; a fall stopped inside
// its move has already lost its speed.
TEST_F(HeroMovement, ALandingSquashesHimAndIsHeardFourTimes) {
  for (const auto& [speed, squashed] : {std::pair{1.0, false}, {1.05, true}}) {
    build({".", ".@", "###"});
    const int before = machine.mixer.count("sndLand");
    hero().y -= 1;
    hero().vsp = speed - 0.2;  // less the pull of the step
    step(2);
    ASSERT_TRUE(hero().ground);
    EXPECT_EQ(hero().yscale, squashed ? 0.5 : 1) << speed;
    EXPECT_EQ(hero().xscale, squashed ? 1.5 : 1) << speed;
    EXPECT_EQ(machine.mixer.count("sndLand") - before, squashed ? 4 : 0) << speed;
  }
  step();
  EXPECT_NEAR(hero().yscale, 0.56, 1e-9);
  EXPECT_NEAR(hero().xscale, 1.44, 1e-9);

  build({".", ".@", ".", ".", ".", ".", ".", "###"});
  const int before = machine.mixer.count("sndLand");
  ASSERT_TRUE(step_until([&] { return hero().ground; }, 100));
  step();
  EXPECT_EQ(hero().yscale, 1);
  EXPECT_EQ(machine.mixer.count("sndLand"), before);
}

TEST_F(HeroMovement, FallingTwentyPixelsPastTheRoomsBottomIsDeath) {
  for (const auto& [below, dies] : {std::pair{20, false}, {21, true}}) {
    build({".", ".@"});
    hero().y = hero().room().height + below;
    hero().vsp = 0;
    step();
    EXPECT_EQ(count(type::objAdventurer), dies ? 0 : 1) << below;
  }
}

// The press of delay 3 is heard on his fifth step in the air, the last that keeps the extra jump.
TEST_F(HeroMovement, WalkingOffAnEdgeLeavesAnExtraAirJumpForAMoment) {
  for (const auto& [delay, jumps] : {std::pair{2, 2}, {3, 2}, {4, 1}, {10, 1}}) {
    std::vector<std::string> rows{".", ".", ".", ".", ".@", "###........................."};
    rows.resize(30, ".");
    build(rows);
    hold(Key::right);
    ASSERT_TRUE(step_until([&] { return !hero().ground; }, 60));
    release(Key::right);
    step(delay);

    int made = 0;
    for (int press = 0; press < 4; ++press) {
      tap(kJump);
      made += hero().vsp < 0;
      step(12);
    }
    EXPECT_EQ(made, jumps) << "after " << delay;
  }
}

TEST_F(HeroMovement, RunsOverSlopesWithoutLeavingTheGround) {
  build({".", ".", "...../#\\", ".@../###\\...", "################"});
  hold(Key::right);
  double highest = hero().y;
  for (int steps = 0; steps < 70; ++steps) {
    step();
    ASSERT_TRUE(hero().on_ground()) << hero().x;
    highest = std::min(highest, hero().y);
  }
  EXPECT_EQ(highest, 31);
  EXPECT_EQ(hero().y, 63);
}

TEST_F(HeroMovement, JumpsUpThroughAPlatformAndDropsBackDown) {
  build({".", ".", ".", "===", ".", ".@", "###"});
  tap(kJump, 60);
  EXPECT_EQ(hero().y, 47);
  tap(Key::down, 15);
  step(60);
  EXPECT_EQ(hero().y, 95);
}

TEST_F(HeroMovement, DroppingThroughBesideAWallStepsOffIt) {
  constexpr int kGapLeft = 16, kGapRight = 47;  // between the walls
  struct Case {
    int wall_side, expected_step;
  };
  for (const auto& [wall_side, expected_step] : {Case{1, -1}, Case{-1, 1}}) {
    build({".", ".", "#@.#", "#==#", "#..#", "####"});
    objAdventurer& hero = this->hero();
    const Box box = hero.bbox();
    hero.x += wall_side > 0 ? kGapRight - box.right : kGapLeft - box.left;
    hero.facing = -wall_side;  // facing a wall, down would not drop him
    const double before = hero.x;
    hold(Key::down);
    step();
    release(Key::down);
    EXPECT_EQ(hero.x - before, expected_step) << "a wall on the side " << wall_side;
  }
}

TEST_F(HeroMovement, SlidesDownAWallAndClimbsItByJumps) {
  std::vector<std::string> rows(20, "...#");
  rows.insert(rows.end(), {".@.#", "####"});
  build(rows);
  const double floor = hero().y;
  hold(Key::right);
  tap(kJump, 45);
  EXPECT_EQ(hero().state, State::wall_slide);
  EXPECT_EQ(hero().vsp, 1);

  for (int kicks = 0; kicks < 3; ++kicks) {
    tap(kJump, 25);
    ASSERT_TRUE(enters(State::wall_slide));
  }
  EXPECT_LT(hero().y, floor - 150);
}

// Pressing away from a wall is counted in the air alone: a slide that touches down so keeps its count, and
// the next slide begun pressing away lets go that much sooner.
TEST_F(HeroMovement, ASlideThatTouchesDownPressingAwayKeepsItsCount) {
  const auto next_slide_lasts = [&](bool away_at_touchdown) {
    std::vector<std::string> rows(8, "...#");
    rows.insert(rows.end(), {".@.#", "####"});
    build(rows);
    const double floor = hero().y;
    hold(Key::right);
    step(20);
    tap(kJump, 10);
    EXPECT_TRUE(enters(State::wall_slide));
    // Eight steps above the floor; the first of them still counts the arrow toward the wall.
    EXPECT_TRUE(step_until([&] { return hero().vsp > 0 && hero().y >= floor - 8; }, 100));
    if (away_at_touchdown) {
      release(Key::right);
      hold(Key::left);
    }
    EXPECT_TRUE(step_until([&] { return hero().state == State::normal; }, 20));
    EXPECT_TRUE(hero().ground);

    // Back against the wall, he jumps along it and presses away from the slide's first step.
    release(Key::left);
    hold(Key::right);
    step(10);
    hold(kJump);
    step(2);
    release(Key::right);
    hold(Key::left);
    step();
    release(kJump);
    EXPECT_EQ(hero().state, State::wall_slide);
    int clinging = 0;
    while (hero().state == State::wall_slide && clinging < 60) {
      step();
      ++clinging;
    }
    release(Key::left);
    EXPECT_FALSE(hero().ground);
    return clinging;
  };
  EXPECT_EQ(next_slide_lasts(false), 13);
  EXPECT_EQ(next_slide_lasts(true), 13 - 7);
}

// Falling beside a wall and pressing toward it, he takes its top when his hands, 4 pixels below the top of
// his box, come less than 3 pixels from the wall's top; not beside a one-way platform that he stands in.
TEST_F(HeroMovement, AHandWithinThreePixelsOfTheTopTakesTheLedge) {
  const struct {
    double hands_below_top;
    bool platform, grabs;
  } cases[] = {{-3, false, false}, {-2, false, true}, {0, false, true},
               {2, false, true},   {3, false, false}, {0, true, false}};
  for (const auto& each : cases) {
    build({".", ".", ".", each.platform ? "...=#" : "....#", "....#", "....#", ".@..#", "########"});
    objAdventurer& hero = this->hero();
    const Box box = hero.bbox();
    hero.x += 4 * kCellSize - 1 - box.right;  // against the wall
    hero.y += 3 * kCellSize + each.hands_below_top - (box.top + 4);
    hero.hsp = 0;
    hero.vsp = 1;
    hero.move_x = 1;
    step();
    EXPECT_EQ(hero.state == State::ledge_hang, each.grabs)
        << each.hands_below_top << (each.platform ? " in a platform" : "");
  }
}

TEST_F(HeroMovement, GrabsTheLedgeOfATiledWallAndJumpsOntoIt) {
  hang_on_tower();
  step(30);
  EXPECT_EQ(hero().y, 48 + 18);

  hold(kJump);
  ASSERT_TRUE(step_until([&] { return hero().x > 64; }, 60));
  EXPECT_LT(hero().y, 48);
}

// Neither weapon may be used in the hang, so a charge or a draw begun before it ends as he grabs the ledge,
// though the key stays down.
TEST_F(HeroMovement, ALedgeGrabbedWithAWeaponHeldCanBeLeft) {
  unlock(save_key::dash_unlocked);
  unlock(save_key::bow_unlocked);
  for (const auto& [key, steps] : {std::pair{kSword, 40}, std::pair{kBow, 10}}) {
    build({".", ".", ".", "....#", "....#", "....#", ".@..#", "########"});
    hold(key);
    step(steps);
    ASSERT_FALSE(hero().can_move);

    // A rooted hero cannot steer, so he is put where his last step of steering would have left him.
    hero().x = 58;
    hero().y = 63;
    hero().vsp = hero().hsp = 1;
    hero().move_x = 1;
    ASSERT_TRUE(enters(State::ledge_hang, 1));
    step(5);
    EXPECT_EQ(hero().dash_charge, 0);
    EXPECT_EQ(hero().bow_special_charge, 0);
    EXPECT_TRUE(hero().can_move);
    EXPECT_FALSE(hero().sword()->busy || hero().bow()->busy);
    release(key);
    step();
    tap(kJump);
    EXPECT_LT(hero().vsp, 0) << (key == kBow ? "bow" : "sword");
  }
}

// Each jump ends a way of clinging with its own lift, and leaves the air jump to him or not.
TEST_F(HeroMovement, EachJumpOffAHoldHasItsOwnLift) {
  const auto jump = [&] {
    hold(kJump);
    step(2);
    release(kJump);
  };
  std::vector<std::string> wall(20, "...#");
  wall.insert(wall.end(), {".@.#", "####"});
  for (const auto& [toward, away] : {std::pair{true, 2.07}, std::pair{false, 2.2}}) {
    build(wall);
    hold(Key::right);
    tap(kJump, 45);
    ASSERT_EQ(hero().state, State::wall_slide);
    if (!toward) release(Key::right);
    jump();
    release(Key::right);
    EXPECT_DOUBLE_EQ(hero().vsp, -4.6);
    EXPECT_DOUBLE_EQ(hero().hsp, -away);
    EXPECT_EQ(hero().jumps, 1);
  }

  build({".", ".", "..T", "..H", "..H", "..H", "..H", "..H", ".@H.", "#####"});
  tap(Key::right, 6);
  tap(Key::up, 20);
  ASSERT_EQ(hero().state, State::ladder);
  jump();
  EXPECT_DOUBLE_EQ(hero().vsp, -3);
  EXPECT_EQ(hero().jumps, 1);

  hang_on_tower();
  step(10);
  jump();
  EXPECT_DOUBLE_EQ(hero().vsp, -5.1);
  EXPECT_EQ(hero().jumps, 2) << "no air jump after it";
}

// On a ladder he is drawn to its middle by half a pixel a step; held sideways he lets go on the tenth step.
TEST_F(HeroMovement, ALadderCentresHimAndLetsGoAfterTenStepsSideways) {
  build({".", ".", "..T", "..H", "..H", "..H", "..H", "..H", ".@H.", "#####"});
  tap(Key::right, 6);
  tap(Key::up, 20);
  ASSERT_EQ(hero().state, State::ladder);
  const double middle = hero().x;
  hero().x = middle - 3;
  step();
  EXPECT_EQ(hero().x, middle - 2.5);
  step(5);
  EXPECT_EQ(hero().x, middle);

  hero().hsp = 2.5;
  step();
  EXPECT_DOUBLE_EQ(hero().hsp, 1.5) << "a ladder brakes by a pixel a step";

  hold(Key::left);
  step();  // the key is read after this step's climb
  EXPECT_EQ(steps_in(State::ladder), 10);
}

// Hanging from a ledge, he lets go on the eleventh step of pressing away.
TEST_F(HeroMovement, ALedgeIsLetGoOnTheEleventhStepPressingAway) {
  hang_on_tower();
  release(Key::right);
  step(5);
  ASSERT_EQ(hero().state, State::ledge_hang);
  hold(Key::left);
  step();  // read after this step's hang
  EXPECT_EQ(steps_in(State::ledge_hang), 11);
}

// A footstep every fifteen steps of running.
TEST_F(HeroMovement, RunningIsHeardEveryFifteenSteps) {
  build({".", ".@", std::string(80, '#')});
  hold(Key::right);
  const std::vector<int> heard = steps_heard("sndFootstep", 100);
  ASSERT_GT(heard.size(), 4u);
  for (std::size_t at = 1; at < heard.size(); ++at) EXPECT_EQ(heard[at] - heard[at - 1], 15);
}

TEST_F(HeroMovement, ClimbsALadderStandsOnItsTopAndClimbsDown) {
  build({".", ".", "..T", "..H", "..H", ".@H.", "#####"});
  tap(Key::right, 6);
  tap(Key::up, 100);
  EXPECT_EQ(hero().y, 31);
  EXPECT_EQ(hero().x, 40);
  EXPECT_TRUE(hero().ground);

  tap(Key::down, 100);
  EXPECT_EQ(hero().y, 95);
  EXPECT_EQ(hero().state, State::normal);
}

TEST_F(HeroMovement, SwingsOverAPitOnARope) {
  ASSERT_TRUE(swing_over_a_pit());
  ASSERT_TRUE(step_until([&] { return hero().x > 205; }, 120));
  release(kRope);
  ASSERT_TRUE(step_until([&] { return hero().ground; }, 120));
  EXPECT_GT(hero().x, 220);
}

// The swing is a pendulum in degrees: a pull of 0.1 × cos of the angle back toward straight below, 0.02 more
// or less with an arrow held, at most 3 a step and losing 0.7 % of its speed each step. His push as he grabs
// is 0.15 × his speed, at most 2.
TEST_F(HeroMovement, ARopeSwingsAsAPendulum) {
  // How he leans, and how fast he falls as he grabs: falling at 14 he pushes off at the most, 2.
  struct Grab {
    int lean;
    double falling, anchor_below;
  };
  for (const auto& [lean, falling, anchor_below] :
       {Grab{0, 0, -40}, {1, 0, -40}, {-1, 0, -40}, {1, 14, 10}}) {
    std::vector<std::string> rows(40, ".");
    rows[12] = "...@";
    build(rows);
    hero().vsp = falling;
    hero().cy = 0;
    world().spawn(type::objRope, hero().x + 60, hero().y + anchor_below);
    const Instance& anchor = the<Instance>(type::objRope);
    hold(kRope);
    if (lean != 0) hold(lean > 0 ? Key::right : Key::left);
    step();
    ASSERT_EQ(hero().state, State::rope_swing);

    // He holds on where this step's fall has brought him.
    const double length = std::hypot(hero().x - anchor.x, hero().y - anchor.y);
    double angle = point_direction(anchor.x, anchor.y, hero().x, hero().y);
    double speed = std::min(2.0, 0.15 * (falling + 0.2));
    double fastest = 0;
    std::vector<std::pair<double, double>> expected, seen;
    for (int steps = 0; steps < 150; ++steps) {
      speed = std::clamp(speed - 0.1 * std::cos(angle * std::numbers::pi / 180) + 0.02 * lean, -3.0, 3.0);
      fastest = std::max(fastest, std::abs(speed));
      angle += speed;
      speed *= 0.993;
      expected.emplace_back(anchor.x + round_int(length * std::cos(angle * std::numbers::pi / 180)),
                            anchor.y + round_int(-length * std::sin(angle * std::numbers::pi / 180)));
      step();
      seen.emplace_back(hero().x, hero().y);
    }
    ASSERT_EQ(hero().state, State::rope_swing);
    EXPECT_EQ(seen, expected) << "leaning " << lean << ", falling at " << falling;
    if (falling > 0) {
      EXPECT_EQ(fastest, 3) << "the swing reaches its limit";
    }
    release(kRope);
    release(Key::right);
    release(Key::left);
  }
}

// Letting go of the rope leaves him with one air jump and no second.
TEST_F(HeroMovement, LettingGoOfARopeLeavesOneAirJump) {
  ASSERT_TRUE(swing_over_a_pit());
  step(20);
  release(Key::right);
  release(kRope);
  step();
  ASSERT_NE(hero().state, State::rope_swing);
  const int before = machine.mixer.count("sndAirJump");
  for (int press = 0; press < 3; ++press) {
    tap(kJump);
    step(4);
  }
  EXPECT_EQ(machine.mixer.count("sndAirJump") - before, 1);
}

// A rope is in reach less than 150 pixels away, ahead of him or behind within 70 across.
TEST_F(HeroMovement, ARopeIsInReachWithinAHundredAndFiftyPixels) {
  const struct {
    double across, up;
    bool grabbed;
  } ropes[] = {{149, 0, true}, {150, 0, false}, {0, -140, true}, {-69, -60, true}, {-70, -60, false}};
  for (const auto& rope : ropes) {
    build_hall(".......@");
    const int before = machine.mixer.count("sndGrab");
    world().spawn(type::objRope, hero().x + rope.across, hero().y + rope.up);
    tap(kRope);
    EXPECT_EQ(machine.mixer.count("sndGrab") - before, rope.grabbed ? 1 : 0)
        << rope.across << ", " << rope.up;
  }
}

// The anchor may lie less than 50 pixels below his feet.
TEST_F(HeroMovement, ARopeBelowHimIsInReachForFiftyPixels) {
  const struct {
    double across, down;
    bool grabbed;
  } ropes[] = {{20, 49, true}, {20, 50, false}};
  for (const auto& rope : ropes) {
    build({".", ".", ".", ".", ".@", "##", ".", ".", ".", ".", ".", "."});
    // On the very brink, so that nothing of the ledge lies between him and a rope below it.
    hero().x += 2 * kCellSize + 3 - hero().x;
    step();
    ASSERT_TRUE(hero().ground);
    const int before = machine.mixer.count("sndGrab");
    world().spawn(type::objRope, hero().x + rope.across, hero().y + rope.down);
    tap(kRope);
    EXPECT_EQ(machine.mixer.count("sndGrab") - before, rope.grabbed ? 1 : 0)
        << rope.across << ", " << rope.down;
  }
}

TEST_F(HeroMovement, ARopeBehindABlockOrTooFarAwayCannotBeGrabbed) {
  for (const auto& [top, middle] : {std::pair{"...r", "######"}, std::pair{"............r", "."}}) {
    build({top, middle, ".", ".", "..@", "##############"});
    tap(kRope);
    EXPECT_EQ(machine.mixer.count("sndGrab"), 0) << top;
  }
}

TEST_F(HeroMovement, OnAPhoneTheAttackButtonGrabsARopeInTheAirAlone) {
  global(game).mobile = true;
  build({".", "....r", ".", ".", ".", ".", "..@", "##########"});
  tap(kSword, 15);
  EXPECT_EQ(count(type::objHitBox), 1);
  step(20);

  tap(kJump, 12);
  hold(kSword);
  ASSERT_TRUE(enters(State::rope_swing, 2));
  release(kSword);
  EXPECT_TRUE(enters(State::normal, 1));
}

TEST_F(HeroMovement, IceLengthensAStopAndMudHalvesThePace) {
  const auto run_and_stop = [&](char ground) {
    build({".", ".@", std::string(40, ground)});
    tap(Key::right, 60);
    const double pace = hero().hsp;
    const double let_go_at = hero().x;
    step(80);
    return std::pair{pace, hero().x - let_go_at};
  };
  const auto [pace, skid] = run_and_stop('#');
  EXPECT_GT(run_and_stop('I').second, 4 * skid);
  EXPECT_NEAR(run_and_stop('M').first, pace / 2, 0.01);
}

// A landing at the fastest fall, 14 a step, costs a third of his health on the hard difficulties and nothing
// on the easy ones; one at 8 or less costs nothing anywhere.
TEST_F(HeroMovement, AFallCostsByTheDifficulty) {
  const struct {
    int difficulty, rows;
    double cost;
  } falls[] = {{3, 40, 33}, {2, 40, 43}, {1, 40, 0}, {0, 40, 0}, {3, 9, 0}};
  for (const auto& fall : falls) {
    global(game).difficulty = fall.difficulty;
    std::vector<std::string> rows(fall.rows, ".");
    rows.front() = ".@";
    rows.back() = "###";
    build(rows);
    const double health = hero().hp;
    ASSERT_TRUE(step_until([&] { return hero().collide_y; }, 200));
    step(3);
    EXPECT_EQ(health - hero().hp, fall.cost)
        << "difficulty " << fall.difficulty << ", " << fall.rows << " rows";
  }
}

TEST_F(HeroMovement, AHardLandingCostsOnceEvenIfHeIsFrozenAfterIt) {
  global(game).difficulty = 3;
  std::vector<std::string> rows(40, ".");
  rows.front() = ".@";
  rows.back() = "###";
  build(rows);
  ASSERT_TRUE(step_until([&] { return hero().collide_y; }, 200));
  for (int frozen = 0; frozen < 10; ++frozen) {
    hero().state = State::frozen;
    step();
  }
  EXPECT_EQ(hero().hp, 100 - 33);
}

class HeroInGame : public GameTest {
 protected:
  void enter_yard() {
    enter_text("include legend.inc\ngrid\n.\n.\n.\n.1....\n##########......\nend\nput objLevel 24 8");
    step(2);
  }
};

TEST_F(HeroInGame, APadTakesOverFromTheKeyboard) {
  enter_yard();
  machine().window.connect_pad(1);
  step(2);
  const auto& hero = the<objAdventurer>();

  hold(Key::right);
  machine().window.pad_axis(1, PadAxis::left_x, 0.2);
  step(10);
  EXPECT_EQ(hero.x, hero.xstart);

  machine().window.pad_axis(1, PadAxis::left_x, 0.9);
  step(10);
  EXPECT_GT(hero.x, hero.xstart);
  tap(PadButton::face1, 1);
  EXPECT_LT(hero.vsp, 0);
  tap(PadButton::face3, 1);
  EXPECT_TRUE(step_until([&] { return count(type::objHitBox) == 1; }, 15));
}

TEST_F(HeroInGame, ObeysTheKeysThatThePlayerChose) {
  save_key_binding(game(), &KeyBindings::jump, Key{'W'});
  enter_yard();
  tap(Key::space);
  EXPECT_EQ(the<objAdventurer>().vsp, 0);
  tap(Key{'W'});
  EXPECT_LT(the<objAdventurer>().vsp, 0);
}

TEST_F(HeroInGame, DiesInAPitAndKeepsHisGold) {
  enter_yard();
  the<objAdventurer>().gold = 350;
  hold(Key::right);
  ASSERT_TRUE(step_until([&] { return count(type::objPlayer) == 0; }, 200));
  EXPECT_EQ(count(type::objWeapon), 0);
  EXPECT_EQ(count(type::objGameOver_new), 1);
  EXPECT_EQ(Save(game()).get(save_key::gold), 350);
}

}  // namespace

}  // namespace corvaleth
