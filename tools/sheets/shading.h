#pragma once

#include <string>

#include "command.h"
#include "image.h"

namespace sheets {

// A ramp, spread over brightness from 0 to 1 in clean bands.
class Paint {
 public:
  Paint(const Palette& palette, const std::string& name);

  Pixel at(double brightness) const;
  const std::vector<Pixel>& colours() const { return colours_; }

 private:
  std::vector<Pixel> colours_;
};

// The brightness of a surface whose normal leans so far right and down, lit from the top left.
double lit(double lean_x, double lean_y);

// Paints a silhouette as a volume, in the manner that the command's options ask for: bevel=N (the
// default, with the width given here), glow, fall or column.
void shade(Image& shape, const Paint& paint, Command& command, double bevel);

// The threshold from 0 to 1 of an ordered dither at a pixel.
double dither_threshold(int x, int y);

// A half, up or down by turns as on a chessboard: it knits the seam between two bands.
inline double checker(int x, int y) { return ((x + y) & 1) - 0.5; }

}  // namespace sheets
