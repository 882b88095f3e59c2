#include "platform/sdl/stamps.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/pixels.h"

namespace corvaleth {
namespace {

constexpr Uint32 kSheetFormat = SDL_PIXELFORMAT_RGBA32;  // as a PNG has it, so that nothing is converted
constexpr int kFramesBetweenSweeps = 5 * kStepsPerSecond;
constexpr int kFramesKept = 10 * kStepsPerSecond;
// Beyond this many pixels, the sheets that have been unread the longest are dropped.
constexpr int kMostSheetPixels = 4'000'000;
// Blocks of this size or larger come straight from the system, and go back to it when freed.
constexpr int kLargeBlock = 256 * 1024;

// The smallest rectangle that holds every pixel that shows.
template <class PixelAt>
Stamp measure(Size size, PixelAt pixel_at) {
  int left = size.width, top = size.height, right = -1, bottom = -1, solid = 0;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t alpha = pixel_at(x, y) & kAlpha;
      if (alpha == 0) continue;
      solid += alpha == kAlpha;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return {};
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  return {.left = left, .top = top, .width = width, .height = height, .opaque = solid == width * height};
}

template <class PixelAt>
Stamp make_stamp(Size size, int across, int down, PixelAt pixel_at) {
  Stamp stamp = measure(size, pixel_at);
  if (!stamp.shows()) return stamp;

  stamp.texture_width = stamp.width * std::abs(across);
  stamp.texture_height = stamp.height * std::abs(down);
  stamp.pixels.resize(static_cast<std::size_t>(stamp.texture_width) * stamp.texture_height);
  auto next = stamp.pixels.begin();
  for (int y = 0; y < stamp.texture_height; ++y) {
    const int row = stamp.top + (down < 0 ? stamp.texture_height - 1 - y : y) / std::abs(down);
    for (int x = 0; x < stamp.width; ++x) {
      const int column = stamp.left + (across < 0 ? stamp.width - 1 - x : x);
      next = std::fill_n(next, std::abs(across), pixel_at(column, row));
    }
  }
  return stamp;
}

Strips make_strips(const SDL_Surface& sheet, const PictureCommand& picture, int across, int down) {
  Strips strips;
  std::vector<std::uint32_t> row(static_cast<std::size_t>(picture.width) * std::abs(across));
  for (int y = 0; y < picture.height; ++y) {
    auto next = row.begin();
    for (int x = 0; x < picture.width; ++x) {
      next = std::fill_n(next, std::abs(across), pixel_of(sheet, picture, x, y));
    }
    if (across < 0) std::ranges::reverse(row);
    strips.add_row(row, (down < 0 ? picture.height - 1 - y : y) * std::abs(down), std::abs(down));
  }
  return strips;
}

}  // namespace

Stamps::Stamps(SDL_Renderer& renderer, bool in_memory) : renderer(renderer), in_memory(in_memory) {
#ifdef __GLIBC__
  // By default the heap takes in any block as large as the largest that it has given back. Once a sheet has
  // been dropped, the next sheets and the scratch surfaces of a frame would come from the heap and leave
  // holes in it that no trim can return, and each round of the rooms would cost more than the last.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

SdlHandle<SDL_Surface> load_sheet(const Sheet& sheet) {
  auto loaded = own(IMG_Load(sheet.path.c_str()), ("read " + sheet.path).c_str());
  if (loaded->format->format == kSheetFormat) return loaded;
  return own(SDL_ConvertSurfaceFormat(loaded.get(), kSheetFormat, 0), "convert a sheet");
}

Stamps::Cut::Cut(const PictureCommand& picture, int across, int down)
    : sheet(picture.sheet->number),
      left(picture.left),
      top(picture.top),
      width(picture.width),
      height(picture.height),
      across(across),
      down(down),
      silhouette(picture.silhouette) {}

const SDL_Surface& Stamps::pixels_of(const Sheet& sheet) {
  LoadedSheet& loaded = sheets[sheet.number];
  loaded.last_used = frames;
  if (!loaded.pixels) {
    loaded.pixels = load_sheet(sheet);
    drop_spare_sheets();
  }
  return *loaded.pixels;
}

void Stamps::drop_spare_sheets() {
  const auto area = [](const LoadedSheet& sheet) {
    return sheet.pixels ? sheet.pixels->w * sheet.pixels->h : 0;
  };
  int held = 0;
  for (const auto& [number, sheet] : sheets) held += area(sheet);
  while (held > kMostSheetPixels) {
    const auto oldest =
        std::ranges::min_element(sheets, {}, [](const auto& entry) { return entry.second.last_used; });
    if (oldest->second.last_used == frames) return;
    held -= area(oldest->second);
    sheets.erase(oldest);
  }
}

Stamp& Stamps::of(const PictureCommand& picture, int across, int down) {
  const auto [entry, is_new] = pictures.try_emplace({picture, across, down});
  if (is_new) {
    const SDL_Surface& sheet = pixels_of(*picture.sheet);
    entry->second = make_stamp({picture.width, picture.height}, across, down,
                               [&](int x, int y) { return pixel_of(sheet, picture, x, y); });
    if (!in_memory) texture_of(entry->second);
  }
  entry->second.last_used = frames;
  return entry->second;
}

const Strips& Stamps::strips_of(const PictureCommand& picture, int across, int down) {
  const auto [entry, is_new] = plain_pictures.try_emplace({picture, across, down});
  if (is_new) entry->second.strips = make_strips(pixels_of(*picture.sheet), picture, across, down);
  entry->second.last_used = frames;
  return entry->second.strips;
}

Stamp& Stamps::of(char32_t letter, const Glyph& glyph) {
  const auto [entry, is_new] = letters.try_emplace({letter, glyph.height, glyph.multiple});
  if (is_new) {
    entry->second = make_stamp({glyph.width, glyph.height}, glyph.multiple, glyph.multiple,
                               [&](int x, int y) { return glyph.inked(x, y) ? kAlpha | kColours : 0; });
    if (!in_memory) texture_of(entry->second);
  }
  entry->second.last_used = frames;
  return entry->second;
}

SDL_Texture* Stamps::texture_of(Stamp& stamp) {
  if (!stamp.shows()) return nullptr;
  if (!stamp.texture) {
    stamp.texture = own(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          stamp.texture_width, stamp.texture_height),
                        "make a texture");
    SDL_SetTextureScaleMode(stamp.texture.get(), SDL_ScaleModeNearest);
    SDL_UpdateTexture(stamp.texture.get(), nullptr, stamp.pixels.data(),
                      stamp.texture_width * static_cast<int>(sizeof(std::uint32_t)));
    if (!in_memory) stamp.pixels = {};
  }
  return stamp.texture.get();
}

void Stamps::end_frame() {
  if (++frames % kFramesBetweenSweeps != 0) return;
  const auto stale = [this](const auto& entry) { return frames - entry.second.last_used > kFramesKept; };
  std::erase_if(letters, stale);
  std::erase_if(pictures, stale);
  std::erase_if(plain_pictures, stale);
#ifdef __GLIBC__
  malloc_trim(0);  // or the holes that sheets and stamps leave in the heap would stay ours
#endif
}

}  // namespace corvaleth
