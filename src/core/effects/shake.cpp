/*
 * Shakes the view by moving it along an angle that swings about between jolts. As wait starts at
 * 1, the first jolt comes in the first end_step(): {4, 5, 4} jolts in steps 1, 5, 9 and 13, then
 * the object destroys itself.
 */
#include "core/effects/shake.h"

#include "runtime/game.h"

namespace corvaleth {

void objShake::create() { angle = random().integer(0, 360); }

void objShake::end_step() {
  if (--wait > 0) return;
  wait = left.delay;

  View& view = game().view();
  view.x += lengthdir_x(left.intensity, angle);
  view.y += lengthdir_y(left.intensity, angle);
  angle += random().integer(90, 270);  // roughly back the way it came
  if (--left.amount <= 0) destroy();
}

void screen_shake(const Instance& source, const Shake& shake) { source.spawn<objShake>(0, 0).left = shake; }

}  // namespace corvaleth
