#pragma once

#include "runtime/geometry.h"
#include "runtime/sprite.h"

namespace corvaleth {

// A mask as it lies in the room: moved, scaled, mirrored and turned.
class Shape {
 public:
  Shape() = default;
  Shape(const Sprite& mask, int x, int y, double xscale, double yscale, double angle)
      : bounds(mask.mask.moved(x, y)), mask(&mask), x(x), y(y), xscale(xscale), yscale(yscale), angle(angle) {
    if (xscale != 1 || yscale != 1 || angle != 0) transform_bounds();
  }

  // A shape without a mask meets nothing.
  bool empty() const { return mask == nullptr; }
  // It fills its bounding box, so no test need look further.
  bool is_box() const { return mask->exact.empty() && angle == 0; }
  const Box& box() const { return bounds; }

  bool covers(int pixel_x, int pixel_y) const;
  bool meets(const Shape& other) const;

 private:
  void transform_bounds();

  Box bounds;
  const Sprite* mask = nullptr;
  int x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  double cosine = 1, sine = 0;
};

enum class Precision : std::uint8_t { box, exact };

// What a collision query asks about. It is made from any of the plain figures, or from a shape.
class Region {
 public:
  Region(Point point);
  Region(Rectangle rectangle);
  Region(Line line);
  Region(Circle circle);
  Region(const Shape& shape)
      : kind(shape.empty() || shape.is_box() ? Kind::box : Kind::shape), bounds(shape.box()), shape(&shape) {}

  const Box& box() const { return bounds; }
  bool is_box() const { return kind == Kind::box; }
  // `target` must overlap box().
  bool meets(const Shape& target, Precision precision) const;

 private:
  enum class Kind : std::uint8_t { box, line, circle, shape };

  bool covers(int x, int y) const;
  bool line_meets(const Shape& target, bool whole_box) const;

  Kind kind = Kind::box;
  Box bounds;
  Line line;
  Circle circle;
  const Shape* shape = nullptr;  // a region lives no longer than the query that it is made for
};

}  // namespace corvaleth
