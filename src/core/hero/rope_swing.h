#pragma once

#include "runtime/instance.h"

namespace corvaleth {

// The hero's rope: a pendulum about an anchor, and the line that is drawn to it.
class RopeSwing {
 public:
  // The nearest objRope, if the hero could throw a rope to it.
  static const Instance* anchor_in_reach(const Instance& hero);

  // `push` is the first angular speed, in degrees a step.
  void attach(Point anchor, Point hero, double push);
  // One step of the swing, leaning left (-1) or right (1). Answers where the hero is to be next.
  Point swing(int lean);
  void retract();
  void draw(Canvas& canvas, Point hero, int frame) const;

 private:
  Point grapple;
  double rope_length = 0;
  double rope_angle = 0;  // from the anchor to the hero
  double rope_angle_velocity = 0;
  double draw_rope = 0;  // how much of its length shows
};

}  // namespace corvaleth
