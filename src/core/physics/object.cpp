/*
 * Moves an object through terrain one pixel at a time, so that a fast one can't skip a thin wall.
 * Fractions of speed wait in `cx` and `cy` until they make a whole pixel. The vertical part goes
 * first, then the horizontal one with slopes, and a hit informs the block before the speed
 * rebounds. A frozen step still notices liquid but doesn't move.
 */
#include "core/physics/object.h"

#include <utility>

#include "core/coop/coop_hooks.h"
#include "core/terrain/block.h"

namespace corvaleth {
namespace {

double rebound(double speed, double bounce) {
  constexpr double kLeastRebound = 0.2;
  const double back = -speed * bounce;
  // Ends endless small bounces: speed 3 with bounce 0.05 gives 0.15 and becomes 0.
  return less(std::abs(back), kLeastRebound) ? 0 : back;
}

}  // namespace

void objObject::create() { image_speed = 0; }

void objObject::end_step() {
  check_liquid();
  if (coop().scr_Multiplayer_PAUSE_WHILE_RECONNECTING() || StateWasStopedThisStep) return;

  limit_speed();
  // Kept before a collision changes the speeds, since fall damage needs the speed of impact.
  previous_hsp = hsp;
  previous_vsp = vsp;
  if (!collide) {
    x += hsp;
    y += vsp;
    return;
  }

  collide_x = collide_y = false;
  // With `cx` 0.5 and `hsp` 2.75 this gives 3 pixels and leaves 0.25.
  const int across = take_whole_pixels(cx, hsp);
  move_vertically(take_whole_pixels(cy, vsp));
  move_horizontally(across);
}

void objObject::check_liquid() {
  const bool was_in_water = std::exchange(in_water, meets_at(0, 0, type::objLiquid));
  // Splashes both on entering and on leaving.
  if (in_water != was_in_water) collide_water(weight);
}

void objObject::move_vertically(int pixels) {
  const int way = sign(pixels);
  for (int left = std::abs(pixels); left > 0; --left) {
    if (check_collision(0, way)) {
      bump(0, way);
      vsp = rebound(vsp, y_bounce);
      collide_y = true;
      return;
    }
    y += way;
  }
}

void objObject::move_horizontally(int pixels) {
  const int way = sign(pixels);
  for (int left = std::abs(pixels); left > 0; --left) {
    // Comes before the test, so that a one-pixel rise is already climbed and doesn't count as a
    // wall.
    if (slopes) follow_slope(way);
    if (check_collision(way, 0)) {
      bump(way, 0);
      hsp = rebound(hsp, x_bounce);
      collide_x = true;
      return;
    }
    x += way;
  }
}

void objObject::follow_slope(int way) {
  if (check_collision(way, 0)) {
    if (check_collision(way, -1)) return;
    end_swing();
    y -= 1;
  } else if (!check_collision(way, 1) && check_collision(way, 2)) {
    end_swing();
    y += 1;
  }
}

void objObject::bump(int dx, int dy) {
  end_swing();
  if (auto* block = instance_place<objBlock>(x + dx, y + dy)) {
    // Set first, so that on_bumped can tell who struck the block.
    block->entity = this;
    block->on_bumped();
  }
}

void objObject::end_swing() {
  if (state != State::rope_swing) return;
  state = State::normal;
  // Runs before the rebound, so a swing that hits terrain stops dead instead of bouncing.
  hsp = vsp = 0;
}

}  // namespace corvaleth
