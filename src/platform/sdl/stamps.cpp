#include "platform/sdl/stamps.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "platform/clock.h"

namespace corvaleth {
namespace {

constexpr std::uint32_t kAlpha = 0xFF000000;
constexpr std::uint32_t kColours = 0x00FFFFFF;
constexpr int kFramesBetweenSweeps = 5 * kStepsPerSecond;
constexpr int kFramesKept = 60 * kStepsPerSecond;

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
Stamp make_stamp(SDL_Renderer& renderer, Size size, int across, int down, PixelAt pixel_at) {
  Stamp stamp = measure(size, pixel_at);
  if (stamp.width == 0) return stamp;

  const int width = stamp.width * std::abs(across);
  const int height = stamp.height * std::abs(down);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  auto next = pixels.begin();
  for (int y = 0; y < height; ++y) {
    const int row = stamp.top + (down < 0 ? height - 1 - y : y) / std::abs(down);
    for (int x = 0; x < stamp.width; ++x) {
      const int column = stamp.left + (across < 0 ? stamp.width - 1 - x : x);
      next = std::fill_n(next, std::abs(across), pixel_at(column, row));
    }
  }

  stamp.texture =
      own(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height),
          "make a texture");
  SDL_SetTextureScaleMode(stamp.texture.get(), SDL_ScaleModeNearest);
  SDL_UpdateTexture(stamp.texture.get(), nullptr, pixels.data(), width * static_cast<int>(sizeof pixels[0]));
  return stamp;
}

std::uint32_t pixel_of(const SDL_Surface& sheet, int x, int y) {
  if (x < 0 || y < 0 || x >= sheet.w || y >= sheet.h) return 0;
  return static_cast<const std::uint32_t*>(sheet.pixels)[y * (sheet.pitch / sizeof(std::uint32_t)) + x];
}

}  // namespace

SdlHandle<SDL_Surface> load_sheet(const Sheet& sheet) {
  const auto loaded = own(IMG_Load(sheet.path.c_str()), ("read " + sheet.path).c_str());
  return own(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), "convert a sheet");
}

const Stamp& Stamps::of(const PictureCommand& picture, int across, int down) {
  LoadedSheet& sheet = sheets[picture.sheet->number];
  if (!sheet.pixels) sheet.pixels = load_sheet(*picture.sheet);

  const Cut cut{picture.left, picture.top, picture.width, picture.height, across, down, picture.silhouette};
  const auto [entry, is_new] = sheet.stamps.try_emplace(cut);
  if (is_new) {
    entry->second = make_stamp(renderer, {cut.width, cut.height}, across, down, [&](int x, int y) {
      return pixel_of(*sheet.pixels, cut.left + x, cut.top + y) | (cut.silhouette ? kColours : 0);
    });
  }
  entry->second.last_used = frames;
  return entry->second;
}

const Stamp& Stamps::of(char32_t letter, const Glyph& glyph) {
  const auto [entry, is_new] = letters.try_emplace({letter, glyph.height, glyph.multiple});
  if (is_new) {
    entry->second = make_stamp(renderer, {glyph.width, glyph.height}, glyph.multiple, glyph.multiple,
                               [&](int x, int y) { return glyph.inked(x, y) ? kAlpha | kColours : 0; });
  }
  entry->second.last_used = frames;
  return entry->second;
}

void Stamps::end_frame() {
  if (++frames % kFramesBetweenSweeps != 0) return;
  const auto stale = [this](const auto& entry) { return frames - entry.second.last_used > kFramesKept; };
  std::erase_if(letters, stale);
  for (auto& [number, sheet] : sheets) std::erase_if(sheet.stamps, stale);
  std::erase_if(sheets, [](const auto& entry) { return entry.second.stamps.empty(); });
}

}  // namespace corvaleth
