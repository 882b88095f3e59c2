#pragma once

#include <array>
#include <optional>

#include "runtime/input.h"

namespace corvaleth {

// In the order in which they win when the stick is held two ways.
enum class Way { down, up, left, right };

// The left stick as four buttons.
struct Stick {
  Stick(const Gamepad& pad, double threshold)
      : x(pad.axis(PadAxis::left_x)), y(pad.axis(PadAxis::left_y)), threshold(threshold) {}

  bool held(Way way) const {
    const std::array<double, 4> reach{y, -y, -x, x};
    return reach[static_cast<std::size_t>(way)] > threshold;
  }

  double x, y, threshold;
};

// A held stick pulses at once, and then at a steady beat.
class StickPulses {
 public:
  explicit StickPulses(int beat) : beat(beat) {}

  // Call it once a step.
  std::optional<Way> read(const Stick& stick) {
    std::optional<Way> pulse;
    for (const Way way : {Way::down, Way::up, Way::left, Way::right}) {
      int& steps = held_steps[static_cast<std::size_t>(way)];
      steps = stick.held(way) ? steps + 1 : 0;
      if (!pulse && steps > 0 && (steps == 1 || steps % beat == 0)) pulse = way;
    }
    return pulse;
  }

 private:
  int beat;
  std::array<int, 4> held_steps{};
};

}  // namespace corvaleth
