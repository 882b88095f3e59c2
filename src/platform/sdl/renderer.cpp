#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/folder.h"
#include "platform/sdl/copy_in_sight.h"
#include "platform/sdl/pixels.h"
#include "platform/sdl/turned_picture.h"

namespace corvaleth {
namespace {

constexpr int kMostMagnification = 8;
// Whatever is larger than this many pixels is a runaway number, and is not drawn.
constexpr double kLargest = 16384;

std::string read_glyphs(Folder& data) {
  std::optional<std::string> file = data.read(glyph_file::kName);
  if (!file) throw std::runtime_error("cannot read " + data.path(glyph_file::kName));
  return std::move(*file);
}

int nearest(double value) { return static_cast<int>(std::floor(value + 0.5)); }

Uint8 opacity(float alpha) {
  return alpha > 0 ? static_cast<Uint8>(nearest(std::min(alpha, 1.0F) * SDL_ALPHA_OPAQUE)) : 0;
}

// x * y / 255, rounded down, for any two channels.
struct Products {
  constexpr Products() {
    for (int x = 0; x <= UINT8_MAX; ++x) {
      for (int y = 0; y <= UINT8_MAX; ++y) of[x][y] = static_cast<std::uint8_t>(x * y / UINT8_MAX);
    }
  }
  std::uint8_t of[UINT8_MAX + 1][UINT8_MAX + 1]{};
};
constexpr Products kProducts;

// The three colours of a pixel, each in 16 bits of its own, so that one product weighs them all.
using Spread = std::uint64_t;
constexpr Spread kLowBytes = 0x00FF'00FF'00FF, kNinthBits = 0x0100'0100'0100;

constexpr Spread spread(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return Spread{red} << 32 | Spread{green} << 16 | blue;
}
constexpr std::uint32_t gathered(Spread colours) {
  return argb(0, colours >> 32 & UINT8_MAX, colours >> 16 & UINT8_MAX, colours & UINT8_MAX);
}
// Each 16-bit lane of `kLanes` times `by` over 255, rounded down.
// Below 65536, n / 255 is (n + n / 256 + 1) / 256.
template <Spread kLanes>
constexpr Spread weighed_lanes(Spread lanes, std::uint32_t by) {
  constexpr Spread kLaneOnes = kLanes & 0x0001'0001'0001'0001;
  const Spread products = lanes * by;
  return (products + (products >> CHAR_BIT & kLanes) + kLaneOnes) >> CHAR_BIT & kLanes;
}
constexpr Spread scaled(Spread colours, std::uint32_t by) { return weighed_lanes<kLowBytes>(colours, by); }

// A pixel of a tinted or faded stamp laid over one of the frame, to the very value that SDL's blit gives:
// the tint and the fade multiply the stamp, which then covers the frame as much as its alpha says.
template <SDL_BlendMode mode>
std::uint32_t laid(std::uint32_t over, std::uint32_t under, Colour colour, std::uint32_t fade) {
  const Spread mine =
      spread(kProducts.of[red_of(over)][colour.red], kProducts.of[green_of(over)][colour.green],
             kProducts.of[blue_of(over)][colour.blue]);
  if constexpr (mode == SDL_BLENDMODE_NONE) return gathered(mine);
  if (alpha_of(over) == SDL_ALPHA_TRANSPARENT) return under & kColours;
  const std::uint32_t alpha = kProducts.of[alpha_of(over)][fade];
  const Spread frame = spread(red_of(under), green_of(under), blue_of(under));
  if constexpr (mode == SDL_BLENDMODE_ADD) {
    const Spread sum = scaled(mine, alpha) + frame;
    const Spread full = (sum & kNinthBits) >> CHAR_BIT;
    return gathered(sum | full * UINT8_MAX);
  }
  return gathered(scaled(mine, alpha) + scaled(frame, UINT8_MAX - alpha));
}

// The three colours of a pixel, each times `by` over 255 and rounded down.
constexpr std::uint32_t weighed(std::uint32_t pixel, std::uint32_t by) {
  return gathered(scaled(spread(red_of(pixel), green_of(pixel), blue_of(pixel)), by));
}

// The same for two pixels side by side, each channel in 16 bits of its own.
constexpr std::uint64_t weighed_pair(std::uint64_t pixels, std::uint32_t by) {
  constexpr Spread kLanes = 0x00FF'00FF'00FF'00FF, kGreens = 0x0000'FF00'0000'FF00;
  return weighed_lanes<kLanes>(pixels & kLanes, by) |
         (weighed_lanes<kLanes>(pixels >> CHAR_BIT & kLanes, by) << CHAR_BIT & kGreens);
}

template <SDL_BlendMode mode>
void lay_row(const std::uint32_t* from, std::uint32_t* to, int width, Colour colour, std::uint32_t fade) {
  std::transform(from, from + width, to, to, [=](std::uint32_t over, std::uint32_t under) {
    return laid<mode>(over, under, colour, fade);
  });
}

}  // namespace

// What SDL is told to do with a stamp.
struct Renderer::Tint {
  Colour colour;
  Uint8 alpha;
  SDL_BlendMode mode;
};

// Where a picture's origin lands, and how the picture lies about it.
struct Renderer::Placing {
  double x, y, origin_x, origin_y, xscale, yscale, angle;

