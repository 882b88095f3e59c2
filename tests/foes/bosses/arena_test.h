#pragma once

#include <fmt/core.h>

#include "app/game_catalog.h"
#include "core/hero/adventurer.h"
#include "core/save/save.h"
#include "drive/pilot/pilot.h"
#include "foes/bosses/necromancer/summons.h"
#include "support/game_test.h"

namespace corvaleth {

// The ability that each world's boss gives, if any.
inline constexpr std::array<const SaveKey<bool>*, kWorlds> kAbilities{&save_key::bow_unlocked,
                                                                      &save_key::dash_unlocked,
                                                                      nullptr,
                                                                      &save_key::jump_attack_unlocked,
                                                                      &save_key::triple_arrow_unlocked,
                                                                      &save_key::fire_arrow_unlocked,
                                                                      &save_key::fast_charge,
                                                                      &save_key::magnet,
                                                                      nullptr};

inline std::string type_name(TypeId type) { return std::string(game_catalog().types.name(type)); }

inline std::string name_of_boss(const testing::TestParamInfo<int>& test) {
  return type_name(world_info(test.param).boss);
}

// The real arenas, entered with what the worlds before them gave.
class ArenaTest : public GameTest {
 protected:
  Fight& enter_arena(int number) {
    {
      Save save(game());
      for (int before = 1; before < number; ++before) {
        save.set(save_key::world_completed(before), true);
        if (const auto* ability = kAbilities[before - 1]) save.set(*ability, true);
      }
    }
    enter(world_info(number).boss_room());
    return static_cast<Fight&>(the(world_info(number).boss));
  }

  // Passes the cut-in and the opening, with a hero who cannot die.
  Fight& begin_fight(int number) {
    Fight& boss = enter_arena(number);
    after_step = [this] {
      if (auto* hero = world().first<objPlayer>()) hero->hp = kDeathless;
    };
    EXPECT_TRUE(step_until([this] { return world().exists(type::objBossEffect); }, 100));
    EXPECT_TRUE(step_until([this] { return !world().exists(type::objBossEffect); }, 300));
    listen();
    return boss;
  }

  // A phantom in the last arena, with no master to call the next.
  Fight& meet_phantom(const Summon& summon) {
    begin_fight(kWorlds).discard();
    return static_cast<Fight&>(world().spawn(summon.type, summon.at.x, summon.at.y));
  }

  bool talking() { return world().exists(type::obj_textbox); }
  void listen() { Pilot(*this).listen(); }

  // Takes a boss down to that share of its health, and hears what it has to say to that.
  void wound_to(Fight& boss, double share) {
    boss.hp = boss.max_hp * share;
    EXPECT_TRUE(step_until([this] { return talking(); }, 3000));
    listen();
  }

  // Puts one of `kind` just touching the boss's side (1 right, -1 left), starting `reach` pixels away at
  // height y. Terrain and spikes settle where they are first placed, so a probe finds the spot and is then
  // replaced.
  void place_touching(const Instance& boss, TypeId kind, int side, double reach, double y) {
    Instance& probe = world().spawn(kind, boss.x + reach * side, y);
    while (!boss.place_meeting(boss.x + side, boss.y, probe)) probe.x -= side;
    EXPECT_FALSE(boss.place_meeting(boss.x, boss.y, probe)) << "it touches without overlapping";
    const Point at{probe.x, probe.y};
    probe.destroy();
    world().spawn(kind, at.x, at.y);
  }

  static constexpr double kDeathless = 1e7;
};

}  // namespace corvaleth
