/*
 * Draws random numbers in the shapes the world code needs: reals from a range, whole numbers from
 * a count, offsets, frames, signs and pixels.
 */
#pragma once

#include "runtime/particles.h"
#include "runtime/random.h"

namespace corvaleth {

inline constexpr Range kAnyDirection{0, 360};

// Whole numbers, both ends included.
struct Count {
  int least = 0;
  int most = 0;
};

inline double roll(Random& random, Range range) { return random.real(range.low, range.high); }
inline int roll(Random& random, Count count) { return random.integer(count.least, count.most); }
inline double roll_offset(Random& random, double reach) { return random.real(-reach, reach); }
// Eight frames give 0 to 7. There must be at least one, or the upper end falls below the lower.
inline int roll_frame(Random& random, int frames) { return random.integer(0, frames - 1); }
inline int roll_sign(Random& random) { return random.choose({-1, 1}); }

inline Point roll_pixel(Random& random, const Box& box) {
  return {static_cast<double>(random.integer(box.left, box.right)),
          static_cast<double>(random.integer(box.top, box.bottom))};
}

}  // namespace corvaleth
