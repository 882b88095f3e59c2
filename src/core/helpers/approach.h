#pragma once

#include "runtime/numbers.h"

namespace corvaleth {

// Moves `value` toward `target` by `step`, without passing it.
constexpr double approach(double value, double target, double step) {
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

// Closes that fraction of the gap, and the whole of a gap too small to see.
constexpr double smooth_approach(double value, double target, double fraction) {
  constexpr double kArrived = 0.0005;
  const double gap = target - value;
  return gap < kArrived && gap > -kArrived ? target : value + gap * fraction;
}

}  // namespace corvaleth
