/*
 * Checks what foes share whatever their kind: death inside a wall, behaviour while people talk,
 * and the health bar on the HUD. Each test keeps the hero far off, so that wounds come from strike
 * alone, and most count exact steps. The tests of talk let one step pass after the textbox opens
 * before they measure.
 */
#include "core/flow/hud.h"
#include "foes/foe_test.h"

namespace corvaleth {
namespace {

class FoeBase : public FoeTest {
 protected:
  // A goblin inside a wall, while the hero waits far off.
  Ref<Instance> wall_in_a_goblin() {
    // The wall reaches from x 300 to 364 and down to y 184, so the goblin is stuck from its first
    // step.
    meet("put objMainBlock 300 -200 xscale=4 yscale=24");
    put_hero(100, kFloor - 1);
    return &world().spawn(type::objGoblin, 330, 150);
  }
  int hurt_sounds() { return machine().mixer.count("sndEnemyHurt"); }
};

TEST_F(FoeBase, AFoeInAWallDiesAtItsHundredAndTwentiethStepThereAndCountsAsAKill) {
  const Ref<Instance> goblin = wall_in_a_goblin();
  const int kills = hero().kills;
  step(119);
  ASSERT_TRUE(goblin);
  step();
  EXPECT_FALSE(goblin);
  step(2);
  EXPECT_EQ(hero().kills, kills + 1);
}

// The ladder pauses the count at 60 for 200 steps; 59 more make 119, and the next one kills. Had
// it started again, the goblin would outlive the test's last step.
TEST_F(FoeBase, ALadderInTheWallStopsTheCountWithoutStartingItAgain) {
  for (const TypeId rung : {type::objLadder, type::objLadderTop}) {
    SCOPED_TRACE(game().catalog().types.name(rung));
    const Ref<Instance> goblin = wall_in_a_goblin();
    step(60);
    const Ref<Instance> ladder = &world().spawn(rung, goblin->x, goblin->y);
    step(200);
    ASSERT_TRUE(goblin);
    ladder->destroy();
    step(59);
    EXPECT_TRUE(goblin);
    step();
    EXPECT_FALSE(goblin);
  }
}

TEST_F(FoeBase, WhilePeopleTalkAFoeSinksQuietlyAndStillShowsItsWound) {
  meet("put objGoblin 300 150");
  put_hero(100, kFloor - 1);
  step();
  const int before = hurt_sounds();
  strike(foe(), 10);
  ASSERT_EQ(hurt_sounds(), before + 1);

  open_dialogue();
  step();
  const double y = foe().y;
  step(10);
  // A steady pixel a step, with no gathering speed as in a fall.
  EXPECT_EQ(foe().y, y + 10);
  strike(foe(), 10);
  EXPECT_EQ(hurt_sounds(), before + 1);
  // Both blows are in this, 20 in all, so the one struck during the talk still reached the bar.
  EXPECT_EQ(the<objHUD>().enemyhp_scale, 0.75);
  EXPECT_GT(the<objHUD>().enemy_hp_flash, 0);
}

TEST_F(FoeBase, WhilePeopleTalkAFlyerHangsWhereItIs) {
  meet("put objOculothorax 300 120");
  put_hero(100, kFloor - 1);
  step(5);
  open_dialogue();
  step();
  const double y = foe().y;
  step(10);
  EXPECT_EQ(foe().y, y);
}

// While people talk, a foe caught inside a one-way platform steps up out of it, a pixel a step.
TEST_F(FoeBase, WhilePeopleTalkAFoeInAPlatformStepsUpOntoIt) {
  meet("put objMainPlatform 256 160 xscale=4\nput objGoblin 280 150");
  put_hero(100, kFloor - 1);
  ASSERT_TRUE(step_until([&] { return foe().ground; }, 60));
  const double standing = foe().y;
  open_dialogue();
  step();
  // Three pixels deep takes three steps to climb; the five after that show it stops at the top.
  foe().y = standing + 3;
  step(3);
  EXPECT_EQ(foe().y, standing);
  step(5);
  EXPECT_EQ(foe().y, standing);
}

// The bar belongs to the goblin, the last one hurt. The bandit's end must not hide it, while the
// goblin's own does so within a step.
TEST_F(FoeBase, TheEndOfAnotherKindLeavesTheBarAsItIs) {
  meet("put objGoblin 300 189\nput objBandit 500 189");
  put_hero(100, kFloor - 1);
  step(2);
  strike(*the(type::objGoblin).as<objEntity>(), 20);
  the(type::objBandit).destroy();
  step(2);
  const auto& hud = the<objHUD>();
  EXPECT_FALSE(hud.enemy_hp_dissapear);
  EXPECT_EQ(hud.enemyhp_scale, 0.75);

  the(type::objGoblin).destroy();
  step();
  EXPECT_TRUE(hud.enemy_hp_dissapear);
}

}  // namespace
}  // namespace corvaleth
