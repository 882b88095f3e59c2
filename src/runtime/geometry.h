#pragma once

#include <algorithm>

namespace corvaleth {

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(Point, Point) = default;
};

// Whole pixels; all four edges belong to the box.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;

  constexpr int width() const { return right - left + 1; }
  constexpr int height() const { return bottom - top + 1; }
  constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  constexpr bool overlaps(const Box& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
  constexpr Box moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Box grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  constexpr Box intersection(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  friend bool operator==(const Box&, const Box&) = default;
};

// The regions that a collision query can ask about, besides a Point. Corners may come in any order.
struct Rectangle {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Circle {
  double x = 0, y = 0, radius = 0;
};

}  // namespace corvaleth
