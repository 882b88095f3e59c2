/*
 * These traps count steps up to a full charge and then fire. The base step() raises `load` to
 * `attack_timer`, and from then on calls fire() until something sets `load` back to 0. The rock
 * and fire ball emitters do so inside fire(), while the flame jet only starts its animation there
 * and empties the charge when the animation ends.
 */
#include "world/traps/emitters.h"

#include "catalog/sounds.h"
#include "core/combat/projectile.h"
#include "core/sound.h"
#include "runtime/canvas.h"

namespace corvaleth {

bool Emitter::set_value(const RoomValue& value) {
  return value.assign("load", load) || value.assign("attack_timer", attack_timer) ||
         Instance::set_value(value);
}

void Emitter::step() {
  if (load < attack_timer) {
    ++load;
  } else {
    // With an `attack_timer` of 150, an empty charge is full after 150 steps, and the 151st fires.
    fire();
  }
}

void objFallingRockEmitter::fire() {
  constexpr double kRange = 400;

  // The charge is spent before the hero is looked for, so one who comes near just afterwards still
  // has a full charge to wait.
  load = 0;
  const Instance* hero = world().first(type::objPlayer);
  if (hero && distance_to(*hero) < kRange) spawn(type::objFallingRock, x, y);
}

bool Burner::set_value(const RoomValue& value) {
  return value.assign("damage", damage) || Emitter::set_value(value);
}

void Burner::draw(Canvas& canvas) {
  constexpr double kFullGlow = 0.3;

  draw_self(canvas);
  if (!at_frame(0)) return;
  // Half a charge, 75 of 150, gives 0.5 and so an alpha of 0.15.
  const double charge = load < attack_timer ? static_cast<double>(load) / std::max(attack_timer, 1) : 1;
  canvas.sprite(sprite_index, image_index, x, y,
                {.xscale = image_xscale,
                 .yscale = image_yscale,
                 .angle = image_angle,
                 .colour = kRed,
                 .alpha = charge * kFullGlow});
}

void objFireEmitter::create() {
  Burner::create();
  collide_with(type::objPlayer);
}

void objFireEmitter::animation_end() {
  image_index = 0;
  image_speed = 0;
  load = 0;
}

void objFireEmitter::step() {
  Burner::step();
  // `load` passes this value once a charge, but stays at the full one while the flame burns, where
  // the sound would start again in every step.
  if (load == attack_timer - 1) scr_play_sfx(*this, sndFlame);
}

void objFireEmitter::collision(Instance& other) {
  constexpr double kFirstFlame = 3, kLastFlame = 8;

  // Set, not added: standing in two jets hurts no more than in one.
  if (at_least(image_index, kFirstFlame) && at_most(image_index, kLastFlame)) {
    other.as<objEntity>()->take_damage = damage;
  }
}

void objFireBallEmitter::fire() {
  constexpr double kMuzzleSpeed = 10;

  load = 0;
  auto* ball = spawn(type::objFireWispProjectile, x, y).as<objProjectile>();
  if (!ball) return;
  ball->set_motion(kMuzzleSpeed, image_xscale > 0 ? 0 : 180);
  ball->target = nullptr;
  ball->parent = this;
  ball->damage = damage;
}

}  // namespace corvaleth
