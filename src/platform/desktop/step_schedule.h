#pragma once

#include <algorithm>

#include "platform/clock.h"

namespace corvaleth {

// When each step is due, in microseconds. Times are counted from one beginning, so lateness never adds up.
class StepSchedule {
 public:
  // After a longer stall the lost time is given up: the game must not race on while the player cannot act.
  static constexpr int kMostStepsAtOnce = 5;

  std::int64_t next_due() const { return (taken * kMicroseconds + kStepsPerSecond - 1) / kStepsPerSecond; }

  // The steps that are due and not yet taken.
  int take(std::int64_t now) {
    const std::int64_t due = std::max<std::int64_t>(now * kStepsPerSecond / kMicroseconds + 1 - taken, 0);
    taken += due;
    return static_cast<int>(std::min<std::int64_t>(due, kMostStepsAtOnce));
  }

 private:
  static constexpr std::int64_t kMicroseconds = 1'000'000;

  std::int64_t taken = 0;
};

}  // namespace corvaleth
