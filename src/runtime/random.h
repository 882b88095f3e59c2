#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace corvaleth {

// The same seed gives the same draws with every compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0) : state(seed) {}

  void seed(std::uint64_t seed) { state = seed; }

  std::uint64_t bits();
  // From `low` up to, but without, `high`.
  double real(double low, double high);
  // From `low` to `high`, both included.
  int integer(int low, int high);

  template <class Range>
  auto choose(const Range& options) {
    return *(std::begin(options) + integer(0, static_cast<int>(std::size(options)) - 1));
  }
  template <class T>
  T choose(std::initializer_list<T> options) {
    return choose<std::initializer_list<T>>(options);
  }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (int last = static_cast<int>(items.size()) - 1; last > 0; --last) {
      std::swap(items[last], items[integer(0, last)]);
    }
  }

 private:
  std::uint64_t state;
};

}  // namespace corvaleth
