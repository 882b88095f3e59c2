#pragma once

#include <vector>

#include "runtime/instance.h"

namespace corvaleth {

// The centre of the bounding box.
double mid_x(const Instance& instance);
double mid_y(const Instance& instance);

// All of T's family that the caller would overlap if it stood there.
template <class T>
std::vector<T*> collision_multiple(const Instance& caller, double x, double y) {
  return caller.all_in<T>(caller.shape_at(x, y));
}

// No solid lies between the two points, tried every `step` pixels. The ends themselves are not tried.
bool line_of_sight(const Instance& caller, double x1, double y1, double x2, double y2, double step = 2);

bool mouse_over(const Instance& instance);

// Brings an instance that is more than `margin` outside the room in from the opposite side.
bool wrap(Instance& instance, double margin);

// Picks a tile's frame by its neighbours of that family: three columns (left edge, middle, right edge) of
// five rows (from the surface down).
void set_image_index(Instance& tile, TypeId family);

}  // namespace corvaleth
