/*
 * Turns a rider's wish into acceleration for a resting lift, which then gathers speed until a
 * vertical collision clears both. A peer that does not simulate the lift acts on the wish at once
 * and passes it on as well.
 */
#include "world/blocks/lift.h"

#include "catalog/sprites/core.h"
#include "core/helpers/space.h"
#include "core/hero/player.h"

namespace corvaleth {

void objLift::create() {
  objSolidMoving::create();
  can_crush = true;
  piece_sprite = sprBrickPiece;
  image_speed = 0.5;
}

void objLift::end_step() {
  constexpr double kTopSpeed = 3;

  objSolidMoving::end_step();
  if (collide_y) vsp = acc = 0;
  // A lift that changed position in this step counts as under way, even if its `vsp` is 0.
  if (equal(vsp, 0) && x == xprevious && y == yprevious) {
    for (const objPlayer* rider : collision_multiple<objPlayer>(*this, x, y - 1)) listen_to(*rider);
  }
  vsp = std::clamp(vsp + acc, -kTopSpeed, kTopSpeed);
}

void objLift::request(LiftDirection direction) {
  constexpr double kAcceleration = 0.025;
  // `vsp` is still 0 while the riders are heard, so the last of several decides.
  if (equal(vsp, 0)) acc = direction == LiftDirection::up ? -kAcceleration : kAcceleration;
}

void objLift::listen_to(const objPlayer& rider) {
  if (!rider.Elevator_check_up && !rider.Elevator_check_down) return;
  // Up wins if both are held.
  const LiftDirection direction = rider.Elevator_check_up ? LiftDirection::up : LiftDirection::down;
  request(direction);
  if (!is_simulated_here()) coop().scr_Multiplayer_Move_Elevator_In_Room(rider, *this, direction);
}

}  // namespace corvaleth
