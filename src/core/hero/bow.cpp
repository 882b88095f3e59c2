/*
 * Draws, charges and fires the hero's bow. Holding raises drawback for the picture and,
 * separately, bow_special for the charge; letting go calls loose(), which picks the arrow, sends
 * it off through shoot() or shoot_in_coop() and sets firing. From then on wield() runs the firing
 * pose and at its end gives the hero his movement back. busy spans both draw and shot, so busy
 * without firing means the bow is being drawn.
 */
#include "core/hero/bow.h"

#include "catalog/sprites/hero.h"
#include "core/combat/projectile.h"
#include "core/coop/coop_hooks.h"
#include "core/helpers/space.h"
#include "core/save/save.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

constexpr int kDrawSteps = 7;
constexpr int kFireSteps = 20;
constexpr double kFanAngle = 10;  // between the arrows of a triple shot
constexpr double kJitter = 1;

struct Poses {
  SpriteId draw, fire;
};

bool is_level(double direction) { return sign(lengthdir_y(1, direction)) == 0; }

// Y grows downward, so a negative lengthdir_y is an upward aim: 45 and 135 degrees both give the
// up-right pictures.
Poses poses_for(double direction) {
  if (is_level(direction)) return {sprAdventurerDrawRight, sprAdventurerFireRight};
  if (lengthdir_y(1, direction) < 0) return {sprAdventurerDrawUpRight, sprAdventurerFireUpRight};
  return {sprAdventurerDrawDownRight, sprAdventurerFireDownRight};
}

}  // namespace

void objAdventurerBow::create() {
  damage = 20;
  knockback = 1;
  const Save save(game());
  triple_arrow = save.get(save_key::triple_arrow_unlocked);
  fire_arrow = save.get(save_key::fire_arrow_unlocked);
}

void objAdventurerBow::on_press() { bow_special = 0; }

void objAdventurerBow::on_hold() {
  objAdventurer& wielder = hero();
  if (!firing) {
    // Tested before the increment, so the sound starts on the second held step and a one-step tap
    // draws silently.
    if (drawback == 1) scr_play_sfx(*this, sndBowDraw);
    drawback = std::min(drawback + 1, kDrawSteps);
    pose(wielder, poses_for(aim_direction).draw, static_cast<double>(drawback) / kDrawSteps);
    wielder.can_move = false;
    busy = true;
  }
  if (!fire_arrow) return;
  if (wielder.special_is_ready()) ++bow_special;
  wielder.bow_special_charge = bow_special;
}

void objAdventurerBow::on_release() {
  const bool special = bow_special >= objAdventurer::kFullCharge;
  if (!firing) loose(special);
  if (special && hero().special_is_ready()) {
    hero().start_cooldown();
    hero().image_index = 0;
    scr_play_sfx(*this, sndDash);
  }
  drop_charge();
}

void objAdventurerBow::interrupt() {
  HeroWeapon::interrupt();
  press = hold = release = firing = false;
  drawback = 0;
  drop_charge();
}

void objAdventurerBow::cancel_hold() {
  // The arrow has already left, so its pose runs on and only the charge goes; a bow still being
  // drawn is broken off without a shot.
  if (firing) {
    drop_charge();
  } else if (busy || bow_special > 0) {
    interrupt();
  }
}

void objAdventurerBow::drop_charge() { hero().bow_special_charge = bow_special = 0; }

void objAdventurerBow::wield(objEntity& wielder) {
  if (!firing) return;

  wielder.facing = facing;
  if (++fire < kFireSteps) {
    pose(wielder, poses_for(aim_direction).fire, static_cast<double>(fire) / kFireSteps);
  } else {
    firing = busy = false;
    wielder.can_move = true;
  }
}

void objAdventurerBow::loose(bool special) {
  facing = hero().facing;
  // A level shot follows the hero's facing at release: facing -1 turns an aim of 0 into 180.
  if (is_level(aim_direction)) aim_direction = facing > 0 ? 0 : 180;
  firing = busy = true;
  fire = drawback = 0;
  scr_play_sfx(*this, sndBowRelease);

  const TypeId kind = special ? type::objSpecialArrow : type::objArrow;
  // The connection is tested first, so a triple shot is fanned only when there is none; aimed at
  // 0, it sends arrows at -10, 0 and 10 degrees.
  if (coop_hooks(game()).scr_Multiplayer_IS_CONNECTED()) {
    shoot_in_coop(kind);
  } else if (triple_arrow && !special) {
    for (const double turn : {-kFanAngle, 0.0, kFanAngle}) shoot(kind, aim_direction + turn);
  } else {
    shoot(kind, aim_direction);
  }
}

void objAdventurerBow::shoot_in_coop(TypeId kind) {
  CoopHooks& coop = coop_hooks(game());
  if (!coop.Network_Recorder_Projectile_USING_BULLET_HANDLER()) {
    coop.scr_Multiplayer_Create_Projectile_Object_On_Clients_In_Room(hero(), shoot(kind, aim_direction),
                                                                     kArrowSpeed);
  } else if (coop.Network_Recorder_Projectile_Create_Got_Empty_Spot()) {
    // Reached only with an empty spot; without one this release spawns no arrow.
    objProjectile& arrow = shoot(type::objArrow, aim_direction);
    arrow.pooled = true;
    coop.Network_Recorder_Projectile_Create_Add(arrow);
  }
}

objProjectile& objAdventurerBow::shoot(TypeId kind, double direction) {
  auto& arrow = *spawn(kind, mid_x(hero()), mid_y(hero())).as<objProjectile>();
  // The aim, not the arrow's own direction, so the arrows of a fan start out drawn parallel.
  arrow.image_angle = aim_direction;
  arrow.parent = parent;
  arrow.target = type::objEntity;
  arrow.damage = damage;
  arrow.knockback = knockback;
  arrow.pierce = pierce;
  arrow.set_speed(kArrowSpeed, direction);
  arrow.hsp += random().real(-kJitter, kJitter);
  return arrow;
}

}  // namespace corvaleth
