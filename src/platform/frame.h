#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/colour.h"

namespace corvaleth {

struct Size {
  int width = 0;
  int height = 0;

  friend bool operator==(Size, Size) = default;
};

// One PNG file of pictures. It outlives every frame that shows it.
struct Sheet {
  int number = 0;  // counts from 0, so a renderer can index its textures
  std::string path;
};

enum class Blend : std::uint8_t { normal, additive };

// All that follows is measured in pixels of the frame. Angles are degrees, counterclockwise.

// A cut of a sheet, scaled and then turned about its origin, which lands on (x, y).
struct PictureCommand {
  const Sheet* sheet = nullptr;
  int left = 0, top = 0, width = 0, height = 0;
  float origin_x = 0, origin_y = 0;  // in pixels of the cut
  float x = 0, y = 0;
  float xscale = 1, yscale = 1;  // a negative scale mirrors
  float angle = 0;
  Colour colour;  // multiplies the picture, or replaces its colours in a silhouette
  float alpha = 1;
  Blend blend = Blend::normal;
  bool silhouette = false;
};

// One letter, centred on (x, y). The renderer picks the face and whole multiple that come nearest to
// `size`, so that a letter's pixels always land on whole pixels of the frame.
struct GlyphCommand {
  char32_t letter = 0;
  float x = 0, y = 0;
  float size = 0;  // wanted height; a Hangul letter is as wide as that, any other half as wide
  float angle = 0;
  Colour top, bottom;
  float alpha = 1;
};

struct RectangleCommand {
  int left = 0, top = 0, width = 0, height = 0;
  Colour colour;
  float alpha = 1;
};

struct TriangleCommand {
  struct Corner {
    float x = 0, y = 0;
  };
  std::array<Corner, 3> corners;
  Colour colour;
  float alpha = 1;
};

using DrawCommand = std::variant<PictureCommand, GlyphCommand, RectangleCommand, TriangleCommand>;

// What one step drew, back to front, over black. The game always makes it; only a frame that
// somebody wants to see is turned into pixels.
struct Frame {
  Size size;
  std::vector<DrawCommand> commands;
};

}  // namespace corvaleth
