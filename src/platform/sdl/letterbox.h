#pragma once

#include <algorithm>
#include <cmath>

#include "platform/frame.h"

namespace corvaleth {

// Where a picture lies in a window: as large as fits, in its own proportions, in the middle.
struct Letterbox {
  Letterbox(Size window, Size picture) : window(window) {
    const double scale = std::min(1.0 * window.width / picture.width, 1.0 * window.height / picture.height);
    width = std::max(1, static_cast<int>(std::lround(picture.width * scale)));
    height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
    left = (window.width - width) / 2;
    top = (window.height - height) / 2;
  }

  // From 0 to 1 within the picture.
  double across(double window_x) const { return (window_x - left) / width; }
  double down(double window_y) const { return (window_y - top) / height; }

  Size window;
  int left, top, width, height;
};

}  // namespace corvaleth
