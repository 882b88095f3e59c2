/*
 * Paces the game by sleeping until the schedule's next step, and measures how long the work
 * between two sleeps takes. All pacing uses the steady clock, so a change of the system's date
 * does not disturb it.
 */
#include "platform/desktop/system_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>
#include <thread>

namespace corvaleth {
namespace {

// The weight of the latest frame in the running mean.
constexpr double kSmoothing = 0.05;

std::int64_t steady_microseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

}  // namespace

SystemClock::SystemClock() : epoch(steady_microseconds()) {}

int SystemClock::await_steps() {
  const std::int64_t now = microseconds();
  // The first call has no earlier waking to measure from.
  if (woke >= 0)
    busy_microseconds = std::lerp(busy_microseconds, static_cast<double>(now - woke), kSmoothing);
  // When the step is already overdue the duration is negative, and the sleep returns at once.
  std::this_thread::sleep_for(std::chrono::microseconds(schedule.next_due() - now));
  woke = microseconds();
  return std::max(schedule.take(woke), 1);
}

std::int64_t SystemClock::microseconds() const { return steady_microseconds() - epoch; }

double SystemClock::utc_seconds() const {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int SystemClock::zone_offset_seconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  return localtime_r(&now, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

// A mean of 2000 busy microseconds gives 500 steps a second; the floor of 1 prevents a division by
// zero.
double SystemClock::uncapped_frame_rate() const { return std::micro::den / std::max(busy_microseconds, 1.0); }

std::uint64_t SystemClock::entropy() {
  std::random_device device;
  return std::uniform_int_distribution<std::uint64_t>()(device);
}

}  // namespace corvaleth
