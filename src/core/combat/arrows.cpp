/*
 * Gives the two arrows their flight, their end and what they leave behind. The base projectile
 * flies first; Arrow::end_step() then lays a trail over the path and turns the picture, and each
 * kind adds its own limit, by time or by the room's lower edge. on_destroy() leaves a shaft in a
 * block or sets off a blast.
 */
#include "core/combat/arrows.h"

#include "catalog/sounds.h"
#include "core/combat/explosions.h"
#include "core/sound.h"
#include "core/terrain/block.h"
#include "runtime/canvas.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr double kStuckFade = 0.01;
constexpr double kTrailFade = 0.4;

}  // namespace

void Arrow::end_step() {
  objProjectile::end_step();
  auto& trail = spawn<objArrowTrail>(x, y);
  trail.x1 = xprevious;
  trail.y1 = yprevious;
  image_angle = point_direction(0, 0, hsp, vsp);
  // Any pierce the arrow was given holds for one step's flight.
  pierce = 0;
}

void objArrow::create() {
  Arrow::create();
  // Gravity is applied before it grows: -0.03 in the first step, a slight lift, then 0.17, 0.37
  // and so on up to 4.
  grav = -0.03;
  grav_add = 0.2;
  grav_max = 4;
  frict = 0.6;
}

void objArrow::on_destroy() {
  // `hit` is unset when the time ran out, and may be a creature; only a block keeps a shaft.
  if (objBlock* block = hit ? hit->as<objBlock>() : nullptr) {
    auto& shaft = spawn<objArrowStuck>(x, y);
    shaft.image_angle = image_angle;
    shaft.image_xscale = image_xscale;
    block->fasten(shaft);
  }
  scr_play_sfx(*this, sndArrowHit);
}

void objArrow::end_step() {
  Arrow::end_step();
  // A spent arrow is already waiting for the pool to destroy it.
  if (--timer <= 0 && !spent) discard();
}

void objArrow::on_glance() { spawn(type::objArrowBounce, x, y); }

void objSpecialArrow::create() {
  Arrow::create();
  grav = -0.01;
  grav_add = 0.04;
  frict = 0.8;
}

void objSpecialArrow::on_destroy() {
  scr_play_sfx(*this, sndExplosion);
  spawn<objSmallExplosion>(x, y).parent = parent;
}

void objSpecialArrow::end_step() {
  Arrow::end_step();
  if (y > room().height) discard();
}

void objArrowStuck::create() {
  image_speed = 0.5;
  timer = random().integer(600, 1200);
}

void objArrowStuck::step() {
  // From full alpha the fade takes about 100 more steps.
  if (--timer <= 0) image_alpha -= kStuckFade;
  if (at_most(image_alpha, 0)) destroy();
}

void objArrowStuck::animation_end() {
  // Holds the last frame; otherwise the quiver would start again.
  image_index = image_number() - 1;
  image_speed = 0;
}

void objArrowTrail::create() {
  image_alpha = 0.9;
  x1 = x;
  y1 = y;
}

void objArrowTrail::end_step() {
  // From 0.9 it goes to 0.5 and 0.1, and ends in the third End Step.
  image_alpha -= kTrailFade;
  if (at_most(image_alpha, 0)) destroy();
}

void objArrowTrail::draw(Canvas& canvas) { canvas.line({x1, y1, x, y}, {kWhite, image_alpha}); }

}  // namespace corvaleth
