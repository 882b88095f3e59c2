#pragma once

#include <memory>
#include <string>

#include "platform/frame.h"
#include "platform/sdl/handle.h"

namespace corvaleth {

class Folder;
class Renderer;

// A frame drawn in memory, as the window would draw it. It needs no display.
class Screenshot {
 public:
  Screenshot(const Frame& frame, Folder& data);
  ~Screenshot();

  // Draws another frame of the same size over it.
  void redraw(const Frame& frame);
  void read_ahead(const Sheet& sheet);

  Size size() const;
  Colour pixel(int x, int y) const;
  // The texture is of the same size, in RGB888.
  void copy_to(SDL_Texture& texture) const;
  // Throws if the file cannot be written.
  void save_png(const std::string& path) const;

 private:
  SdlHandle<SDL_Surface> pixels;
  SdlHandle<SDL_Renderer> target;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace corvaleth
