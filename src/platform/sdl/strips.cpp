/*
 * Cuts each row of a picture into runs of equal cover and drops the empty ones. Drawing lays the
 * kept runs onto a surface, clipped to its edges. Runs find their pixels in one shared list by
 * index, since growing the list may move it.
 */
#include "platform/sdl/strips.h"

#include <algorithm>

#include "platform/sdl/pixels.h"

namespace corvaleth {
namespace {

enum class Cover : std::uint8_t { none, part, whole };

Cover cover_of(std::uint32_t pixel) {
  if (alpha_of(pixel) == SDL_ALPHA_TRANSPARENT) return Cover::none;
  return alpha_of(pixel) == SDL_ALPHA_OPAQUE ? Cover::whole : Cover::part;
}

}  // namespace

void Strips::add_row(std::span<const std::uint32_t> row, int top, int height) {
  for (auto begin = row.begin(); begin != row.end();) {
    const Cover cover = cover_of(*begin);
    const auto end = std::find_if(begin, row.end(), [cover](auto pixel) { return cover_of(pixel) != cover; });
    if (cover != Cover::none) {
      // The list's size is read before the insert below, so it marks where this run's pixels will
      // begin.
      strips.push_back({.left = static_cast<int>(begin - row.begin()),
                        .top = top,
                        .width = static_cast<int>(end - begin),
                        .height = height,
                        .first_pixel = static_cast<int>(pixels.size()),
                        .opaque = cover == Cover::whole});
      pixels.insert(pixels.end(), begin, end);
    }
    begin = end;
  }
}

void Strips::draw(SDL_Surface& target, int left, int top) const {
  for (const Strip& strip : strips) {
    const int x = left + strip.left;
    const int first = std::max(x, 0);
    const int width = std::min(x + strip.width, target.w) - first;
    if (width <= 0) continue;

    // Skips what the left edge cuts off: a strip 10 wide at x = -3 starts 3 pixels in and draws at
    // most 7.
    const std::uint32_t* from = &pixels[strip.first_pixel + first - x];
    const int bottom = std::min(top + strip.top + strip.height, target.h);
    for (int y = std::max(top + strip.top, 0); y < bottom; ++y) {
      std::uint32_t* to = row_of(target, y) + first;
      strip.opaque ? std::copy_n(from, width, to) : std::transform(from, from + width, to, to, blended);
    }
  }
}

}  // namespace corvaleth
