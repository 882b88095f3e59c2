/*
 * Holds a block to its start point like a spring: bumps add speed, friction wears it off, and a
 * pull that grows with distance brings it home.
 */
#include "world/blocks/push_block.h"

#include "core/helpers/approach.h"

namespace corvaleth {

void PushBlock::create() {
  objSolid::create();
  vsp_max = kind.vsp_max;
}

void PushBlock::end_step() {
  constexpr double kFriction = 0.03;

  objSolid::end_step();
  if (x == xstart && y == ystart) return;
  hsp = approach(hsp, 0, kFriction);
  vsp = approach(vsp, 0, kFriction);
  const double distance = point_distance(x, y, xstart, ystart);
  // 40 pixels out, a `pow` of 20 pulls by 2. Within a pixel there is no pull, so friction can stop
  // it.
  if (greater(distance, 1)) add_speed(distance / kind.pow, point_direction(x, y, xstart, ystart));
}

void PushBlock::on_bumped() { vsp += entity->vsp * entity->weight * kind.push; }

}  // namespace corvaleth
