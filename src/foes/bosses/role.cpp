/*
 * The table of what sets one world's boss apart from another, and the functions that apply it.
 * WorldBoss fetches its row through role_of and passes it back in: choose_opening before the
 * fight, start_conversation between phases, and leave_corpse and then complete_world at the death.
 * That last order matters, because the corpse reads from the save whether the world was completed
 * before, and complete_world sets that very key.
 */
#include "foes/bosses/role.h"

#include "catalog/sprites/bosses.h"
#include "catalog/sprites/corpses.h"
#include "core/flow/level.h"
#include "core/hero/adventurer.h"
#include "core/hero/bow.h"
#include "core/hero/stats.h"
#include "core/hero/sword.h"
#include "core/save/save.h"
#include "core/sound.h"
#include "world/items/dead.h"
#include "world/ways/portal_gate.h"

namespace corvaleth {
namespace {

// A hero who comes back for another fight keeps the bow that he has paid for.
void grant_bow(objAdventurer& hero) {
  // Both parts are checked on their own, so a hero who has the bow but lacks the objChangeWeapon
  // still gets the latter, and nothing is given twice.
  if (!hero.bow()) hero.give_bow();
  if (!hero.exists(type::objChangeWeapon)) hero.spawn(type::objChangeWeapon, 0, 0);
}

// The ability is a template argument, so each use becomes a plain function that fits the pointer
// Role::Reward::grant. A hero without a sword is passed over, but the key of the reward is saved
// all the same.
template <bool objAdventurerSword::*kAbility>
void teach_sword(objAdventurer& hero) {
  if (objAdventurerSword* sword = hero.sword()) sword->*kAbility = true;
}

template <bool objAdventurerBow::*kAbility>
void teach_bow(objAdventurer& hero) {
  if (objAdventurerBow* bow = hero.bow()) bow->*kAbility = true;
}

// Reads the cooldown from the saved stats, and so relies on complete_world saving the reward's key
// before it grants anything.
void grant_fast_charge(objAdventurer& hero) { hero.dash_cooldown_time = saved_stats(hero.game()).cooldown; }
void grant_magnet(objAdventurer& hero) { hero.magnet = true; }

// Shares of full health. A boss with 2500 enters phase 2 below 1750 and phase 3 below 1000.
constexpr std::array kGroundPhases{0.7, 0.4};
// With 1500 health the phases turn below 1000 and below 500.
constexpr std::array kThirds{2.0 / 3, 1.0 / 3};

// Sorted by world without gaps, since role_of takes the place in the table for the number. The
// corpse's values go by position: sprite, mask scale, drawn scale, least and most gold, then the
// three flags.
constexpr std::array<Role, kWorlds> kRoles{{
    {.world = 1,
     .hp = 2500,
     .thresholds = kGroundPhases,
     .blocks = {4, 8},
     .cut_in = sprFireGolemIdle,
     .music = {sndSongFireGolem, sndSongFireGolemIntro, 80},
     .corpse = {sprFireGolemDie, 2, 2, 10, 15},
     .reward = {&save_key::bow_unlocked, grant_bow},
     .minions = {type::objBossDrawPart, TypeId::none},
     .death_cry = true},
    {.world = 2,
     .hp = 1500,
     .thresholds = kThirds,
     .blocks = {5, 8},
     .cut_in = sprFireWispIdle,
     .music = {sndSongFireWisp},
     .corpse = {sprFireWispDie, 2, 2, 5, 10, true, false, false},
     .reward = {&save_key::dash_unlocked, teach_sword<&objAdventurerSword::dash_unlocked>},
     .minions = {type::objFireWispProjectile, TypeId::none}},
    {.world = 3,
     .hp = 5500,
     .thresholds = kGroundPhases,
     .blocks = {6, 10},
     .cut_in = sprRockGolemIdle,
     .music = {sndSongRockGolem},
     .corpse = {sprRockGolemDie, 2, 2, 10, 15},
     .minions = {type::objRockGolemEarthWisp, TypeId::none},
     .death_cry = true,
     .towers = true},
    {.world = 4,
     .hp = 1500,
     .thresholds = kThirds,
     .blocks = {4, 8},
     .cut_in = sprWindWispIdle,
     .music = {sndSongWindWisp},
     .corpse = {sprWindWispDie, 2, 2, 5, 10, true, false, false},
     .reward = {&save_key::jump_attack_unlocked, teach_sword<&objAdventurerSword::jump_attack_unlocked>},
     .minions = {type::objWindWispSpawn, TypeId::none}},
    {.world = 5,
     .hp = 9000,
     .thresholds = kGroundPhases,
     .blocks = {4, 8},
     .cut_in = sprMinotaurSlash,
     .music = {sndSongMinotaur, sndSongMinotaurIntro, 100},
     .roar = sndMinotaurCry,
     .corpse = {sprMinotaurDie, 2, 1, 20, 25},
     .reward = {&save_key::triple_arrow_unlocked, teach_bow<&objAdventurerBow::triple_arrow>}},
    {.world = 6,
     .hp = 3600,
     .thresholds = kGroundPhases,
     .blocks = {4, 8},
     .cut_in = sprSlugBossSlam,
     .music = {sndSongSlug},
     .corpse = {sprSlugDie, 1.8, 1.8, 10, 15, true},
     .reward = {&save_key::fire_arrow_unlocked, teach_bow<&objAdventurerBow::fire_arrow>},
     .death_cry = true},
    {.world = 7,
     .hp = 550,
     .thresholds = {0.7, 0.3},
     .blocks = {6, 10},
     .cut_in = sprIceGolemSummon,
     .music = {sndSongIceGolem},
     .corpse = {sprIceGolemDie, 2, 2, 10, 15},
     .reward = {&save_key::fast_charge, grant_fast_charge},
     .death_cry = true,
     .towers = true},
    {.world = 8,
     .hp = 2200,
     .thresholds = kThirds,
     .blocks = {4, 9},
     .cut_in = sprImpIdle,
     .music = {sndSongImp},
     .roar = sndImpCry,
     .corpse = {sprImpDie, 1, 1, 5, 10, true, true},
     .reward = {&save_key::magnet, grant_magnet},
     .minions = {type::objOculothoraxExecutioner, TypeId::none}},
    {.world = 9,
     .hp = 2000,
     .blocks = {8, 15, 26},
     .cut_in = sprNecromancerCast,
     .music = {sndSongFinalBattle},
     .corpse = {sprNecromancerDie, 1.3, 1, 20, 25},
     .minions = {type::objElaniofProjectile, TypeId::none}},
}};

void save_victory(Game& game, const Role& role) {
  Save save(game);
  save.set(save_key::world_completed(role.world), true);
  save.set(save_key::last_level, rm_town);
  save.set(save_key::last_level_world(role.world), world_info(role.world).boss_room());
  // The last world has no next one to unlock.
  if (role.world < kWorlds) save.set(save_key::unlocked({role.world + 1, 1}), true);
  // Worlds 3 and 9 bring no reward, so their key is null.
  if (role.reward.key) save.set(*role.reward.key, true);
}

}  // namespace

// World 1 is row 0. Any number outside the table makes at() throw.
const Role& role_of(int world) { return kRoles.at(world - 1); }

void choose_opening(const Instance& boss, const Role& role) {
  Save save(boss.game());
  // The save holds the highest world whose opening has begun. With 1 saved, world 2 stores 2 and
  // leaves the level alone, so the opening plays. At the next try 2 is no longer below 2, and with
  // blocks {4, 8} the dialogue is set to 2: the cut-in runs step 3, and step 4 is left for the
  // first block.
  if (save.get(save_key::boss_dialogues) < role.world) return save.set(save_key::boss_dialogues, role.world);

  // The step that ends the opening lies just before the next block, and the cut-in runs the one after this.
  if (auto* level = boss.first<objLevel>()) level->dialogue = role.blocks.front() - 2;
}

void start_conversation(const Instance& boss, const Role& role, int block) {
  // Block 2 of world 1 begins at step 8. Without an objLevel nothing happens.
  if (auto* level = boss.first<objLevel>()) level->start_conversation_at(role.blocks.at(block - 1));
}

void leave_corpse(const objEnemy& boss, const Role& role) {
  if (!boss.shows_effects()) return;

  const Role::Corpse& look = role.corpse;
  objDead& corpse = leave_corpse(boss, look.sprite);
  // The image scales shape the mask, while xscale and yscale shape the drawn picture. The
  // minotaur's mask is doubled and its picture is not.
  corpse.image_xscale = corpse.image_yscale = look.mask_scale;
  corpse.xscale = corpse.yscale = look.scale;
  corpse.min_gold = look.min_gold;
  corpse.max_gold = look.max_gold;
  corpse.boss = look.boss;
  corpse.flying_enemy = look.flying_enemy;
  corpse.drawsprite = look.drawsprite;
  // The last victory is hailed every time.
  corpse.bosskilled = role.world < kWorlds && Save(boss.game()).get(save_key::world_completed(role.world));
}

void complete_world(const Instance& boss, const Role& role) {
  // Saved before the grants, some of which read the save, and done even if no hero is left to
  // reward.
  save_victory(boss.game(), role);
  if (role.reward.grant) {
    for (objAdventurer* hero : boss.all<objAdventurer>()) role.reward.grant(*hero);
  }
  open_portal_gates(boss.game(), role.world);
  scr_sound_victory(boss.game());
  if (role.death_cry) scr_play_sfx(boss, sndBossDeath);
}

}  // namespace corvaleth
