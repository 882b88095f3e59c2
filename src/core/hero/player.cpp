/*
 * Handles a player's character from creation to death, along with the two weapons it may carry.
 * The weapon methods go through weapons(), which leaves out empty slots, so they can call each one
 * without a null check. squash() distorts the picture at once and end_step() eases it back.
 */
#include "core/hero/player.h"

#include "catalog/sprites/core.h"
#include "core/combat/weapon.h"
#include "core/flow/level.h"
#include "core/helpers/approach.h"
#include "core/save/progress.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr double kSquash = 0.5;
constexpr double kSquashRecovery = 0.06;

}  // namespace

void objPlayer::create() {
  objEntity::create();
  fall_damage = 0;
  invincible_when_hit = true;
  scr_load_menu_data(*this);
}

void objPlayer::on_destroy() {
  for (objWeapon* weapon : weapons()) weapon->destroy();
  if (shows_effects()) leave_corpse();
  for (objLevel* level : all<objLevel>()) level->on_hero_died();
  scr_sound_defeat(*this);
}

void objPlayer::leave_corpse() const {
  Instance& corpse = spawn(type::objDead, x, y);
  corpse.sprite_index = sprDie;
  corpse.mask_index = sprPlayerDeadMask;
  if (auto* body = corpse.as<objEntity>()) body->facing = facing;
}

void objPlayer::end_step() {
  objEntity::end_step();
  xscale = approach(xscale, 1, kSquashRecovery);
  yscale = approach(yscale, 1, kSquashRecovery);
}

void objPlayer::save_progress() { scr_end_level_data(*this); }

void objPlayer::release_weapons() {
  for (objWeapon* weapon : weapons()) {
    // Idle weapons are skipped because the bow's on_release() shoots whenever no shot is running.
    if (weapon->busy) weapon->on_release();
  }
}

void objPlayer::interrupt_weapons() {
  for (objWeapon* weapon : weapons()) weapon->interrupt();
}

std::vector<objWeapon*> objPlayer::weapons() const {
  std::vector<objWeapon*> carried{melee_weapon.get(), ranged_weapon.get()};
  std::erase(carried, nullptr);
  return carried;
}

// 1 gives 1.5 by 0.5 and -1 gives 0.5 by 1.5; at 0.06 a step, recovery takes nine steps.
void objPlayer::squash(int way) {
  xscale = 1 + way * kSquash;
  yscale = 1 - way * kSquash;
}

}  // namespace corvaleth
