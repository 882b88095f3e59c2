/*
 * Answers questions about where instances are, such as their centre, what blocks a view and
 * whether the mouse is on them. It also wraps them around the room and picks tile frames from
 * their neighbours.
 */
#include "core/helpers/space.h"

#include "catalog/objects.h"
#include "runtime/input.h"

namespace corvaleth {
namespace {

bool wrap_coordinate(double& coordinate, double size, double margin) {
  if (coordinate >= -margin && coordinate <= size + margin) return false;
  coordinate = coordinate < -margin ? size + margin : -margin;
  return true;
}

}  // namespace

double mid_x(const Instance& instance) {
  const Box box = instance.bbox();
  return (box.left + box.right) / 2.0;
}

double mid_y(const Instance& instance) {
  const Box box = instance.bbox();
  return (box.top + box.bottom) / 2.0;
}

bool line_of_sight(const Instance& caller, double x1, double y1, double x2, double y2, double step) {
  const double distance = point_distance(x1, y1, x2, y2);
  // A distance of 5 with a step of 2 is tried at 2 and 4, so a solid thinner than the step can be
  // missed.
  for (int probe = 1; less(probe * step, distance); ++probe) {
    const double share = probe * step / distance;
    if (caller.any_in(Point{x1 + (x2 - x1) * share, y1 + (y2 - y1) * share}, type::objSolid)) return false;
  }
  return true;
}

bool mouse_over(const Instance& instance) {
  const Pointer& mouse = instance.input().pointer();
  return mouse.known && instance.touches(mouse.room, Precision::box);
}

bool wrap(Instance& instance, double margin) {
  const bool sideways = wrap_coordinate(instance.x, instance.room().width, margin);
  // The x axis is wrapped beforehand, because `||` would skip the second call if the first had
  // returned true.
  return wrap_coordinate(instance.y, instance.room().height, margin) || sideways;
}

void set_image_index(Instance& tile, TypeId family) {
  constexpr int kRows = 5;
  const auto neighbour = [&](int columns, int rows) {
    return tile.place_meeting(tile.x + columns * kCellSize, tile.y + rows * kCellSize, family);
  };
  const auto row = [&] {
    if (!neighbour(0, -1)) return 0;
    if (!neighbour(0, -2)) return 1;
    // Reached with at least two tiles above, so a tile with nothing beneath it is the bottom row.
    if (!neighbour(0, 1)) return 4;
    return neighbour(0, -3) ? 3 : 2;
  };

  const bool left = neighbour(-1, 0);
  const bool right = neighbour(1, 0);
  // A tile with no neighbour at either side keeps the frame it has.
  if (!left && !right) return;
  const int column = !left ? 0 : right ? 1 : 2;
  tile.image_index = kRows * column + row();
}

}  // namespace corvaleth
