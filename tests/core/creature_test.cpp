// The creature step with its own numbers, on a plain creature that nothing but the test steers.

#include "core/globals.h"
#include "playground.h"

namespace corvaleth {
namespace {

// The tests steer the foe by writing its move fields, step the game and read its speeds back. Each
// fetches the foe again after it builds a room.
class Creature : public Playground {
 protected:
  // A plain creature standing in a hall, or high above its floor.
  objEntity& standing() {
    build_hall(".f");
    return foe();
  }
  objEntity& aloft() {
    // The drop must outlast the longest fall measured here: 56 steps to reach a speed of 14, about
    // 399 pixels, then seven more steps at 14, about 497 in all.
    std::vector<std::string> rows(40, ".");
    rows[1] = ".f";
    rows.back() = std::string(10, '#');
    build(rows);
    return foe();
  }

  // Its horizontal speed after each of `steps` steps.
  std::vector<double> paces(objEntity& creature, int steps) {
    std::vector<double> seen;
    for (int count = 0; count < steps; ++count) {
      step();
      seen.push_back(creature.hsp);
    }
    return seen;
  }
  // Its vertical speed after each of `steps` steps.
  std::vector<double> falls(objEntity& creature, int steps) {
    std::vector<double> seen;
    for (int count = 0; count < steps; ++count) {
      step();
      seen.push_back(creature.vsp);
    }
    return seen;
  }
};

// Speeds step by step, to a millionth.
testing::AssertionResult Near(const std::vector<double>& seen, const std::vector<double>& expected) {
  bool same = seen.size() == expected.size();
  // The sizes are compared first, so that neither list is read past its end. The margin is there
  // because repeated sums of 0.4 are not exact in binary.
  for (std::size_t at = 0; same && at < seen.size(); ++at) same = std::abs(seen[at] - expected[at]) < 1e-6;
  if (same) return testing::AssertionSuccess();
  testing::AssertionResult failure = testing::AssertionFailure() << "saw";
  for (const double speed : seen) failure << " " << speed;
  return failure;
}

TEST_F(Creature, WalksByFourTenthsAStepToThreeAndStopsAsFast) {
  objEntity& creature = standing();
  creature.move_x = 1;
  EXPECT_TRUE(Near(paces(creature, 9), std::vector{0.4, 0.8, 1.2, 1.6, 2.0, 2.4, 2.8, 3.0, 3.0}));
  creature.move_x = 0;
  EXPECT_TRUE(Near(paces(creature, 3), std::vector{2.6, 2.2, 1.8}));

  // Faster than its pace it brakes by its friction, not its acceleration.
  creature.hsp = -5;
  creature.move_x = -1;
  EXPECT_TRUE(Near(paces(creature, 2), std::vector{-4.6, -4.2}));
}

TEST_F(Creature, InTheAirItSteersByAFifthAndDriftsOnBarelySlowed) {
  objEntity& creature = aloft();
  creature.move_x = 1;
  // This is half the 0.4 of the ground. With no direction pressed, the air then takes 0.04 a step,
  // a tenth of the ground's friction.
  EXPECT_TRUE(Near(paces(creature, 3), std::vector{0.2, 0.4, 0.6}));
  creature.move_x = 0;
  EXPECT_TRUE(Near(paces(creature, 2), std::vector{0.56, 0.52}));
}

TEST_F(Creature, FallsAQuarterFasterEachStepUpToFourteen) {
  objEntity& creature = aloft();
  creature.vsp = 0;
  EXPECT_TRUE(Near(falls(creature, 3), std::vector{0.25, 0.5, 0.75}));
  // At 0.25 a step, 14 takes 56 steps, so 63 in all show that the speed stays at its limit.
  step(60);
  ASSERT_FALSE(creature.ground);
  EXPECT_EQ(creature.vsp, 14);
}

TEST_F(Creature, JumpsByFiveAndHasNoAirJumpUnlessItsLimitGivesOne) {
  objEntity& creature = standing();
  creature.move_jump = 1;
  step();
  // The pull does not show in the step of the jump itself; the three steps after it bring -5 to
  // -4.25.
  EXPECT_EQ(creature.vsp, -5);
  step(3);
  EXPECT_DOUBLE_EQ(creature.vsp, -4.25);

  creature.move_jump = 1;
  step();
  EXPECT_DOUBLE_EQ(creature.vsp, -4) << "one jump is all that it has";

  // With one jump of two used, one is left. It sets the speed to -3 rather than adding to the -4,
  // and the press after it changes nothing beyond the pull of 0.25.
  creature.jumps_max = 2;
  creature.jumps = 1;
  creature.move_jump = 1;
  step();
  EXPECT_EQ(creature.vsp, -3) << "the air jump";
  creature.move_jump = 1;
  step();
  EXPECT_DOUBLE_EQ(creature.vsp, -2.75) << "and no more";
}

// Each factor holds for the one step in which it was set.
TEST_F(Creature, AFactorActsForOneStep) {
  struct Case {
    const char* name;
    double objEntity::*factor;
    double value;
    std::function<void(objEntity&)> set_up;
    double objObject::*speed;
    double with_factor, after;
  };
  const auto walking = [](objEntity& creature) {
    creature.hsp = 3;
    creature.move_x = 1;
  };
  const auto still = [](objEntity&) {};
  const auto coasting = [](objEntity& creature) {
    creature.hsp = 3;
    creature.move_x = 0;
  };
  // Pace: half of 3 is 1.5, so 3 brakes to 2.6, then regains 0.4. Acceleration: 0.2, then 0.4
  // more. Friction: 3 loses 0.8, then 0.4. Jump: half of 5 gives -2.5, then the pull takes 0.25.
  const Case cases[] = {
      {"pace", &objEntity::move_factor, 0.5, walking, &objObject::hsp, 2.6, 3.0},
      {"acceleration", &objEntity::acc_factor, 0.5, [](objEntity& creature) { creature.move_x = 1; },
       &objObject::hsp, 0.2, 0.6},
      {"friction", &objEntity::frict_factor, 2, coasting, &objObject::hsp, 2.2, 1.8},
      {"jump", &objEntity::jump_factor, 0.5, [](objEntity& creature) { creature.move_jump = 1; },
       &objObject::vsp, -2.5, -2.25},
  };
  for (const Case& each : cases) {
    objEntity& creature = standing();
    each.set_up(creature);
    creature.*each.factor = each.value;
    step();
    EXPECT_NEAR(creature.*each.speed, each.with_factor, 1e-6) << each.name;
    step();
    EXPECT_NEAR(creature.*each.speed, each.after, 1e-6) << each.name;
  }

  // Gravity needs a falling creature, so it is tried apart from the table: 0.25 doubled gives 0.5,
  // and the next step adds the plain 0.25.
  objEntity& creature = aloft();
  still(creature);
  creature.vsp = 0;
  creature.grav_factor = 2;
  step();
  EXPECT_DOUBLE_EQ(creature.vsp, 0.5);
  step();
  EXPECT_DOUBLE_EQ(creature.vsp, 0.75);
}

// An impact above five pixels a step costs at least 1, and ten costs the whole 5; it is paid a step later.
TEST_F(Creature, PaysForAnImpactByItsSpeed) {
  struct Case {
    double speed;
    bool sideways;
    int cost;
  };
  // The costs follow half the speed, rounded: 5.05 gives 2.525 and so 3, and 14 gives 7. At
  // exactly 5 nothing is due, though half of it would be 2.5.
  for (const auto& [speed, sideways, cost] : {Case{5, false, 0},
                                              {5.05, false, 3},
                                              {6, false, 3},
                                              {8, false, 4},
                                              {12, false, 6},
                                              {14, false, 7},
                                              {8, true, 4},
                                              {5, true, 0}}) {
    // The gap of 4 pixels is less than the slowest speed tried, 5, so each case strikes in the
    // first step, at a known speed.
    if (sideways) {
      build_hall(".f.#");
      foe().x += 3 * kCellSize - 4 - foe().bbox().right;  // 4 px short of the wall
      foe().hsp = speed + 0.4;                            // less the friction of the step
    } else {
      build_hall(".f");
      foe().y -= 4;
      foe().vsp = speed - 0.25;  // less the pull of the step
    }
    objEntity& creature = foe();
    step();
    ASSERT_TRUE(sideways ? creature.collide_x : creature.collide_y) << speed;
    ASSERT_NEAR(sideways ? creature.previous_hsp : creature.previous_vsp, speed, 1e-9);
    EXPECT_EQ(creature.hp, kFoeHealth) << "paid in the next step";
    step();
    EXPECT_EQ(kFoeHealth - creature.hp, cost) << speed << (sideways ? " sideways" : " down");
    step(3);
    EXPECT_EQ(kFoeHealth - creature.hp, cost) << "once";
  }
}

TEST_F(Creature, SlidesDownAWallAtTwoAndLetsGoOnTheThirteenthStepPressingAway) {
  std::vector<std::string> rows(30, ".f#");
  rows.back() = std::string(5, '#');
  build(rows);
  objEntity& creature = foe();
  creature.wall_jump = true;
  creature.move_x = 1;
  ASSERT_TRUE(step_until([&] { return creature.state == State::wall_slide; }, 30));
  // Letting go of the direction does not end the slide. It gains 0.12 a step, so it reaches 2 on
  // the 17th, within the 23 steps taken.
  creature.move_x = 0;
  creature.vsp = 0;
  EXPECT_TRUE(Near(falls(creature, 3), std::vector{0.12, 0.24, 0.36}));
  step(20);
  EXPECT_EQ(creature.vsp, 2);
  EXPECT_EQ(creature.facing, -1);

  creature.move_x = -1;
  int pressed = 0;
  // The step that ends the slide is counted too, so 13 means that twelve steps of pressing away
  // still hold. The limit of 30 ends the loop if it never lets go.
  while (creature.state == State::wall_slide && pressed < 30) {
    step();
    ++pressed;
  }
  EXPECT_EQ(pressed, 13);
}

TEST_F(Creature, AWallJumpKicksByItsPaceOrByNearlyHalfItsJump) {
  // The wall is on the right, so the push is negative. With no direction pressed it equals the
  // pace, 3; pressing into the wall gives 0.45 of the jump's 5, which is 2.25. The rise is 5
  // either way.
  for (const auto& [toward, push] : {std::pair{0.0, -3.0}, {1.0, -2.25}}) {
    std::vector<std::string> rows(30, ".f#");
    rows.back() = std::string(5, '#');
    build(rows);
    objEntity& creature = foe();
    creature.wall_jump = true;
    creature.move_x = 1;
    ASSERT_TRUE(step_until([&] { return creature.state == State::wall_slide; }, 30));
    creature.move_x = toward;
    creature.move_jump = 1;
    step();
    EXPECT_EQ(creature.state, State::normal);
    EXPECT_DOUBLE_EQ(creature.previous_vsp, -5) << toward;
    EXPECT_DOUBLE_EQ(creature.previous_hsp, push) << toward;
    EXPECT_EQ(creature.jumps, 1);
  }
}

TEST_F(Creature, StandingInAPlatformIsRaisedAPixelAStep) {
  build({".", ".", ".f", "==", "##"});
  objEntity& creature = foe();
  const double top = creature.y;
  creature.y += 3;
  step();
  EXPECT_EQ(creature.y, top + 2);
  step(2);
  EXPECT_EQ(creature.y, top);
}

// While invulnerable it blinks out for one span of five steps in three: of thirty steps, at 30, 19 to 15 and
// 4 to 1.
TEST_F(Creature, BlinksWhileInvulnerable) {
  objEntity& creature = standing();
  for (int left = 0; left <= 30; ++left) {
    creature.invincible = left;
    // The spans fit a cycle of 15 counts whose lowest five are hidden: 30 is the foot of the next
    // cycle, and 0 shows only because the creature is no longer invulnerable.
    const bool hidden = left == 30 || (left >= 15 && left <= 19) || (left >= 1 && left <= 4);
    EXPECT_EQ(creature.blinked_out(), hidden) << left;
  }
}

TEST_F(Creature, AFrozenStepHoldsItStillOnce) {
  objEntity& creature = aloft();
  // Falling first gives it a speed, so that the checks below can tell a held speed from one reset
  // to zero.
  step(4);
  const double y = creature.y, vsp = creature.vsp;
  creature.state = State::frozen;
  step();
  EXPECT_EQ(creature.y, y);
  EXPECT_EQ(creature.vsp, vsp);
  EXPECT_FALSE(creature.ground);
  EXPECT_EQ(creature.state, State::normal);
  step();
  EXPECT_GT(creature.y, y);
}

}  // namespace
}  // namespace corvaleth
