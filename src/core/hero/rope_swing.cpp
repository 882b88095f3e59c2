/*
 * Moves the hero on a rope as a damped pendulum and draws the line to the anchor. attach() fixes
 * length and angle, swing() then advances the angle and works the position out from it, and
 * retract() shortens only the drawn part. These three set draw_rope for draw(), and it stays
 * between 0 and rope_length.
 */
#include "core/hero/rope_swing.h"

#include "catalog/objects.h"
#include "catalog/sprites/hero.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

constexpr double kReach = 150;
constexpr double kMostAbove = 50;  // how far the hero may be above the anchor

// In degrees and steps.
constexpr double kPull = 0.1;
constexpr double kLean = 0.02;
constexpr double kFastestSwing = 3;
constexpr double kDamping = 0.993;

constexpr double kThrowSpeed = 20;
constexpr double kRetractSpeed = 10;
constexpr double kHandHeight = 16;
constexpr int kStripLength = 160;  // of sprRopeStrip

}  // namespace

const Instance* RopeSwing::anchor_in_reach(const Instance& hero) {
  const Instance* anchor = hero.world().nearest(type::objRope, hero.x, hero.y);
  // Only the nearest anchor is tried: if it fails, a farther one is not considered.
  const bool reached = anchor && hero.distance_to(*anchor) < kReach && hero.y > anchor->y - kMostAbove &&
                       !hero.any_in(Line{hero.x, hero.y, anchor->x, anchor->y}, type::objBlock);
  return reached ? anchor : nullptr;
}

void RopeSwing::attach(Point anchor, Point hero, double push) {
  grapple = anchor;
  rope_length = point_distance(anchor.x, anchor.y, hero.x, hero.y);
  rope_angle = point_direction(anchor.x, anchor.y, hero.x, hero.y);
  rope_angle_velocity = push;
  draw_rope = 0;
}

Point RopeSwing::swing(int lean) {
  draw_rope = std::min(draw_rope + kThrowSpeed, rope_length);

  // Straight down is 270 degrees, where the pull is 0. At 300, to the right, it takes 0.05 off the
  // speed and so turns him back; at 240 it adds 0.05.
  rope_angle_velocity += lean * kLean - lengthdir_x(kPull, rope_angle);
  rope_angle_velocity = std::clamp(rope_angle_velocity, -kFastestSwing, kFastestSwing);
  rope_angle += rope_angle_velocity;
  rope_angle_velocity *= kDamping;
  // Worked out from the anchor each time, so rounding errors do not add up.
  return {grapple.x + round_int(lengthdir_x(rope_length, rope_angle)),
          grapple.y + round_int(lengthdir_y(rope_length, rope_angle))};
}

void RopeSwing::retract() { draw_rope = std::max(0.0, draw_rope - kRetractSpeed); }

void RopeSwing::draw(Canvas& canvas, Point hero, int frame) const {
  // Also keeps the division below from a rope_length of 0, as before the first attach().
  if (draw_rope <= 0) return;

  const Point hands{hero.x, hero.y - kHandHeight};
  const double length = point_distance(hands.x, hands.y, grapple.x, grapple.y) * draw_rope / rope_length;
  canvas.sprite_part(sprRopeStrip, frame, {0, 0, std::min(round_int(length), kStripLength) - 1, 1}, hands.x,
                     hands.y, {.angle = point_direction(hands.x, hands.y, grapple.x, grapple.y)});
}

}  // namespace corvaleth
