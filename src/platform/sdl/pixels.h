#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/frame.h"

// Single pixels, as ARGB, for the files of this folder that work on them.

namespace corvaleth {

inline constexpr std::uint32_t kAlpha = 0xFF000000;
inline constexpr std::uint32_t kColours = 0x00FFFFFF;

constexpr std::uint32_t argb(std::uint32_t alpha, std::uint32_t red, std::uint32_t green,
                             std::uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr std::uint32_t alpha_of(std::uint32_t pixel) { return pixel >> 24; }
constexpr std::uint32_t red_of(std::uint32_t pixel) { return pixel >> 16 & UINT8_MAX; }
constexpr std::uint32_t green_of(std::uint32_t pixel) { return pixel >> 8 & UINT8_MAX; }
constexpr std::uint32_t blue_of(std::uint32_t pixel) { return pixel & UINT8_MAX; }

// Red and blue lie far enough apart to be mixed in one sum.
constexpr std::uint32_t blended(std::uint32_t over, std::uint32_t under) {
  constexpr std::uint32_t kRedAndBlue = 0xFF00FF, kGreenAlone = 0x00FF00, kWhole = 256;
  const std::uint32_t alpha = alpha_of(over) == SDL_ALPHA_OPAQUE ? kWhole : alpha_of(over);
  const auto mixed = [=](std::uint32_t channels) {
    return ((over & channels) * alpha + (under & channels) * (kWhole - alpha)) / kWhole & channels;
  };
  return mixed(kRedAndBlue) | mixed(kGreenAlone);
}

// Of a surface with 32 bits a pixel.
inline std::uint32_t* row_of(SDL_Surface& surface, int y) {
  return static_cast<std::uint32_t*>(surface.pixels) + y * (surface.pitch / sizeof(std::uint32_t));
}

// Of the picture's cut, in a sheet as load_sheet() gives it.
inline std::uint32_t pixel_of(const SDL_Surface& sheet, const PictureCommand& picture, int x, int y) {
  x += picture.left;
  y += picture.top;
  if (x < 0 || y < 0 || x >= sheet.w || y >= sheet.h) return 0;
  const SDL_Color pixel =
      static_cast<const SDL_Color*>(sheet.pixels)[y * (sheet.pitch / sizeof(SDL_Color)) + x];
  return argb(pixel.a, pixel.r, pixel.g, pixel.b) | (picture.silhouette ? kColours : 0);
}

}  // namespace corvaleth
