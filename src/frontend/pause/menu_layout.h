#pragma once

#include <algorithm>
#include <cmath>

#include "platform/frame.h"
#include "runtime/numbers.h"

namespace corvaleth {

// Where a page's rows lie on the GUI: labels end left of the middle, and values begin right of it.
struct MenuLayout {
  static constexpr double kGutter = 16;
  static constexpr double kLabelWidth = 128;  // as far as a touch is concerned
  static constexpr double kSliderLength = 64;
  static constexpr int kFullPitch = 32;
  static constexpr double kFullPitchHeight = 224;

  MenuLayout(Size gui, int rows)
      : middle(gui.width / 2.0),
        pitch(std::min(kFullPitch, ceil_int(kFullPitch * gui.height / kFullPitchHeight))),
        first_y(gui.height / 2.0 - (rows - 1) / 2.0 * pitch) {}

  double row_y(int row) const { return first_y + row * pitch; }
  // A row's band reaches half a pitch up and down, both edges included.
  bool holds(int row, double y) const { return std::abs(y - row_y(row)) <= pitch / 2; }
  double label_x() const { return middle - kGutter; }
  double value_x() const { return middle + kGutter; }

  double middle, pitch, first_y;
};

}  // namespace corvaleth
