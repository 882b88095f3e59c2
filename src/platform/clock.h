#pragma once

#include <cstdint>

namespace corvaleth {

inline constexpr int kStepsPerSecond = 60;

class Clock {
 public:
  virtual ~Clock() = default;

  // Since the program began; never runs backwards.
  virtual std::int64_t microseconds() const = 0;

  // The date, in seconds since 1970 (UTC), and what local time adds to it.
  virtual double utc_seconds() const = 0;
  virtual int zone_offset_seconds() const = 0;

  // The steps a second that the machine would reach if it never slept.
  virtual double uncapped_frame_rate() const = 0;

  // A fresh seed at each call: unpredictable in play, a fixed sequence in tests.
  virtual std::uint64_t entropy() = 0;
};

}  // namespace corvaleth
