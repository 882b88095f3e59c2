#pragma once

#include "platform/frame.h"
#include "platform/glyphs.h"
#include "platform/sdl/stamps.h"

namespace corvaleth {

class Folder;

// Turns frames into pixels, on a graphics card or without one.
class Renderer {
 public:
  Renderer(SDL_Renderer& target, Folder& data);

  // Over the whole of the present target, which must be of the frame's size.
  void draw(const Frame& frame);

 private:
  struct Placing;

  void draw(const PictureCommand& picture);
  void draw(const GlyphCommand& letter);
  void draw(const RectangleCommand& rectangle);
  void draw(const TriangleCommand& triangle);

  int magnification(float scale) const;
  bool in_sight(const Placing& placing, Size picture) const;
  void press(const Stamp& stamp, const Placing& placing);
  void press_gradient(const Stamp& stamp, const Placing& placing, const GlyphCommand& letter);

  SDL_Renderer& target;
  bool in_software;
  Glyphs glyphs;
  Stamps stamps;
  Size size;
};

}  // namespace corvaleth
