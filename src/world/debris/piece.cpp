/*
 * Sets the flight, fading and end of the pieces that broken things throw. The base `create` rolls
 * a shard's flight, and leaves and arrows then call `launch` again with their own ranges. Each
 * step takes some opacity away and destroys the piece once it falls below 0. The throwing
 * functions spawn a piece first and adjust it afterwards, because `create` would overwrite what
 * they set.
 */
#include "world/debris/piece.h"

#include "catalog/rooms.h"
#include "catalog/sprites/world.h"
#include "core/effects/effect.h"
#include "core/helpers/approach.h"
#include "core/helpers/chance.h"
#include "world/debris/puffs.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

constexpr int kTintAlarm = 0;

// How each kind of piece sets out.
struct Flight {
  Range speed;
  Range direction;
  bool whole_degrees;  // the direction is a whole number of degrees
  // Divided by the fade, this gives the lifetime: a shard's 5 to 6.5 at 0.02 a step is 250 to 325
  // steps, of which only the last 50 look faded.
  Range life;          // as opacity
  double weight;
};

constexpr Flight kShardFlight{
    .speed = {1, 4}, .direction = kAnyDirection, .whole_degrees = false, .life = {5, 6.5}, .weight = 0.25};
constexpr Flight kLeafFlight{
    .speed = {1, 4}, .direction = {0, 180}, .whole_degrees = true, .life = {2, 2.5}, .weight = 0.05};
constexpr Flight kArrowFlight{
    .speed = {4, 7}, .direction = kAnyDirection, .whole_degrees = true, .life = {3, 3.5}, .weight = 0.5};

double roll_direction(Random& random, const Flight& flight) {
  const Range range = flight.direction;
  if (!flight.whole_degrees) return roll(random, range);
  // Integer bounds select the roll that yields whole numbers.
  return roll(random, Count{round_int(range.low), round_int(range.high)});
}

void launch(objPiece& piece, const Flight& flight) {
  Random& random = piece.random();
  const double speed = roll(random, flight.speed);
  piece.set_speed(speed, roll_direction(random, flight));
  piece.image_alpha = roll(random, flight.life);
  piece.weight = flight.weight;
}

}  // namespace

void objPiece::create() {
  objEntity::create();
  launch(*this, kShardFlight);
  grav = 0.18;
  air_frict = 0.01;
  ground_frict = 0.1;
  x_bounce = y_bounce = 0.3;
  fall_damage = 0;
  image_index = roll_frame(random(), image_number());
  facing = roll_sign(random());
  fallthrough = random().choose({false, true});
  // The step's delay lets the creator assign the sprite, which the alarm tests.
  set_alarm(kTintAlarm, 1);
}

void objPiece::alarm(int /*slot*/) {
  if (room().id != rm_boss_elaniof || sprite_index != sprIceRockPart) return;
  image_blend = kPhantomIce;
  image_alpha = kPhantomAlpha;
}

void objPiece::end_step() {
  objEntity::end_step();
  image_alpha -= fade;
  if (less(image_alpha, 0)) destroy();
}

void objPieceTrail::end_step() {
  constexpr double kDustPercent = 30;
  constexpr double kDustySpeed = 2;

  objPiece::end_step();
  // The faster axis alone is compared, so a piece at 1.5 both ways leaves no dust, though it
  // covers about 2.1 pixels a step.
  if (destroyed() || std::max(std::abs(hsp), std::abs(vsp)) <= kDustySpeed) return;
  if (percent_chance(random(), kDustPercent))
    puff_dust(*this, {x, y}).image_alpha = roll(random(), kThinDust);
}

void objPieceLeaf::create() {
  objPiece::create();
  // Replaces the shard's speed, opacity and weight; gravity, friction and bounce stay as the base
  // set them.
  launch(*this, kLeafFlight);
  // Twice the usual fade, so an opacity of 2 lasts about 50 steps.
  fade = 0.04;
  can_damage = false;
}

void objArrowBounce::create() {
  constexpr Range kSpin{1, 6};

  objPiece::create();
  launch(*this, kArrowFlight);
  angle_speed = roll(random(), kSpin);
  // The sign is rolled apart from the size, so no arrow gets a spin slower than one degree a step.
  angle_speed *= roll_sign(random());
  can_damage = false;
}

void objArrowBounce::end_step() {
  constexpr double kSettling = 5;  // degrees a step

  objPiece::end_step();
  // Keeps the turning arrow a pixel clear of walls. In a tight gap the second test can undo the
  // first.
  if (meets_at(-1, 0, type::objBlock)) x += 1;
  if (meets_at(1, 0, type::objBlock)) x -= 1;
  if (meets_at(0, 1, type::objBlock)) {
    // Eases to the nearest multiple of 180, which is flat either way round: 100 degrees goes to
    // 180 in 16 steps, 80 goes to 0.
    image_angle = approach(image_angle, round_int(image_angle / 180) * 180, kSettling);
  } else {
    image_angle = std::fmod(image_angle + angle_speed, 360);
  }
}

void objSlimePiece::end_step() {
  objPiece::end_step();
  if (collide_x || collide_y) destroy();
}

void objSlugPiece::create() {
  objSlimePiece::create();
  tint_in_last_arena(*this, kPhantomAlpha);
}

objPiece& throw_shard(const Body& source, SpriteId sprite) {
  auto& shard = source.spawn<objPiece>(source.x, source.y);
  shard.sprite_index = sprite;
  // Adds to the rolled speed instead of replacing it, so shards still scatter: a source moving at
  // 5 shifts them all by 4.
  inherit_speed(shard, source);
  return shard;
}

objPiece& throw_rubble(const Instance& source, const Box& area, SpriteId sprite) {
  constexpr Range kLife{1.5, 4};

  const Point at = roll_pixel(source.random(), area);
  auto& rubble = source.spawn<objPieceTrail>(at.x, at.y);
  rubble.sprite_index = sprite;
  // Shortens the shard's life to between 75 and 200 steps.
  rubble.image_alpha = roll(source.random(), kLife);
  return rubble;
}

void inherit_speed(Body& flying, const Body& source) {
  constexpr double kShare = 0.8;
  flying.hsp += source.hsp * kShare;
  flying.vsp += source.vsp * kShare;
}

}  // namespace corvaleth
