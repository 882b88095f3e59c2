#include "runtime/random.h"

namespace corvaleth {

// SplitMix64: one word of state, and every seed is a good one.
std::uint64_t Random::bits() {
  std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EB;
  return mixed ^ (mixed >> 31);
}

double Random::real(double low, double high) {
  const double share = static_cast<double>(bits() >> 11) * 0x1.0p-53;
  return low + (high - low) * share;
}

int Random::integer(int low, int high) {
  if (high < low) std::swap(low, high);
  const auto choices = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
  return static_cast<int>(low + static_cast<std::int64_t>(bits() % choices));
}

}  // namespace corvaleth
