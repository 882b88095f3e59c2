#pragma once

#include <vector>

#include "palette.h"

namespace sheets {

// A rectangle of pixels; right and bottom lie just outside it.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return width() <= 0 || height() <= 0; }
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Box grown(int margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
  Box joined(const Box& other) const;

  template <class Visit>
  void each(Visit visit) const {
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) visit(x, y);
    }
  }
};

// Pixels on an endless plane, with the pivot at (0, 0). It grows to hold whatever is drawn.
class Image {
 public:
  Image() = default;
  explicit Image(const Box& box);

  const Box& box() const { return box_; }
  // The smallest box around the pixels that are not empty.
  Box bounds() const;
  bool has_colour() const;

  Pixel at(int x, int y) const { return box_.contains(x, y) ? pixels_[index(x, y)] : Pixel{}; }
  void set(int x, int y, Pixel pixel);
  void move(int dx, int dy) { box_ = {box_.left + dx, box_.top + dy, box_.right + dx, box_.bottom + dy}; }
  Image cropped(const Box& box) const;

  // Calls visit(x, y, pixel) for each pixel that is not empty.
  template <class Visit>
  void each(Visit visit) const {
    box_.each([&](int x, int y) {
      if (const Pixel pixel = pixels_[index(x, y)]; !pixel.empty()) visit(x, y, pixel);
    });
  }

  // Replaces each pixel that is not empty by change(x, y, pixel).
  template <class Change>
  void change(Change change) {
    each([&](int x, int y, Pixel pixel) { pixels_[index(x, y)] = change(x, y, pixel); });
  }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y - box_.top) * box_.width() + x - box_.left;
  }

  Box box_;
  std::vector<Pixel> pixels_;
};

// What is seen when one colour, perhaps translucent, lies over another.
Pixel over(Pixel top, Pixel beneath);

// Lays a picture over another with its pivot at (x, y).
void paste(Image& target, const Image& picture, int x, int y);

// Mirrored and scaled, then sheared, then turned clockwise, all about the pivot.
struct Transform {
  double scale_x = 1, scale_y = 1;
  double shear = 0;  // pixels to the right for each pixel above the pivot
  double degrees = 0;
};

Image transformed(const Image& image, const Transform& transform);

}  // namespace sheets
