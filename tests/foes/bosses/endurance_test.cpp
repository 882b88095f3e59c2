#include "foes/bosses/arena_test.h"

namespace corvaleth {
namespace {

constexpr int kSpell = 40 * kStepsPerSecond;  // longer than the longest round of attacks
constexpr int kSpellsInTenMinutes = 15;

class Endurance : public ArenaTest, public testing::WithParamInterface<int> {
 protected:
  // In each spell it must be seen in the arena, and move or change its picture.
  void leave_alone(Fight& foe, int spells) {
    const Ref<Fight> boss = &foe;
    const double health = foe.hp;
    for (int spell = 0; spell < spells; ++spell) {
      bool seen = false, stirred = false;
      for (int steps = 0; steps < kSpell; ++steps) {
        const SpriteId picture = boss->sprite_index;
        step();
        ASSERT_TRUE(boss) << "it died in spell " << spell;
        seen |= Box{0, 0, game().room().width, game().room().height}.overlaps(boss->bbox());
        stirred |= boss->sprite_index != picture || boss->x != boss->xprevious;
      }
      ASSERT_TRUE(seen && stirred) << "phase " << boss->phase << ", spell " << spell;
      // Some bosses call minions without end, which a hero who never strikes would heap up.
      for (Instance* minion : world().all(type::objEnemy)) {
        if (minion != boss.get()) minion->discard();
      }
    }
    EXPECT_EQ(boss->hp, health);
  }
};

TEST_P(Endurance, AWorldBossFightsOnInEveryPhase) {
  const Ref<Fight> boss = &begin_fight(GetParam());
  const bool is_necromancer = GetParam() == kWorlds;
  if (is_necromancer) boss->phase = static_cast<int>(kSummons.size());

  ASSERT_NO_FATAL_FAILURE(leave_alone(*boss, kSpellsInTenMinutes / 3));
  for (const double share : {0.5, 0.2}) {
    if (!is_necromancer) wound_to(*boss, share);
    ASSERT_NO_FATAL_FAILURE(leave_alone(*boss, kSpellsInTenMinutes / 3));
  }
  EXPECT_GE(boss->phase, 3);
}

TEST_P(Endurance, ItsPhantomFightsOn) {
  leave_alone(meet_phantom(kSummons[GetParam() - 1]), kSpellsInTenMinutes);
}

INSTANTIATE_TEST_SUITE_P(Bosses, Endurance, testing::Range(1, kWorlds + 1), name_of_boss);

}  // namespace
}  // namespace corvaleth
