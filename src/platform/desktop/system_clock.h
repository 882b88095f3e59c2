#pragma once

#include "platform/clock.h"
#include "platform/desktop/step_schedule.h"

namespace corvaleth {

// The machine's own time, and the pace of the game by it.
class SystemClock final : public Clock {
 public:
  SystemClock();

  // Sleeps until a step is due, and answers how many are: more than one after a stall, but never many.
  int await_steps();

  std::int64_t microseconds() const override;
  double utc_seconds() const override;
  int zone_offset_seconds() const override;
  double uncapped_frame_rate() const override;
  std::uint64_t entropy() override;

 private:
  std::int64_t epoch;
  StepSchedule schedule;
  std::int64_t woke = -1;
  double busy_microseconds = 1000;  // a running mean of the time between two sleeps
};

}  // namespace corvaleth
