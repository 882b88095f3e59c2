#pragma once

#include <array>
#include <optional>

#include "core/pad_scan.h"
#include "runtime/input.h"

namespace corvaleth {

// In the order in which they win when the stick is held two ways.
enum class Way { down, up, left, right };

// The left stick as four buttons.
struct Stick {
  static constexpr double kHalfWay = 0.5;

  explicit Stick(const Gamepad& pad, double threshold = kHalfWay)
      : x(pad.axis(PadAxis::left_x)), y(pad.axis(PadAxis::left_y)), threshold(threshold) {}

  // How far it leans that way: from -1 to 1.
  double reach(Way way) const {
    const std::array<double, 4> reaches{y, -y, -x, x};
    return reaches[static_cast<std::size_t>(way)];
  }
  bool held(Way way) const { return reach(way) > threshold; }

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

  // For a row of choices: 1 for a step to the right by arrow key, d-pad or stick, -1 to the left, else 0.
  // Call it once a step, in place of read().
  int read_sideways(const Input& input) {
    const Gamepad& pad = menu_pad(input);
    const std::optional<Way> pulse = read(Stick(pad));
    const auto asked = [&](Key key, PadButton button, Way way) {
      return input.keyboard().pressed(key) || pad.pressed(button) || pulse == way;
    };
    return asked(Key::right, PadButton::right, Way::right) - asked(Key::left, PadButton::left, Way::left);
  }

 private:
  int beat;
  std::array<int, 4> held_steps{};
};

// A stick that, once it has counted, rests so many steps whether it is held or not.
class StickRest {
 public:
  explicit StickRest(int rest) : rest(rest) {}

  // Call it once a step: whether the stick may count in this one.
  bool awake() { return --steps_left <= 0; }
  void counted() { steps_left = rest; }

 private:
  int rest;
  int steps_left = 0;
};

}  // namespace corvaleth
