/*
 * Lets a hero take loot by touch and removes what nobody took. A touch only asks: collision stores
 * the picker and calls request_take, and on_taken later hands the hero to give_to, which the kinds
 * of loot override. Meanwhile end_step counts two timers, one until the pickup may be taken and
 * one until it vanishes, and pulls it towards the hero if he had the magnet at its creation.
 */
#include "world/items/pickup.h"

#include "catalog/sounds.h"
#include "catalog/sprites/core.h"
#include "core/hero/player.h"
#include "core/sound.h"
#include "world/debris/puffs.h"
#include "world/roll.h"
#include "world/sounds.h"

namespace corvaleth {

void objPickup::create() {
  objItem::create();
  hp = 10;
  can_damage = false;
  fall_damage = 0;
  image_index = roll_frame(random(), image_number());
  const auto* hero = first<objPlayer>();
  magnet = hero && hero->magnet;
  collide_with(type::objPlayer);
}

void objPickup::collision(Instance& other) {
  if (!can_pickup || picked_up) return;
  picker = other.as<objPlayer>();
  picked_up = true;
  request_take();
  play_sparingly(*this, sndPickUp);
}

// The host's grant comes some steps after the touch, and the hero may be dead by then.
void objPickup::on_taken() {
  if (picker) give_to(*picker);
}

void objPickup::end_step() {
  constexpr int kBlinkSteps = 100;

  objItem::end_step();
  if (destroyed()) return;

  // Thirty steps count down and the next one opens it: can_pickup turns true in step 31.
  if (pickup_timer > 0) {
    --pickup_timer;
  } else {
    can_pickup = true;
  }
  // Blinks from step 501 on and expires in step 600.
  if (--destroy_timer < kBlinkSteps) blink();
  if (destroy_timer <= 0) expire();
  if (magnet) fly_to_hero();
}

void objPickup::blink() {
  constexpr double kFade = 0.1;

  // Ten steps take it from full to unseen, and ten more bring it back.
  image_alpha += fading_in ? kFade : -kFade;
  if (at_most(image_alpha, 0)) fading_in = true;
  if (at_least(image_alpha, 1)) fading_in = false;
}

void objPickup::expire() {
  // Nobody took it, so a co-op world must not remember it as taken for good.
  if (!StateDynamic) StateOnce = false;
  destroy();
}

void objPickup::fly_to_hero() {
  constexpr double kMagnetSpeed = 0.08;

  const auto* hero = first<objPlayer>();
  if (!hero) return;
  hsp += x > hero->x ? -kMagnetSpeed : kMagnetSpeed;
  // Lying on his floor it is lifted too, or the friction of the ground would outweigh the pull.
  vsp += y >= hero->y ? -kMagnetSpeed : kMagnetSpeed;
}

void objGold::create() {
  objPickup::create();
  weight = 0.25;
  if (kind.sound != SoundId::none) scr_play_sfx(*this, kind.sound);
}

void objGold::on_destroy() {
  constexpr double kGlintPace = 0.5;

  objPickup::on_destroy();
  if (shows_effects()) create_effect(*this, x, y, sprSparkle, kGlintPace).depth = kSparkleDepth;
}

void objGold::give_to(objPlayer& hero) {
  constexpr int kGoldPerValue = 10;
  hero.gold += kind.gold_value * kGoldPerValue;
}

void objExtraHeart::create() {
  objPickup::create();
  image_speed = 0.5;
}

void objExtraHeart::on_destroy() {
  objPickup::on_destroy();
  if (shows_effects()) create_hit_spark(*this);
}

void objExtraHeart::give_to(objPlayer& hero) {
  constexpr double kHealth = 2;
  // Limit and health rise together: 50 of 100 becomes 52 of 102.
  hero.max_hp += kHealth;
  hero.hp += kHealth;
}

void objHealthPotion::on_destroy() {
  objPickup::on_destroy();
  // Asks for the exact type, so a derived kind with another type id makes no potion sound, and its
  // spark depends on shows_effects.
  const bool plain = type() == type::objHealthPotion;
  if (plain || shows_effects()) create_hit_spark(*this);
  if (plain) scr_play_sfx(*this, sndPotion);
}

void objHealthPotion::give_to(objPlayer& hero) {
  constexpr double kHealing = 25;
  hero.hp = std::min(hero.max_hp, hero.hp + kHealing);
}

}  // namespace corvaleth
