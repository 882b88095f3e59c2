/*
 * Decides whether masks and plain figures touch, pixel by pixel where boxes are not enough. A
 * Shape works out its bounding box when it is made, and covers() turns a room pixel back into the
 * mask to look it up. Both meets() methods settle the cheap box cases first and scan only the
 * overlap of the two boxes.
 */
#include "runtime/shape.h"

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

template <class Test>
bool any_pixel(const Box& box, Test test) {
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (test(x, y)) return true;
    }
  }
  return false;
}

Box box_between(double x1, double y1, double x2, double y2) {
  return {round_int(std::min(x1, x2)), round_int(std::min(y1, y2)), round_int(std::max(x1, x2)),
          round_int(std::max(y1, y2))};
}

// Narrows [enter, leave] to the part of a line that lies between two edges on one axis.
void clip(double start, double length, double low, double high, double& enter, double& leave) {
  // A line that does not move along this axis leaves the interval alone. It already lies between
  // the edges, because Region::meets requires overlapping boxes.
  if (length == 0) return;
  const double at_low = (low - start) / length;
  const double at_high = (high - start) / length;
  enter = std::max(enter, std::min(at_low, at_high));
  leave = std::min(leave, std::max(at_low, at_high));
}

}  // namespace

void Shape::transform_bounds() {
  if (angle != 0) {
    cosine = std::cos(radians(angle));
    sine = std::sin(radians(angle));
  }
  // The outer edges of the mask's pixels, so that a mirrored mask keeps its size.
  const Box& edges = mask->mask;
  Point least{HUGE_VAL, HUGE_VAL};
  Point most{-HUGE_VAL, -HUGE_VAL};
  for (const double across : {edges.left * xscale, (edges.right + 1) * xscale}) {
    for (const double down : {edges.top * yscale, (edges.bottom + 1) * yscale}) {
      const Point corner{across * cosine + down * sine, down * cosine - across * sine};
      least = {std::min(least.x, corner.x), std::min(least.y, corner.y)};
      most = {std::max(most.x, corner.x), std::max(most.y, corner.y)};
    }
  }
  // Box edges are inclusive, hence the -1: a mask over 0 to 15 at xscale 2 has outer edges 0 and
  // 32 and covers 0 to 31, and at xscale -1 it covers -16 to -1. The max keeps at least one pixel
  // when a scale shrinks the mask to nothing.
  const int left = round_int(least.x);
  const int top = round_int(least.y);
  bounds =
      Box{left, top, std::max(left, round_int(most.x) - 1), std::max(top, round_int(most.y) - 1)}.moved(x, y);
}

bool Shape::covers(int pixel_x, int pixel_y) const {
  if (!bounds.contains(pixel_x, pixel_y)) return false;
  if (is_box()) return true;
  if (xscale == 0 || yscale == 0) return false;

  // Undoes the move, the turn and the scale, in that order, for the pixel's centre. The turn is
  // the inverse of the one in transform_bounds, so the signs of the sines must change together.
  const double across = pixel_x + 0.5 - x;
  const double down = pixel_y + 0.5 - y;
  const int mask_x = floor_int((across * cosine - down * sine) / xscale);
  const int mask_y = floor_int((across * sine + down * cosine) / yscale);
  if (!mask->mask.contains(mask_x, mask_y)) return false;
  // Mask coordinates count from the sprite's origin, while exact is stored row by row from its top
  // left corner. With the origin at (8, 8), mask pixel (-8, -8) is entry 0.
  return mask->exact.empty() ||
         mask->exact[(mask_y + mask->origin_y) * mask->width + mask_x + mask->origin_x];
}

bool Shape::meets(const Shape& other) const {
  // empty() has to be asked before is_box(), which reads the mask.
  if (empty() || other.empty() || !bounds.overlaps(other.bounds)) return false;
  if (is_box() && other.is_box()) return true;
  return any_pixel(bounds.intersection(other.bounds),
                   [&](int at_x, int at_y) { return covers(at_x, at_y) && other.covers(at_x, at_y); });
}

Region::Region(Point point) : bounds(box_between(point.x, point.y, point.x, point.y)) {}

Region::Region(Rectangle rectangle)
    : bounds(box_between(rectangle.x1, rectangle.y1, rectangle.x2, rectangle.y2)) {}

Region::Region(Line line)
    : kind(Kind::line), bounds(box_between(line.x1, line.y1, line.x2, line.y2)), line(line) {}

Region::Region(Circle circle)
    : kind(Kind::circle),
      bounds(box_between(circle.x - circle.radius, circle.y - circle.radius, circle.x + circle.radius,
                         circle.y + circle.radius)),
      circle(circle) {}

bool Region::covers(int x, int y) const {
  if (kind == Kind::circle) return at_most(point_distance(x, y, circle.x, circle.y), circle.radius);
  // Lines never get here, as meets() hands them to line_meets; they have no shape to ask.
  return kind == Kind::box || shape->covers(x, y);
}

bool Region::meets(const Shape& target, Precision precision) const {
  const bool whole_box = precision == Precision::box || target.is_box();
  const Box& box = target.box();
  if (kind == Kind::line) return line_meets(target, whole_box);
  if (whole_box && kind == Kind::box) return true;
  if (whole_box && kind == Kind::circle) {
    // The box's pixel nearest to the centre decides: if the circle does not reach that one, it
    // reaches none.
    return covers(std::clamp(round_int(circle.x), box.left, box.right),
                  std::clamp(round_int(circle.y), box.top, box.bottom));
  }
  return any_pixel(bounds.intersection(box),
                   [&](int x, int y) { return covers(x, y) && (whole_box || target.covers(x, y)); });
}

bool Region::line_meets(const Shape& target, bool whole_box) const {
  const Box& box = target.box();
  const double dx = line.x2 - line.x1;
  const double dy = line.y2 - line.y1;
  double enter = 0;
  double leave = 1;
  // A pixel spans half a unit to each side of its coordinate, which agrees with the rounding of
  // the probes below.
  clip(line.x1, dx, box.left - 0.5, box.right + 0.5, enter, leave);
  clip(line.y1, dy, box.top - 0.5, box.bottom + 0.5, enter, leave);
  if (enter > leave) return false;
  if (whole_box) return true;

  // Probes lie at most one pixel apart on the longer axis: with dx 12, dy 4 and the stretch from
  // 0.25 to 0.75 there are 6 steps. At least one step is kept, so a line of no length does not
  // divide by zero.
  const int probes = std::max(1, ceil_int(std::max(std::abs(dx), std::abs(dy)) * (leave - enter)));
  for (int probe = 0; probe <= probes; ++probe) {
    const double along = std::lerp(enter, leave, probe / static_cast<double>(probes));
    if (target.covers(round_int(line.x1 + dx * along), round_int(line.y1 + dy * along))) return true;
  }
  return false;
}

}  // namespace corvaleth
