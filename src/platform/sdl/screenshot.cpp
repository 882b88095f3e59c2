/*
 * Draws frames by the processor into one surface in memory, which is then read as single colours,
 * copied to a texture or saved. SDL's software renderer and ours both write to that surface, so it
 * must outlive them.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/sdl/renderer.h"

namespace corvaleth {

Screenshot::Screenshot(const Frame& frame, Folder& data)
    : pixels(own(SDL_CreateRGBSurfaceWithFormat(0, std::max(frame.size.width, 1),
                                                std::max(frame.size.height, 1), 0, SDL_PIXELFORMAT_RGB888),
                 "make a picture")),
      target(own(SDL_CreateSoftwareRenderer(pixels.get()), "draw in memory")),
      renderer(std::make_unique<Renderer>(*target, pixels.get(), data)) {
  redraw(frame);
}

// Defined here, where Renderer is a complete type that unique_ptr can delete.
Screenshot::~Screenshot() = default;

void Screenshot::redraw(const Frame& frame) {
  renderer->draw(frame);
  // SDL queues its drawing; without this the surface could still lack the last shapes when it is
  // read.
  SDL_RenderFlush(target.get());
}

void Screenshot::read_ahead(const Sheet& sheet) { renderer->read_ahead(sheet); }

Size Screenshot::size() const { return {pixels->w, pixels->h}; }

Colour Screenshot::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= pixels->w || y >= pixels->h) throw std::out_of_range("no such pixel");
  // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4 pixels and not
  // by the width.
  const Uint32 value = static_cast<const Uint32*>(pixels->pixels)[y * (pixels->pitch / sizeof(Uint32)) + x];
  Colour colour;
  SDL_GetRGB(value, pixels->format, &colour.red, &colour.green, &colour.blue);
  return colour;
}

void Screenshot::copy_to(SDL_Texture& texture) const {
  SDL_UpdateTexture(&texture, nullptr, pixels->pixels, pixels->pitch);
}

void Screenshot::save_png(const std::string& path) const {
  const auto plain =
      own(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_RGB24, 0), "convert a picture");
  if (IMG_SavePNG(plain.get(), path.c_str()) != 0) throw_sdl_error(("write " + path).c_str());
}

}  // namespace corvaleth
