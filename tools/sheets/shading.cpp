/*
 * Turns brightness into palette colours and gives flat silhouettes the look of volume. A paint
 * splits the range from 0 to 1 into equal bands, one for each colour of its ramp. The shading
 * manners work out a brightness for each pixel already in the shape, from its depth below the
 * edge, its height or its place in a row, and replace the pixel with the paint's colour. Bevels
 * turn the slope of the depths into a surface lean and pass it through the common light.
 */
#include "shading.h"

#include <algorithm>
#include <cmath>

namespace sheets {
namespace {

// How far each pixel of a shape lies from its edge: 1 on the rim, 0 outside.
class Depths {
 public:
  // The margin of one pixel stays at 0 and gives the rim something to measure from.
  explicit Depths(const Image& shape)
      : box_(shape.bounds().grown(1)), depths_(static_cast<size_t>(box_.width()) * box_.height()) {
    constexpr double kUnknown = 1e9;
    shape.each([&](int x, int y, Pixel) { cell(x, y) = kUnknown; });
    const Box inner = box_.grown(-1);
    // Two sweeps settle the distances: the first looks up and left, the second runs backward and
    // looks down and right. This relies on `each` going row by row from the top left. The middle
    // of a 5 by 5 square ends at 3.
    inner.each([&](int x, int y) { relax(x, y, -1); });
    inner.each(
        [&](int x, int y) { relax(inner.right - 1 - x + inner.left, inner.bottom - 1 - y + inner.top, 1); });
  }

  double at(int x, int y) const { return box_.contains(x, y) ? depths_[index(x, y)] : 0; }
  double deepest() const { return std::ranges::max(depths_); }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y - box_.top) * box_.width() + x - box_.left;
  }
  double& cell(int x, int y) { return depths_[index(x, y)]; }

  void relax(int x, int y, int side) {
    const double straight = std::min(at(x + side, y), at(x, y + side)) + 1;
    const double diagonal = std::min(at(x - 1, y + side), at(x + 1, y + side)) + std::sqrt(2.0);
    // A cell outside the shape already holds 0, so the minimum leaves it there.
    cell(x, y) = std::min({at(x, y), straight, diagonal});
  }

  Box box_;
  std::vector<double> depths_;
};

void shade_bevel(Image& shape, const Paint& paint, double bevel) {
  const Depths depths(shape);
  // Capped at the deepest point, so that the slopes of a very wide bevel meet in the middle.
  const double width = std::min(bevel, depths.deepest());
  // Slopes are measured over a wider patch on broad forms, or the edge's stair steps would streak them.
  const int reach = std::clamp(nearest(width / 2), 1, 4);
  shape.change([&](int x, int y, Pixel) {
    // Steep at the rim and flat further in: for a width of 4, depth 1 gives 0.975, depth 3 gives
    // 0.475, and from 4.9 on the face is flat.
    const double steepness = 1 - (depths.at(x, y) - 0.9) / width;
    if (width <= 0 || steepness <= 0) return paint.at(lit(0, 0));
    double out_x = 0;
    double out_y = 0;
    double weight = 0;
    Box{-reach, -reach, reach + 1, reach + 1}.each([&](int dx, int dy) {
      // Depth grows inward, so the sums are negated to point out of the shape.
      out_x -= dx * depths.at(x + dx, y + dy);
      out_y -= dy * depths.at(x + dx, y + dy);
      weight += dx * dx;
    });
    // An even slope of 1 sums to the full weight and leans fully. Where opposite slopes nearly
    // cancel, the floor of half the weight lets the lean fade out instead of blowing up a tiny
    // difference.
    const double length = std::max(std::hypot(out_x, out_y), weight / 2);
    return paint.at(lit(out_x / length * steepness, out_y / length * steepness));
  });
}

void shade_column(Image& shape, const Paint& paint) {
  const Box box = shape.box();
  for (int y = box.top; y < box.bottom; ++y) {
    // Each unbroken run in a row is a column of its own, with its own highlight. Setting start to
    // end lands on the gap, which the loop then steps over.
    for (int start = box.left; start < box.right; ++start) {
      int end = start;
      while (!shape.at(end, y).empty()) ++end;
      for (int x = start; x < end; ++x) {
        constexpr double kHighlight = 0.28;  // of the way across
        // Measured at pixel centres. In a run of 10, the first pixel gets a brightness of 0.68 and
        // the last 0.07.
        const double across = (x - start + 0.5) / (end - start);
        shape.set(x, y, paint.at(1 - std::abs(across - kHighlight) / (1 - kHighlight)));
      }
      start = end;
    }
  }
}

}  // namespace

Paint::Paint(const Palette& palette, const std::string& name) {
  // The palette refuses an empty ramp, so there is at least one colour, which the lookup below
  // depends on.
  for (const char letter : palette.ramp(name)) colours_.push_back(palette.colour(letter));
}

Pixel Paint::at(double brightness) const {
  const auto count = static_cast<double>(colours_.size());
  // With 4 colours, 0.3 falls in band 1. Values outside the range, and 1 itself, are held to the
  // end bands.
  return colours_[static_cast<size_t>(std::clamp(brightness * count, 0.0, count - 1))];
}

double lit(double lean_x, double lean_y) {
  // The floor covers leans longer than 1. A flat face comes to 0.56, one leaning fully up to 0.81,
  // and one leaning fully down falls just below 0, which a paint takes as its darkest.
  const double facing = std::sqrt(std::max(0.0, 1 - lean_x * lean_x - lean_y * lean_y));
  // A face turned to the viewer takes the ramp's middle; the lightest colour is kept for a small cap.
  return 0.39 - 0.30 * lean_x - 0.42 * lean_y + 0.17 * facing;
}

void shade(Image& shape, const Paint& paint, Command& command, double bevel) {
  // Read before the manner is chosen, so that the option is taken even when another manner wins.
  bevel = command.option("bevel", bevel);
  if (command.flag("glow")) {
    const Depths depths(shape);
    const double deepest = depths.deepest();
    // The rim is darkest. The stretch by 1.15 lets the middle reach the lightest band: with a
    // deepest point of 10 it comes to 1.09.
    shape.change([&](int x, int y, Pixel) { return paint.at((depths.at(x, y) - 0.5) / deepest * 1.15); });
  } else if (command.flag("fall")) {
    const Box box = shape.bounds();
    // Lightest at the top: over 10 rows the brightness falls from 0.95 to 0.05.
    shape.change([&](int, int y, Pixel) { return paint.at((box.bottom - y - 0.5) / box.height()); });
  } else if (command.flag("column")) {
    shade_column(shape, paint);
  } else if (paint.colours().size() == 1) {
    // One colour looks the same under any light, so the depths need not be worked out.
    shape.change([&](int, int, Pixel) { return paint.at(0); });
  } else {
    shade_bevel(shape, paint, bevel);
  }
}

double dither_threshold(int x, int y) {
  const auto cell = [](int column, int row) { return ((column ^ row) & 1) * 2 + (row & 1); };
  // The fine cell counts four times as much as the coarse one, which gives 16 different thresholds
  // in a 4 by 4 tile, from 0.5/16 to 15.5/16. Pixel (0, 0) gets 0.03 and its right neighbour 0.53.
  return (cell(x, y) * 4 + cell(x >> 1, y >> 1) + 0.5) / 16;
}

}  // namespace sheets
