#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvaleth {

// Ten steps of 0.1 do not make exactly 1, so stepped values are compared with this much slack.
inline constexpr double kTolerance = 0.00001;

constexpr bool equal(double a, double b) { return a - b <= kTolerance && b - a <= kTolerance; }
constexpr bool less(double a, double b) { return a < b - kTolerance; }
constexpr bool greater(double a, double b) { return a > b + kTolerance; }
constexpr bool at_most(double a, double b) { return !greater(a, b); }
constexpr bool at_least(double a, double b) { return !less(a, b); }

// Rounds down, counting what lies within the tolerance below a whole number as that number.
// Defined for every input: the absurd is cut to a billion, and not-a-number goes with it.
constexpr int floor_int(double value) {
  constexpr double kLimit = 1e9;
  const double lifted = value + kTolerance;
  const double bounded = lifted > -kLimit ? (lifted < kLimit ? lifted : kLimit) : -kLimit;
  const int cut = static_cast<int>(bounded);
  return cut > bounded ? cut - 1 : cut;
}
constexpr int ceil_int(double value) { return -floor_int(-value); }
// Halves round up, below zero too.
constexpr int round_int(double value) { return floor_int(value + 0.5); }

constexpr int sign(double value) { return greater(value, 0) - less(value, 0); }

// Directions are degrees, counterclockwise from the right, with y growing downward.
constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }
inline double lengthdir_x(double length, double direction) { return length * std::cos(radians(direction)); }
inline double lengthdir_y(double length, double direction) { return -length * std::sin(radians(direction)); }

inline double point_distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

// From 0 up to 360; 0 from a point to itself.
inline double point_direction(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0;
  const double degrees = std::atan2(y1 - y2, x2 - x1) * 180 / std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

}  // namespace corvaleth
