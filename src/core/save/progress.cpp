/*
 * Carries the hero's gold, kills and place in the game between play and the save. The end of a
 * level writes them, and a new hero reads back gold and kills. A small table gives the experience
 * each level asks for.
 */
#include "core/save/progress.h"

#include <array>

#include "core/hero/player.h"
#include "core/save/save.h"

namespace corvaleth {
namespace {

constexpr std::array kExperienceByLevel{100,  200,  300,   400,   500,   1000,  1500,  2000,  3000,  4000,
                                        6000, 8000, 10000, 13000, 16000, 20000, 25000, 30000, 40000, 50000};

void resume_at(Save& save, Stage stage) {
  // Two records: the latest room overall, and the latest one within its own world.
  save.set(save_key::last_level, stage.room());
  save.set(save_key::last_level_world(stage.world), stage.room());
}

}  // namespace

void scr_end_level_data(const objPlayer& hero) {
  Save save(hero.game());
  save.set(save_key::gold, hero.gold);
  save.set(save_key::kills, hero.kills);

  const std::optional<Stage> here = stage_of(hero.room().id);
  // Gold and kills are stored even in a room that is no stage.
  if (!here) return;
  // The fade-out does not know its destination yet, so any way out of a level counts as the way on.
  if (hero.exists(type::objTransitionOut)) {
    if (here->is_boss_room()) {
      save.set(save_key::world_completed(here->world), true);
    } else {
      // Leaving stage 3 of world 2 stores stage 4 of world 2. A boss room marks its world
      // completed instead and leaves the resume point alone.
      resume_at(save, {here->world, here->stage + 1});
    }
  } else if (hero.exists(type::objGameOver_new)) {
    resume_at(save, *here);
  }
}

void scr_load_menu_data(objPlayer& hero) {
  const Save save(hero.game());
  hero.gold = save.get(save_key::gold);
  hero.kills = save.get(save_key::kills);
}

void scr_restore_data(Game& game) { Save(game).erase_all(); }

std::optional<int> scr_get_next_lvl_xp(int level) {
  if (level < 1 || level > std::ssize(kExperienceByLevel)) return std::nullopt;
  // Level 1 gives 100 and level 20 gives 50000.
  return kExperienceByLevel[level - 1];
}

}  // namespace corvaleth