  // Each edge is rounded by itself, so that pictures that touch never show a seam.
  SDL_Rect unturned(const Stamp& stamp) const {
    const int x1 = nearest(x + (stamp.left - origin_x) * xscale);
    const int x2 = nearest(x + (stamp.left + stamp.width - origin_x) * xscale);
    const int y1 = nearest(y + (stamp.top - origin_y) * yscale);
    const int y2 = nearest(y + (stamp.top + stamp.height - origin_y) * yscale);
    return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
  }
};

Renderer::Renderer(SDL_Renderer& target, SDL_Surface* memory, Folder& data)
    : target(target), memory(memory), glyphs(read_glyphs(data)), stamps(target, memory != nullptr) {}

void Renderer::draw(const Frame& frame) {
  size = frame.size;
  if (memory) {
    fill_in_memory({0, 0, memory->w, memory->h}, kBlack, SDL_ALPHA_OPAQUE);
  } else {
    SDL_SetRenderDrawColor(&target, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&target);
  }
  for (const DrawCommand& command : frame.commands) {
    std::visit([this](const auto& drawn) { draw(drawn); }, command);
  }
  stamps.end_frame();
  turned.end_frame();
}

void Renderer::draw(const PictureCommand& picture) {
  const Placing placing{picture.x,
                        picture.y,
                        picture.origin_x,
                        picture.origin_y,
                        picture.xscale,
                        picture.yscale,
                        std::fmod(picture.angle, 360)};
  if (opacity(picture.alpha) == 0 || !in_sight(placing, {picture.width, picture.height})) return;
  if (copy_plainly(picture, placing)) return;
  if (memory && placing.angle != 0) {
    SDL_RenderFlush(&target);
    return turned.draw(picture, stamps.pixels_of(*picture.sheet), *memory);
  }

  Stamp& stamp = stamps.of(picture, magnification(picture.xscale), magnification(picture.yscale));
  if (!stamp.shows()) return;
  const bool covers =
      stamp.opaque && picture.alpha >= 1 && picture.blend == Blend::normal && placing.angle == 0;
  const SDL_BlendMode mode = covers                             ? SDL_BLENDMODE_NONE
                             : picture.blend == Blend::additive ? SDL_BLENDMODE_ADD
                                                                : SDL_BLENDMODE_BLEND;
  press(stamp, placing, {picture.colour, opacity(picture.alpha), mode});
}

void Renderer::draw(const GlyphCommand& letter) {
  const std::optional<Glyph> glyph = glyphs.find(letter.letter, letter.size);
  if (!glyph || opacity(letter.alpha) == 0) return;
  const double scale = glyph->multiple;
  const Placing placing{letter.x, letter.y, glyph->width / 2.0,          glyph->height / 2.0,
                        scale,    scale,    std::fmod(letter.angle, 360)};
  if (!in_sight(placing, {glyph->width, glyph->height})) return;

  Stamp& stamp = stamps.of(letter.letter, *glyph);
  if (!stamp.shows()) return;
  if (letter.top != letter.bottom) return press_gradient(stamp, placing, letter);
  press(stamp, placing, {letter.top, opacity(letter.alpha), SDL_BLENDMODE_BLEND});
}

void Renderer::draw(const RectangleCommand& rectangle) {
  const Uint8 alpha = opacity(rectangle.alpha);
  if (alpha == 0 || rectangle.width <= 0 || rectangle.height <= 0) return;
  const SDL_Rect area{rectangle.left, rectangle.top, rectangle.width, rectangle.height};
  if (memory) return fill_in_memory(area, rectangle.colour, alpha);
  SDL_SetRenderDrawBlendMode(&target, alpha == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&target, rectangle.colour.red, rectangle.colour.green, rectangle.colour.blue, alpha);
  SDL_RenderFillRect(&target, &area);
}

void Renderer::draw(const TriangleCommand& triangle) {
  const SDL_Color colour{triangle.colour.red, triangle.colour.green, triangle.colour.blue,
                         opacity(triangle.alpha)};
  std::array<SDL_Vertex, 3> vertices{};
  for (std::size_t index = 0; index < vertices.size(); ++index) {
    const TriangleCommand::Corner& corner = triangle.corners[index];
    if (!(std::abs(corner.x) + std::abs(corner.y) < kLargest)) return;
    vertices[index] = {.position = {corner.x, corner.y}, .color = colour};
  }
  SDL_SetRenderDrawBlendMode(&target, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(&target, nullptr, vertices.data(), vertices.size(), nullptr, 0);
}

// Without a graphics card a plain copy is many times quicker than a scaled one, so a picture that is shown
// at a whole scale is kept at that scale.
int Renderer::magnification(float scale) const {
  const bool whole = scale == std::round(scale) && scale != 0 && std::abs(scale) <= kMostMagnification;
  if (memory && whole) return static_cast<int>(scale);
  return scale < 0 ? -1 : 1;
}

// False as well for any number that is not one.
bool Renderer::in_sight(const Placing& placing, Size picture) const {
  const double reach = (picture.width + std::abs(placing.origin_x)) * std::abs(placing.xscale) +
                       (picture.height + std::abs(placing.origin_y)) * std::abs(placing.yscale);
  return reach < kLargest && std::isfinite(placing.angle) && placing.x + reach > 0 && placing.y + reach > 0 &&
         placing.x - reach < size.width && placing.y - reach < size.height;
}

// Most of a frame is neither tinted nor turned, and goes straight into memory. False for any other picture.
bool Renderer::copy_plainly(const PictureCommand& picture, const Placing& placing) {
  const int across = magnification(picture.xscale);
  const int down = magnification(picture.yscale);
  const bool plain = picture.colour == kWhite && picture.alpha >= 1 && picture.blend == Blend::normal &&
                     placing.angle == 0 && placing.xscale == across && placing.yscale == down;
  if (!memory || !plain) return false;

  const SDL_Rect area = placing.unturned({.width = picture.width, .height = picture.height});
  SDL_RenderFlush(&target);
  stamps.strips_of(picture, across, down).draw(*memory, area.x, area.y);
  return true;
}

void Renderer::press(Stamp& stamp, const Placing& placing, const Tint& tint) {
  const SDL_Rect area = placing.unturned(stamp);
  if (area.w == 0 || area.h == 0) return;
  if (placing.angle == 0) {
    if (press_in_memory(stamp, {0, 0, stamp.texture_width, stamp.texture_height}, area, tint)) return;
    SDL_Texture* texture = tinted(stamp, tint);
    if (memory && copy_in_sight(target, size, *texture, stamp.pixels, area)) return;
    SDL_RenderCopy(&target, texture, nullptr, &area);
    return;
  }
  const SDL_Point pivot{nearest(placing.x) - area.x, nearest(placing.y) - area.y};
  SDL_RenderCopyEx(&target, tinted(stamp, tint), nullptr, &area, -placing.angle, &pivot, SDL_FLIP_NONE);
}

// Row by row of the face, each in one colour. Turned rows would part, so a turned letter takes the mean.
void Renderer::press_gradient(Stamp& stamp, const Placing& placing, const GlyphCommand& letter) {
  const Uint8 alpha = opacity(letter.alpha);
  if (placing.angle != 0) {
    return press(stamp, placing, {mix(letter.top, letter.bottom, 0.5), alpha, SDL_BLENDMODE_BLEND});
  }
  const SDL_Rect area = placing.unturned(stamp);
  const int row_height = area.h / stamp.height;
  const double last_row = 2 * placing.origin_y - 1;
  for (int row = 0; row < stamp.height; ++row) {
    const SDL_Rect from{0, row * row_height, area.w, row_height};
    const SDL_Rect to{area.x, area.y + from.y, area.w, row_height};
    const Tint tint{mix(letter.top, letter.bottom, (stamp.top + row) / last_row), alpha, SDL_BLENDMODE_BLEND};
    if (!press_in_memory(stamp, from, to, tint)) SDL_RenderCopy(&target, tinted(stamp, tint), &from, &to);
  }
}

SDL_Texture* Renderer::tinted(Stamp& stamp, const Tint& tint) {
  SDL_Texture* texture = stamps.texture_of(stamp);
  SDL_SetTextureColorMod(texture, tint.colour.red, tint.colour.green, tint.colour.blue);
  SDL_SetTextureAlphaMod(texture, tint.alpha);
  SDL_SetTextureBlendMode(texture, tint.mode);
  return texture;
}

// To the values of SDL's fill: a faded colour is weighed by its alpha and the frame by the rest, each
// product rounded down by itself.
void Renderer::fill_in_memory(const SDL_Rect& area, Colour colour, std::uint8_t alpha) {
  const int left = std::max(area.x, 0), top = std::max(area.y, 0);
  const auto right = static_cast<int>(std::min<long long>(0LL + area.x + area.w, memory->w));
  const auto bottom = static_cast<int>(std::min<long long>(0LL + area.y + area.h, memory->h));
  if (left >= right || top >= bottom) return;
  SDL_RenderFlush(&target);
  const int width = right - left;
  if (alpha == SDL_ALPHA_OPAQUE) {
    const std::uint32_t* first = row_of(*memory, top) + left;
    std::fill_n(row_of(*memory, top) + left, width, argb(0, colour.red, colour.green, colour.blue));
    for (int y = top + 1; y < bottom; ++y) std::copy_n(first, width, row_of(*memory, y) + left);
    return;
  }
  const std::uint32_t mine = argb(0, kProducts.of[colour.red][alpha], kProducts.of[colour.green][alpha],
                                  kProducts.of[colour.blue][alpha]);
  const std::uint64_t mine_twice = std::uint64_t{mine} << 32 | mine;
  const std::uint32_t rest = SDL_ALPHA_OPAQUE - alpha;
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* line = row_of(*memory, y) + left;
    int x = 0;
    for (; x + 1 < width; x += 2) {
      std::uint64_t pair = 0;
      std::memcpy(&pair, line + x, sizeof pair);
      pair = mine_twice + weighed_pair(pair, rest);
      std::memcpy(line + x, &pair, sizeof pair);
    }
    if (x < width) line[x] = mine + weighed(line[x], rest);
  }
}

// SDL blits a stamp that is tinted or faded, and not stretched, pixel by pixel without a shortcut; this does
// the same in place, sparing its queue and surfaces. False for any other stamp, which SDL must draw.
bool Renderer::press_in_memory(const Stamp& stamp, const SDL_Rect& from, const SDL_Rect& to,
                               const Tint& tint) {
  const bool modulated = tint.colour != kWhite || tint.alpha != SDL_ALPHA_OPAQUE;
  const bool inside = from.x >= 0 && from.y >= 0 && from.x + from.w <= stamp.texture_width &&
                      from.y + from.h <= stamp.texture_height;
  if (!memory || stamp.pixels.empty() || !modulated || !inside || from.w != to.w || from.h != to.h)
    return false;

  const int left = std::max(to.x, 0), right = std::min(to.x + to.w, memory->w);
  const int top = std::max(to.y, 0), bottom = std::min(to.y + to.h, memory->h);
  if (left >= right) return true;
  SDL_RenderFlush(&target);
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* source =
        &stamp.pixels[static_cast<std::size_t>(from.y + y - to.y) * stamp.texture_width + from.x + left -
                      to.x];
    std::uint32_t* line = row_of(*memory, y) + left;
    const int width = right - left;
    switch (tint.mode) {
      case SDL_BLENDMODE_NONE:
        lay_row<SDL_BLENDMODE_NONE>(source, line, width, tint.colour, tint.alpha);
        break;
      case SDL_BLENDMODE_ADD: lay_row<SDL_BLENDMODE_ADD>(source, line, width, tint.colour, tint.alpha); break;
      default: lay_row<SDL_BLENDMODE_BLEND>(source, line, width, tint.colour, tint.alpha); break;
    }
  }
  return true;
}

}  // namespace corvaleth
