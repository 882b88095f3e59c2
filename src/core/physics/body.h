#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// Anything with a speed of its own: creatures, blocks, shots, and the avatars of other players.
class Body : public Instance {
 public:
  double hsp = 0, vsp = 0;  // pixels a step
  double hsp_max = 10, vsp_max = 10;
  double weight = 1;         // how hard it splashes and pushes
  int facing = 1;            // 1 right, -1 left
  bool fallthrough = false;  // it passes one-way platforms

  // Terrain would block it, moved by that much. A one-way platform blocks only with its top row, and only
  // what is not rising.
  bool check_collision(double dx, double dy) const;
  bool on_ground() const { return check_collision(0, 1); }
  // Its mask, moved by that much, meets one of the family.
  bool meets_at(double dx, double dy, TypeId family) const { return place_meeting(x + dx, y + dy, family); }

  // Both keep to the limits and end any built-in motion, which adding takes over.
  void add_speed(double size, double direction);
  void set_speed(double size, double direction);
  void limit_speed();

  // Kicks the surface points near it and throws drops, each in its point's `image_blend`.
  void collide_water(double splash_weight) const;
};

constexpr Rectangle rectangle_of(const Box& box) {
  return {static_cast<double>(box.left), static_cast<double>(box.top), static_cast<double>(box.right),
          static_cast<double>(box.bottom)};
}

// Adds a speed to a remainder and takes the whole pixels out, which leaves it from 0 up to 1.
constexpr int take_whole_pixels(double& remainder, double speed) {
  remainder += speed;
  const int whole = floor_int(remainder);
  remainder -= whole;
  return whole;
}

}  // namespace corvaleth
