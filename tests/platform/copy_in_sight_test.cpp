/*
 * Checks that copy_in_sight leaves the same pixels as SDL_RenderCopy does for the whole copy, and
 * that it declines the copies it is not meant for. Each comparison draws on two targets that start
 * with the same noise, one through each way, and then compares their memory. The textures are made
 * per target, since a texture belongs to the renderer that created it.
 */
#include "platform/sdl/copy_in_sight.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace corvaleth {
namespace {

constexpr Size kFrame{64, 48};

// Noise with every kind of alpha, the same for the same seed.
std::vector<std::uint32_t> noise(std::size_t count, std::uint32_t seed) {
  std::vector<std::uint32_t> pixels(count);
  for (std::uint32_t& pixel : pixels) {
    seed = seed * 1664525 + 1013904223;
    // Bits 8 and 9 of the seed choose the alpha: clear, opaque, half, or the seed's own top byte.
    // From seed 7 the first step gives 1025555898, whose two bits are 1, so that pixel is opaque.
    // The multiplication may overflow, which for unsigned numbers just wraps.
    const std::uint32_t alpha = std::array<std::uint32_t, 4>{0, 255, 128, seed >> 24}[seed >> 8 & 3];
    pixel = alpha << 24 | (seed & 0xFFFFFF);
  }
  return pixels;
}

// A frame in memory with a noisy background, drawn on as the game's screenshots are.
struct Target {
  Target() {
    const std::vector<std::uint32_t> background = noise(kFrame.width * kFrame.height, 7);
    // One block copy suffices while rows have no padding: RGB888 takes 4 bytes a pixel in SDL, so
    // a row is 64 * 4 = 256 bytes.
    std::memcpy(surface->pixels, background.data(), background.size() * sizeof background[0]);
  }
  bool operator==(const Target& other) const {
    return std::memcmp(surface->pixels, other.surface->pixels, surface->pitch * surface->h) == 0;
  }

  // Declared before the renderer, which draws into it and so must be destroyed first.
  SdlHandle<SDL_Surface> surface{own(
      SDL_CreateRGBSurfaceWithFormat(0, kFrame.width, kFrame.height, 0, SDL_PIXELFORMAT_RGB888), "surface")};
  SdlHandle<SDL_Renderer> renderer{own(SDL_CreateSoftwareRenderer(surface.get()), "renderer")};
};

struct Copy {
  int width, height;
  SDL_Rect area;
  SDL_Color tint{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

SdlHandle<SDL_Texture> texture_of(Target& target, const Copy& copy,
                                  const std::vector<std::uint32_t>& pixels) {
  auto texture = own(SDL_CreateTexture(target.renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, copy.width, copy.height),
                     "texture");
  // Nearest takes each drawn pixel from a single texel, so a copy cut at the wrong place shows as
  // different pixels.
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), copy.width * 4);
  SDL_SetTextureColorMod(texture.get(), copy.tint.r, copy.tint.g, copy.tint.b);
  SDL_SetTextureAlphaMod(texture.get(), copy.tint.a);
  SDL_SetTextureBlendMode(texture.get(), copy.blend);
  return texture;
}

TEST(CopyInSight, DrawsWhatTheRendererWouldDrawOfTheWholeCopy) {
  const SDL_Color kTint{200, 90, 30, 160};
  // Each copy is both scaled and crosses an edge of the frame. The first enlarges 8x6 three times
  // and shows 19x15 of its 24x18; the seventh is 1656x1674, of which the frame shows 64x48.
  const Copy copies[] = {
      {8, 6, {-5, -3, 24, 18}},
      {8, 6, {50, 40, 24, 18}, kTint},
      {7, 5, {-40, 10, 101, 33}, kTint, SDL_BLENDMODE_ADD},
      {7, 5, {3, -17, 13, 70}, {255, 255, 255, 255}, SDL_BLENDMODE_NONE},
      {30, 20, {-3, -2, 70, 52}},
      {30, 20, {-11, 30, 17, 9}, kTint},  // smaller than the texture
      {91, 92, {-467, -639, 1656, 1674}},
      {43, 46, {40, -15, 516, 552}, kTint},
  };
  for (const Copy& copy : copies) {
    const std::vector<std::uint32_t> pixels = noise(copy.width * copy.height, copy.width);
    Target whole, in_sight;
    SDL_RenderCopy(whole.renderer.get(), texture_of(whole, copy, pixels).get(), nullptr, &copy.area);
    // SDL may hold draws back in a batch. Without the flush the memory compared below could still
    // lack the copy.
    SDL_RenderFlush(whole.renderer.get());
    EXPECT_TRUE(
        copy_in_sight(*in_sight.renderer, kFrame, *texture_of(in_sight, copy, pixels), pixels, copy.area));
    SDL_RenderFlush(in_sight.renderer.get());
    EXPECT_TRUE(whole == in_sight) << copy.width << "x" << copy.height << " to " << copy.area.x << ","
                                   << copy.area.y << " " << copy.area.w << "x" << copy.area.h;
  }
}

TEST(CopyInSight, LeavesToTheRendererWhatItCopiesWithoutASurfaceOfItsOwn) {
  // Each fails one of the two conditions: the first is scaled but ends at 28,22, inside the frame,
  // and the second crosses the edge at its own size.
  const Copy copies[] = {
      {8, 6, {4, 4, 24, 18}},  // wholly in the frame
      {8, 6, {-4, -4, 8, 6}},  // not scaled
  };
  for (const Copy& copy : copies) {
    const std::vector<std::uint32_t> pixels = noise(copy.width * copy.height, 3);
    Target target;
    EXPECT_FALSE(
        copy_in_sight(*target.renderer, kFrame, *texture_of(target, copy, pixels), pixels, copy.area));
  }
}

}  // namespace
}  // namespace corvaleth
