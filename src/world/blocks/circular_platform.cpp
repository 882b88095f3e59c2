/*
 * Carries a block round its start point by working out each position from an angle instead of a
 * velocity. `advance` steps the angle and reports the move in whole pixels. On a peer that does
 * not simulate the block, the angle is worked back from the position after each base step.
 */
#include "world/blocks/circular_platform.h"

#include "catalog/sprites/world.h"
#include "core/coop/coop_hooks.h"

namespace corvaleth {
namespace {

constexpr int kFullTurn = 360;

}  // namespace

void CircularPlatform::create() {
  objSolidMoving::create();
  can_crush = true;
  breakable = once;
  if (once) {
    scr_Multiplayer_ONCE_Enviroment();
    return;
  }
  angle = random().integer(0, kFullTurn);
  if (is_snowy(room().id)) sprite_index = sprMountainSnowPlatform;
}

bool CircularPlatform::set_value(const RoomValue& value) {
  return value.assign("angle", angle) || objSolidMoving::set_value(value);
}

void CircularPlatform::end_step() {
  // Covers a connection that begins after the block was created.
  if (!delay_line && coop().scr_Multiplayer_IS_CONNECTED()) start_delay_line();
  objSolidMoving::end_step();
  if (!is_simulated_here()) catch_up_angle();
}

PlatformState CircularPlatform::advance() {
  constexpr double kAcceleration = 0.05, kTopSpeed = 1.5;

  // The angle moves by the old speed, so the first call does not turn it. Thirty calls bring the
  // speed from 0 to 1.5.
  angle = std::fmod(angle + spd, kFullTurn);
  spd = std::min(spd + kAcceleration, kTopSpeed);
  const Point to = place_at(angle);
  return {.at = to, .step_x = round_int(to.x - x), .step_y = round_int(to.y - y), .previous = {x, y}};
}

Point CircularPlatform::place_at(double degrees) const {
  constexpr double kRadius = 32;
  return {xstart + round_int(lengthdir_x(kRadius, degrees)),
          ystart + round_int(lengthdir_y(kRadius, degrees))};
}

// So that it goes on from where it is, should this peer take the room over.
void CircularPlatform::catch_up_angle() {
  // Tries whole degrees forward from the current angle, so the nearest match ahead wins. The exact
  // comparison works because `place_at` rounds its offsets; if nothing matches, the angle stays as
  // it was.
  for (int ahead = 0; ahead < kFullTurn; ++ahead) {
    if (place_at(angle + ahead) != Point{x, y}) continue;
    angle = std::fmod(angle + ahead, kFullTurn);
    return;
  }
}

}  // namespace corvaleth
