/*
 * Tests terrain for a moving body, changes its speed within limits and splashes liquid. The two
 * speed setters fold the built-in motion into `hsp` and `vsp`, which the splash then reads for its
 * kick and its drops. check_collision reads `vsp` as well, so its answer depends on the direction
 * of travel.
 */
#include "core/physics/body.h"

#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr double kSplashReach = 16;
constexpr double kSplashSpread = 96;  // the kick would fade to nothing at this distance
constexpr double kDropsPerSpeed = 0.75;
constexpr double kDropScatter = 15;  // degrees

void throw_drop(const Body& body, const Instance& point) {
  Random& random = body.random();
  const double speed = random.real(0, std::hypot(body.hsp, body.vsp));
  const double heading = point_direction(0, 0, body.hsp, body.vsp);
  // About half the drops fly anywhere, the rest within 15 degrees of the body's course. The
  // negated `abs` below sends them upward even when the body falls.
  const double direction =
      random.integer(0, 1) == 0 ? random.integer(0, 360) : heading + random.real(-kDropScatter, kDropScatter);

  Instance& drop = body.spawn(type::objLiquidDrop, point.x, point.y);
  drop.image_blend = point.image_blend;
  drop.set_velocity(lengthdir_x(speed, direction), -std::abs(lengthdir_y(speed, direction)));
}

}  // namespace

bool Body::check_collision(double dx, double dy) const {
  if (meets_at(dx, dy, type::objSolid)) return true;
  if (fallthrough || less(vsp, 0)) return false;
  // A body that would still overlap the platform one pixel higher is already inside it, so it
  // passes.
  return meets_at(dx, dy, type::objSemiSolid) && !meets_at(dx, dy - 1, type::objSemiSolid);
}

void Body::add_speed(double size, double direction) {
  hsp += hspeed() + lengthdir_x(size, direction);
  vsp += vspeed() + lengthdir_y(size, direction);
  set_motion(0, Instance::direction());
  limit_speed();
}

void Body::set_speed(double size, double direction) {
  hsp = vsp = 0;
  // Cleared first, or add_speed would add the old built-in speed to the new one.
  set_motion(0, Instance::direction());
  add_speed(size, direction);
}

void Body::limit_speed() {
  hsp = std::clamp(hsp, -hsp_max, hsp_max);
  vsp = std::clamp(vsp, -vsp_max, vsp_max);
}

void Body::collide_water(double splash_weight) const {
  const int drops = round_int(std::abs(vsp) * kDropsPerSpeed);
  for (Instance* point : world().all(type::objLiquidPoint)) {
    const double distance = std::abs(point->x - x);
    if (at_least(distance, kSplashReach)) continue;
    // With `vsp` 8, weight 1 and distance 12 the kick is 8 * 84 / 96 = 7, with six drops for this
    // point.
    point->set_velocity(0, vsp * splash_weight * (kSplashSpread - distance) / kSplashSpread);
    for (int count = 0; count < drops; ++count) throw_drop(*this, *point);
  }
}

}  // namespace corvaleth
