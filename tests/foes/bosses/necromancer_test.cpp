#include <set>
#include <vector>

#include "core/flow/hud.h"
#include "core/localization.h"
#include "foes/bosses/arena_test.h"
#include "foes/weapons/shots.h"

namespace corvaleth {
namespace {

class Necromancer : public ArenaTest {
 protected:
  struct Bolt {
    int step;
    Point at;
    double hspeed, vspeed;  // after its first step
  };

  // The bolts that he casts in that many steps, in their order, as each has flown one step.
  std::vector<Bolt> watch_bolts(int most_steps) {
    std::vector<Bolt> bolts;
    std::set<InstanceId> seen;
    for (int steps = 0; steps < most_steps; ++steps) {
      std::vector<std::pair<Ref<>, Point>> fresh;
      step();
      for (Instance* bolt : world().all(type::objElaniofProjectile)) {
        if (seen.insert(bolt->id()).second) fresh.emplace_back(bolt, Point{bolt->x, bolt->y});
      }
      if (fresh.empty()) continue;
      step();
      ++steps;
      for (const auto& [bolt, at] : fresh) {
        if (bolt) bolts.push_back({steps, at, bolt->hspeed(), bolt->vspeed()});
      }
    }
    return bolts;
  }
};

// A cast drops a row of four bolts, one of five into its gaps, four and five again, then fires four level
// bolts from his hand toward the hero, and the next cast comes 240 steps after the last.
TEST_F(Necromancer, CastsFourRowsAndFourLevelBoltsThenRests) {
  Fight& boss = begin_fight(kWorlds);
  ASSERT_TRUE(step_until([this] { return world().exists(type::objElaniofFireGolem); }, 200));
  boss.phase = 9;  // as if this were the last of the phantoms
  world().destroy_all(type::objElaniofFireGolem);
  ASSERT_TRUE(step_until([this] { return talking(); }, 300));
  listen();
  the<objPlayer>().x = 150;

  const std::vector<Bolt> bolts = watch_bolts(900);
  const std::vector<double> even{60, 140, 220, 300}, odd{20, 100, 180, 260, 340};
  std::vector<double> expected_columns;
  for (const auto* row : {&even, &odd, &even, &odd})
    expected_columns.insert(expected_columns.end(), row->begin(), row->end());
  ASSERT_GE(bolts.size(), expected_columns.size() + 4);
  for (std::size_t one = 0; one < expected_columns.size(); ++one) {
    SCOPED_TRACE(one);
    EXPECT_NEAR(bolts[one].at.x, expected_columns[one], 1e-6);
    EXPECT_NEAR(bolts[one].at.y, -10 + 2.5, 1e-6);  // as it has flown its first step
    EXPECT_NEAR(bolts[one].hspeed, 0, 1e-6);
    EXPECT_NEAR(bolts[one].vspeed, 2.5, 1e-6);
  }
  for (std::size_t one = expected_columns.size(); one < expected_columns.size() + 4; ++one) {
    SCOPED_TRACE(one);
    EXPECT_NEAR(bolts[one].at.x, 308 - 10 - 6, 1e-6);  // launched at 6, it has flown one step
    EXPECT_NEAR(bolts[one].at.y, 182 + 5, 1e-6);
    EXPECT_NEAR(bolts[one].hspeed, -3, 1e-6);  // held to its top speed
  }
  const int last_level = bolts[expected_columns.size() + 3].step;
  const int loop = bolts[expected_columns.size() + 3].step - bolts[expected_columns.size() + 2].step;
  ASSERT_GT(bolts.size(), expected_columns.size() + 4);
  // One loop more to end the cast, the rest, and one loop of the next cast before its first row.
  EXPECT_NEAR(bolts[expected_columns.size() + 4].step - last_level, loop + 240 + loop, 2);
}

// Each phantom comes at its own point, scatters 20 to 30 pickups when it goes, and the next comes 300 steps
// later unless the necromancer has his say first.
TEST_F(Necromancer, EachPhantomComesAtItsPointAndLeavesItsLoot) {
  struct Coming {
    TypeId type;
    Point at;
  };
  const Coming comings[]{
      {type::objElaniofFireGolem, {312, 154}}, {type::objElaniofFireWispBoss, {176, -20}},
      {type::objElaniofRockGolem, {307, 160}}, {type::objElaniofWindWispBoss, {176, -20}},
      {type::objElaniofMinotaur, {315, 171}},  {type::objElaniofSlugBoss, {304, 178}},
      {type::objElaniofIceGolem, {310, 157}},  {type::objElaniofIMP, {176, -20}},
      {type::objExecutioner, {309, 163}},
  };
  begin_fight(kWorlds);
  int since = -1;
  for (std::size_t one = 0; one < std::size(comings); ++one) {
    const Coming& coming = comings[one];
    SCOPED_TRACE(type_name(coming.type));
    int steps = 0;
    for (; !world().exists(coming.type) && steps < 2000; ++steps) {
      step();
      if (talking()) listen();
    }
    ASSERT_TRUE(world().exists(coming.type));
    if (since >= 0 && one % 3 != 0) {
      EXPECT_NEAR(steps, 300, 1);
    }
    const Instance& phantom = the(coming.type);
    EXPECT_NEAR(phantom.xstart, coming.at.x, 1e-6);
    EXPECT_NEAR(phantom.ystart, coming.at.y, 1e-6);

    world().destroy_all(type::objPickup);
    step();
    world().destroy_all(coming.type);
    step();
    const int loot = count(type::objPickup);
    EXPECT_GE(loot, 20);
    EXPECT_LE(loot, 30);
    since = 0;
  }
}

// Each phantom fights at its own fixed phase, shows its own name on the bar at full health as it comes, and
// the three golems have the hero drawn in front of them until they go.
TEST_F(Necromancer, EachPhantomComesAtItsPhaseWithItsName) {
  struct Case {
    int summon;
    int phase, name;
    bool towers;
  };
  const Case cases[]{{0, 3, 830, true},  {1, 3, 831, false}, {2, 3, 832, true},
                     {3, 1, 833, false}, {4, 2, 834, false}, {5, 1, 835, false},
                     {6, 1, 836, true},  {7, 3, 837, false}, {8, 1, 838, false}};
  for (const Case& test : cases) {
    const Summon& summon = kSummons.at(test.summon);
    SCOPED_TRACE(type_name(summon.type));
    Fight& phantom = meet_phantom(summon);
    const objHUD& hud = the<objHUD>();
    EXPECT_EQ(phantom.phase, test.phase);
    EXPECT_EQ(hud.enemy_target, scr_localization(game(), test.name));
    EXPECT_EQ(hud.enemyhp_scale, 1);
    step(2);
    EXPECT_EQ(the<objPlayer>().depth, test.towers ? -101 : 0);
    phantom.destroy();
    step();
    EXPECT_EQ(the<objPlayer>().depth, 0);
  }
}

// A wind spawn's end hands the bar back to the wind wisp only when the bar was showing a spawn.
TEST_F(Necromancer, ASpawnHandsTheBarBackOnlyWhenItShowedASpawn) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "the bar shows a spawn" : "the bar shows another");
    begin_fight(4);
    const Ref<objEnemy> spawn = world().spawn(type::objWindWispSpawn, 200, 170).as<objEnemy>();
    step();
    objHUD& hud = the<objHUD>();
    hud.enemy_object = shown ? type::objWindWispSpawn : type::objSlime;
    hud.enemy_target = "Someone";
    spawn->destroy();
    step();
    EXPECT_EQ(hud.enemy_target.value_or("").find("Eolo") != std::string::npos, shown);
  }
}

// A golem's phantom brings the hero in front of it one step after it comes, not in the step of its coming.
TEST_F(Necromancer, TheHeroStepsInFrontOfAGolemAStepAfterItComes) {
  for (const int golem : {0, 2, 6}) {
    const Summon& summon = kSummons.at(golem);
    SCOPED_TRACE(type_name(summon.type));
    meet_phantom(summon);
    EXPECT_EQ(the<objPlayer>().depth, 0);
    step();
    EXPECT_EQ(the<objPlayer>().depth, -101);
  }
}

}  // namespace
}  // namespace corvaleth
