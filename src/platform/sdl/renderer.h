#pragma once

#include "platform/frame.h"
#include "platform/glyphs.h"
#include "platform/sdl/stamps.h"
#include "platform/sdl/turned_picture.h"

struct SDL_Rect;

namespace corvaleth {

class Folder;

// Turns frames into pixels, on a graphics card or without one.
class Renderer {
 public:
  // `memory` is the surface of a software renderer, and null for any other.
  Renderer(SDL_Renderer& target, SDL_Surface* memory, Folder& data);

  // Over the whole of the present target, which must be of the frame's size.
  void draw(const Frame& frame);
  // Reads the sheet into its store now; it stays as long as any sheet that is drawn.
  void read_ahead(const Sheet& sheet) { stamps.pixels_of(sheet); }

 private:
  struct Placing;
  struct Tint;

  void draw(const PictureCommand& picture);
  void draw(const GlyphCommand& letter);
  void draw(const RectangleCommand& rectangle);
  void draw(const TriangleCommand& triangle);

  int magnification(float scale) const;
  bool in_sight(const Placing& placing, Size picture) const;
  bool copy_plainly(const PictureCommand& picture, const Placing& placing);
  void press(Stamp& stamp, const Placing& placing, const Tint& tint);
  void press_gradient(Stamp& stamp, const Placing& placing, const GlyphCommand& letter);
  SDL_Texture* tinted(Stamp& stamp, const Tint& tint);
  void fill_in_memory(const SDL_Rect& area, Colour colour, std::uint8_t alpha);
  bool press_in_memory(const Stamp& stamp, const SDL_Rect& from, const SDL_Rect& to, const Tint& tint);

  SDL_Renderer& target;
  SDL_Surface* memory;
  Glyphs glyphs;
  Stamps stamps;
  TurnedPictures turned;
  Size size;
};

}  // namespace corvaleth
