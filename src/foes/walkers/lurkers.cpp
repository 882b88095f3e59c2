/*
 * Runs foes that lie hidden and then spring out. A live plant destroys itself when something comes
 * near and puts a mandrake in its place. The mandrake and the mimic call enter() from create(),
 * which plays an entrance with a cry, and until it has run out Lurker::end_step() stands in for
 * the melee step.
 */
#include "foes/walkers/lurkers.h"

#include <utility>

#include "catalog/sprites/foes.h"
#include "core/helpers/approach.h"
#include "core/helpers/chance.h"
#include "core/sound.h"
#include "platform/clock.h"
#include "runtime/game.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {

void Lurker::enter(SpriteId picture, SoundId cry) {
  entrance = picture;
  show(picture, 1);
  scr_play_sfx(*this, cry);
}

void Lurker::end_step() {
  // The picture itself is the state: the entrance lasts for as long as sprite_index still holds
  // it.
  if (sprite_index != entrance) return objNewEnemy::end_step();

  if (at_frame(image_number() - 1)) sprite_index = pictures.idle;
  // The shared step is not run during the entrance, so damage is taken off here. Clearing
  // take_damage keeps one blow from counting twice.
  hp -= std::exchange(take_damage, 0);
  if (at_most(hp, 0)) destroy();
}

void objMandrake::create() {
  Lurker::create();
  enter(sprMandrakeAppear, random().choose({sndMandrakeShriek1, sndMandrakeShriek2, sndMandrakeShriek3}));
}

void objMimic::create() {
  Lurker::create();
  enter(sprMimicTransform, random().choose({sndMimicGrowl1, sndMimicGrowl2}));
}

void objMimic::on_destroy() {
  if (may_drop_loot()) {
    spill_coins(*this);
    if (objItem* chest = drop_item(*this, type::objBigChestOpen, {x, y})) {
      chest->hsp = hsp;
      chest->vsp = vsp;
      chest->facing = facing;
    }
  }
  if (!is_replayed_removal()) sparkle(*this);
  hide_bar();
}

void objMandrakePlant::create() {
  constexpr double kAlivePercent = 10;

  image_speed = 0;
  alive = percent_chance(random(), kAlivePercent);
  collide_with(type::objPlayer);
}

bool objMandrakePlant::set_value(const RoomValue& value) {
  return value.assign("alive", alive) || value.assign("facing", facing) || Instance::set_value(value);
}

void objMandrakePlant::step() {
  constexpr double kRighting = 0.5;  // degrees a step
  constexpr double kSense = 50, kSenseBelow = 10;

  image_angle = approach(image_angle, 0, kRighting);
  if (leaf_timer > 0) --leaf_timer;

  const Rectangle near{x - kSense, y - kSense, x + kSense, y + kSenseBelow};
  // The box reaches 50 pixels up and to either side but only 10 down. Other foes and passing shots
  // wake the plant as well as heroes.
  if (alive && (any_in(near, type::objEntity) || any_in(near, type::objProjectile))) {
    destroy();
    spawn<objMandrake>(x, y).facing = facing;
  }
}

void objMandrakePlant::collision(Instance& hero) {
  constexpr double kSway = 2;  // degrees for each pixel of his speed, at most
  constexpr Count kStepsPerLeaf{30, 60};
  constexpr double kFrameRateForLeaves = 60;

  const double brush = hero.as<objEntity>()->hsp;
  // A hero at speed 3 tilts it by up to 6 degrees, which step() rights in 12 steps.
  image_angle += brush * roll_offset(random(), kSway);
  if (leaf_timer > 0 || sign(brush) == 0) return;
  if (game().platform().clock.uncapped_frame_rate() < kFrameRateForLeaves) return;
  spawn(type::objPieceLeaf, x, y);
  leaf_timer = roll(random(), kStepsPerLeaf);
}

}  // namespace corvaleth
