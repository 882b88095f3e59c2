/*
 * Wins each world's boss fight by keys alone, once per world, and checks what the victory leaves
 * behind. The fixture first puts a shopper's upgrades into the save, and only then is the arena
 * entered. While the script fights, a watcher that runs after each step notes the things that come
 * and go, and once the script returns the test compares those notes, the hero and the save with
 * what that world promises.
 */
#include <iostream>

#include "core/hero/bow.h"
#include "core/hero/sword.h"
#include "foes/bosses/arena_test.h"
#include "support/shopper_upgrades.h"

namespace corvaleth {
namespace {

// Whether the living hero has what that world's boss gives.
bool has_ability(const objAdventurer& hero, int world) {
  switch (world) {
    case 1: return hero.bow() != nullptr;
    case 2: return hero.sword()->dash_unlocked;
    case 4: return hero.sword()->jump_attack_unlocked;
    case 5: return hero.bow()->triple_arrow;
    case 6: return hero.bow()->fire_arrow;
    case 7: return hero.dash_cooldown_time == 90;
    case 8: return hero.magnet;
    default: return false;
  }
}

class Victory : public ArenaTest, public testing::WithParamInterface<int> {
 protected:
  // What a player has bought by the time he reaches that world's boss.
  void equip(int number) {
    Save save(game());
    save.set(save_key::difficulty, 1);
    for (const auto& [key, level] : shopper_upgrades(number).levels()) save.set(key, level);
  }

  // A conversation counts once, when objSkipDialogue appears after a step without it. Talk is the
  // opening only while that count is 0, so the count comes first. A phantom that stays for many
  // steps adds one entry, but two kinds present together would take turns as the last entry and
  // swell the list beyond the size expected.
  void watch() {
    const bool skippable = world().exists(type::objSkipDialogue);
    if (skippable && !std::exchange(was_skippable, true)) ++phase_conversations;
    was_skippable = skippable;
    heard_opening |= talking() && phase_conversations == 0;
    saw_cut_in |= world().exists(type::objBossEffect);
    for (const Summon& summon : kSummons) {
      const bool known = !phantoms.empty() && phantoms.back() == summon.type;
      if (!known && world().exists(summon.type)) phantoms.push_back(summon.type);
    }
  }

  bool saw_cut_in = false, heard_opening = false, was_skippable = false;
  int phase_conversations = 0;
  std::vector<TypeId> phantoms;
};

// On the easy side of the middle, by a hero who can die, from full health.
TEST_P(Victory, IsWonByKeysAloneAndLeadsBackToTown) {
  const int number = GetParam();
  const SaveKey<bool>* ability = kAbilities[number - 1];
  equip(number);
  enter_arena(number);
  // Without this, the check after the fight could pass on an ability he had brought along.
  EXPECT_FALSE(has_ability(the<objAdventurer>(), number));
  EXPECT_EQ(the<objAdventurer>().hp, the<objAdventurer>().max_hp);
  after_step = [this] { watch(); };
  const std::string report = run_script("win-fight\nreport");
  std::cout << type_name(world_info(number).boss) << ": " << report;
  ASSERT_TRUE(world().exists(type::objPlayer)) << "the hero died";

  EXPECT_TRUE(saw_cut_in && heard_opening);
  EXPECT_EQ(phase_conversations, number == kWorlds ? 3 : 2);
  EXPECT_EQ(phantoms.size(), number == kWorlds ? kSummons.size() : 0);
  EXPECT_EQ(count(type::objEnemy), 0);
  // World 3 has no case in has_ability and so answers false, which fits only if its entry in
  // kAbilities is null.
  EXPECT_EQ(has_ability(the<objAdventurer>(), number), ability != nullptr);
  EXPECT_EQ(machine().mixer.count("sndVictory"), 1);
  {
    const Save save(game());
    EXPECT_TRUE(save.get(save_key::world_completed(number)));
    EXPECT_EQ(save.get(save_key::boss_dialogues), number);
    EXPECT_EQ(save.get(save_key::last_level), rm_town);
    EXPECT_EQ(save.get(save_key::last_level_world(number)), world_info(number).boss_room());
    EXPECT_TRUE(number == kWorlds || save.get(save_key::unlocked({number + 1, 1})));
    EXPECT_TRUE(!ability || save.get(*ability));
  }
  run_script("go objPortalGate\ntap c\nwait-until room rm_town 600");
}

// Range leaves out its end, hence the + 1 to reach the last world.
INSTANTIATE_TEST_SUITE_P(Bosses, Victory, testing::Range(1, kWorlds + 1), name_of_boss);

}  // namespace
}  // namespace corvaleth
