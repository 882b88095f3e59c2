#include "platform/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/folder.h"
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

void tint(const Stamp& stamp, Colour colour, float alpha, Blend blend) {
  SDL_Texture* texture = stamp.texture.get();
  SDL_SetTextureColorMod(texture, colour.red, colour.green, colour.blue);
  SDL_SetTextureAlphaMod(texture, opacity(alpha));
  SDL_SetTextureBlendMode(texture, blend == Blend::additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

}  // namespace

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
    : target(target), memory(memory), glyphs(read_glyphs(data)), stamps(target) {}

void Renderer::draw(const Frame& frame) {
  size = frame.size;
  SDL_SetRenderDrawColor(&target, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(&target);
  for (const DrawCommand& command : frame.commands) {
    std::visit([this](const auto& drawn) { draw(drawn); }, command);
  }
  stamps.end_frame();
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
    return draw_turned(picture, stamps.pixels_of(*picture.sheet), *memory);
  }

  const Stamp& stamp = stamps.of(picture, magnification(picture.xscale), magnification(picture.yscale));
  if (!stamp.texture) return;
  tint(stamp, picture.colour, picture.alpha, picture.blend);
  const bool covers =
      stamp.opaque && picture.alpha >= 1 && picture.blend == Blend::normal && placing.angle == 0;
  if (covers) SDL_SetTextureBlendMode(stamp.texture.get(), SDL_BLENDMODE_NONE);
  press(stamp, placing);
}

void Renderer::draw(const GlyphCommand& letter) {
  const std::optional<Glyph> glyph = glyphs.find(letter.letter, letter.size);
  if (!glyph || opacity(letter.alpha) == 0) return;
  const double scale = glyph->multiple;
  const Placing placing{letter.x, letter.y, glyph->width / 2.0,          glyph->height / 2.0,
                        scale,    scale,    std::fmod(letter.angle, 360)};
  if (!in_sight(placing, {glyph->width, glyph->height})) return;

  const Stamp& stamp = stamps.of(letter.letter, *glyph);
  if (!stamp.texture) return;
  if (letter.top != letter.bottom) return press_gradient(stamp, placing, letter);
  tint(stamp, letter.top, letter.alpha, Blend::normal);
  press(stamp, placing);
}

void Renderer::draw(const RectangleCommand& rectangle) {
  const Uint8 alpha = opacity(rectangle.alpha);
  if (alpha == 0 || rectangle.width <= 0 || rectangle.height <= 0) return;
  const SDL_Rect area{rectangle.left, rectangle.top, rectangle.width, rectangle.height};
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

void Renderer::press(const Stamp& stamp, const Placing& placing) {
  const SDL_Rect area = placing.unturned(stamp);
  if (area.w == 0 || area.h == 0) return;
  if (placing.angle == 0) {
    SDL_RenderCopy(&target, stamp.texture.get(), nullptr, &area);
    return;
  }
  const SDL_Point pivot{nearest(placing.x) - area.x, nearest(placing.y) - area.y};
  SDL_RenderCopyEx(&target, stamp.texture.get(), nullptr, &area, -placing.angle, &pivot, SDL_FLIP_NONE);
}

// Row by row of the face, each in one colour. Turned rows would part, so a turned letter takes the mean.
void Renderer::press_gradient(const Stamp& stamp, const Placing& placing, const GlyphCommand& letter) {
  if (placing.angle != 0) {
    tint(stamp, mix(letter.top, letter.bottom, 0.5), letter.alpha, Blend::normal);
    return press(stamp, placing);
  }
  const SDL_Rect area = placing.unturned(stamp);
  const int row_height = area.h / stamp.height;
  const double last_row = 2 * placing.origin_y - 1;
  for (int row = 0; row < stamp.height; ++row) {
    const SDL_Rect from{0, row * row_height, area.w, row_height};
    const SDL_Rect to{area.x, area.y + from.y, area.w, row_height};
    tint(stamp, mix(letter.top, letter.bottom, (stamp.top + row) / last_row), letter.alpha, Blend::normal);
    SDL_RenderCopy(&target, stamp.texture.get(), &from, &to);
  }
}

}  // namespace corvaleth
