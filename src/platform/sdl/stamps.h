#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/frame.h"
#include "platform/glyphs.h"
#include "platform/sdl/handle.h"
#include "platform/sdl/strips.h"

namespace corvaleth {

// A picture or a letter as a texture of its own, without its empty margins.
struct Stamp {
  SdlHandle<SDL_Texture> texture;                // with a graphics card; else made when first wanted
  std::vector<std::uint32_t> pixels;             // ARGB, magnified, row by row; only without a graphics card
  int left = 0, top = 0, width = 0, height = 0;  // what is left of the picture, before any magnifying
  int texture_width = 0, texture_height = 0;     // after magnifying
  bool opaque = false;
  std::int64_t last_used = 0;

  bool shows() const { return width > 0; }
};

// Reads a sheet as bytes of red, green, blue and alpha, or throws.
SdlHandle<SDL_Surface> load_sheet(const Sheet& sheet);

// Makes stamps when they are first wanted, and drops them when they are long unused.
class Stamps {
 public:
  // In memory the pixels of a stamp are kept, and its texture is made only if SDL must draw it.
  Stamps(SDL_Renderer& renderer, bool in_memory);

  // The texture is magnified that many times, and mirrored where that is negative.
  Stamp& of(const PictureCommand& picture, int across, int down);
  Stamp& of(char32_t letter, const Glyph& glyph);
  // Null if nothing of the stamp shows.
  SDL_Texture* texture_of(Stamp& stamp);
  // Magnified and mirrored likewise, but with the picture's margins.
  const Strips& strips_of(const PictureCommand& picture, int across, int down);
  // Good until the end of the frame.
  const SDL_Surface& pixels_of(const Sheet& sheet);

  void end_frame();

 private:
  struct Cut {
    Cut(const PictureCommand& picture, int across, int down);

    int sheet, left, top, width, height, across, down;
    bool silhouette;

    auto operator<=>(const Cut&) const = default;  // NOLINT(modernize-use-nullptr)
  };
  struct Letter {
    char32_t letter;
    int face, multiple;

    auto operator<=>(const Letter&) const = default;  // NOLINT(modernize-use-nullptr)
  };
  struct LoadedSheet {
    SdlHandle<SDL_Surface> pixels;
    std::int64_t last_used = 0;
  };
  struct KeptStrips {
    Strips strips;
    std::int64_t last_used = 0;
  };

  void drop_spare_sheets();

  SDL_Renderer& renderer;
  bool in_memory;
  std::map<int, LoadedSheet> sheets;
  std::map<Cut, Stamp> pictures;
  std::map<Cut, KeptStrips> plain_pictures;
  std::map<Letter, Stamp> letters;
  std::int64_t frames = 0;
};

}  // namespace corvaleth
