#pragma once

#include "platform/clock.h"

namespace corvaleth {

// Time that passes only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::uint64_t seed = 0) : next_entropy(seed * kEntropyPerSeed) {}

  int zone_offset = 0;
  double frame_rate = 1000;

  // Sixty of these make exactly one second.
  void advance_step() { ++steps; }
  void advance_seconds(double seconds) { skipped += static_cast<std::int64_t>(seconds * kMicroseconds); }
  // Changes the date alone, as a player who sets the calendar does.
  void set_utc_seconds(double seconds) { start_date += seconds - utc_seconds(); }

  std::int64_t microseconds() const override { return skipped + steps * kMicroseconds / kStepsPerSecond; }
  double utc_seconds() const override {
    return start_date + static_cast<double>(microseconds()) / kMicroseconds;
  }
  int zone_offset_seconds() const override { return zone_offset; }
  double uncapped_frame_rate() const override { return frame_rate; }
  std::uint64_t entropy() override { return ++next_entropy; }

 private:
  static constexpr std::int64_t kMicroseconds = 1'000'000;
  // Keeps the sequences of different seeds apart.
  static constexpr std::uint64_t kEntropyPerSeed = 1'000'003;

  double start_date = 1'718'452'800;  // 15 June 2024, noon
  std::int64_t steps = 0;
  std::int64_t skipped = 0;
  std::uint64_t next_entropy;
};

}  // namespace corvaleth
