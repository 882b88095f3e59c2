/*
 * Draws a scaled texture that crosses the edge of the frame by building a small texture of just
 * the visible pixels and copying that unscaled. It first rules out the cases left to the caller,
 * then clips the area, picks a source column and row for each visible pixel, and fills the copy
 * from `pixels`.
 */
#include "platform/sdl/copy_in_sight.h"

#include <SDL.h>

#include <vector>

namespace corvaleth {
namespace {

// Which of `from` pixels each of `count` pixels from `first` of a stretch to `to` pixels takes: the nearest,
// counted in 16-bit fractions from the middle of the first, as the software renderer counts it.
std::vector<int> samples(int from, int to, int first, int count) {
  // Stretching 2 pixels to 4 gives a step of 32768, half a pixel, and a start of 16384, so the
  // samples are 0, 0, 1, 1. The step is rounded down, so while first + count is at most `to`, no
  // sample reaches `from`. The shift fits 32 bits for `from` up to 65535.
  const std::uint32_t step = (static_cast<std::uint32_t>(from) << 16U) / static_cast<std::uint32_t>(to);
  std::uint32_t at = step / 2 + step * static_cast<std::uint32_t>(first);
  std::vector<int> taken(static_cast<std::size_t>(count));
  for (int& sample : taken) {
    sample = static_cast<int>(at >> 16U);
    at += step;
  }
  return taken;
}

}  // namespace

bool copy_in_sight(SDL_Renderer& target, Size frame, SDL_Texture& texture,
                   std::span<const std::uint32_t> pixels, const SDL_Rect& area) {
  int width = 0, height = 0;
  SDL_QueryTexture(&texture, nullptr, nullptr, &width, &height);
  const bool crosses =
      area.x < 0 || area.y < 0 || area.x + area.w > frame.width || area.y + area.h > frame.height;
  // Empty areas must leave here, as samples divides by the width and height.
  if (!crosses || (area.w == width && area.h == height) || area.w <= 0 || area.h <= 0) return false;
  // The lookup below counts on width times height pixels without gaps.
  if (pixels.size() != static_cast<std::size_t>(width) * height) return false;

  const SDL_Rect whole{0, 0, frame.width, frame.height};
  SDL_Rect shown{};
  // Wholly out of sight: true, as nothing is left for the caller to draw.
  if (!SDL_IntersectRect(&area, &whole, &shown)) return true;
  // With area.x at -100 the first visible column is number 100 of the stretch.
  const std::vector<int> columns = samples(width, area.w, shown.x - area.x, shown.w);
  const std::vector<int> rows = samples(height, area.h, shown.y - area.y, shown.h);
  const auto copy =
      own(SDL_CreateTexture(&target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, shown.w, shown.h),
          "make a texture");
  void* part = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(copy.get(), nullptr, &part, &pitch) != 0) throw_sdl_error("fill a texture");
  for (const int row : rows) {
    auto* next = static_cast<std::uint32_t*>(part);
    for (const int column : columns) *next++ = pixels[static_cast<std::size_t>(row) * width + column];
    // The pitch is in bytes and may be more than a row's pixels take, so the step to the next row
    // goes through char*.
    part = static_cast<char*>(part) + pitch;
  }
  SDL_UnlockTexture(copy.get());
  Uint8 red = 0, green = 0, blue = 0, alpha = 0;
  SDL_BlendMode blend{};
  // The tint, alpha and blend mode belong to the texture, not to its pixels, so the copy needs
  // them set anew to look the same.
  SDL_GetTextureColorMod(&texture, &red, &green, &blue);
  SDL_GetTextureAlphaMod(&texture, &alpha);
  SDL_GetTextureBlendMode(&texture, &blend);
  SDL_SetTextureColorMod(copy.get(), red, green, blue);
  SDL_SetTextureAlphaMod(copy.get(), alpha);
  SDL_SetTextureBlendMode(copy.get(), blend);
  SDL_RenderCopy(&target, copy.get(), nullptr, &shown);
  return true;
}

}  // namespace corvaleth
