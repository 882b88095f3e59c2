#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sdl/handle.h"

namespace corvaleth {

// A picture as the stretches of its rows that show. Without a graphics card these are drawn many times
// quicker than a texture: gaps cost nothing, and what is opaque is merely copied.
class Strips {
 public:
  // ARGB pixels, repeated over `height` rows from `top`.
  void add_row(std::span<const std::uint32_t> row, int top, int height);
  // The target has 32 bits a pixel, red, green and blue as in ARGB.
  void draw(SDL_Surface& target, int left, int top) const;

 private:
  struct Strip {
    int left, top, width, height;
    int first_pixel;
    bool opaque;
  };

  std::vector<Strip> strips;
  std::vector<std::uint32_t> pixels;
};

}  // namespace corvaleth
