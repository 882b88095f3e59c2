#include "platform/sdl/turned_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/sdl/pixels.h"

namespace corvaleth {
namespace {

constexpr int kFrameSize = 64;
constexpr int kSheetWidth = 12, kSheetHeight = 9;

// Every pixel of the sheet has a colour of its own, and the frame is black.
class TurnedPictureTest : public testing::Test {
 protected:
  TurnedPictureTest() {
    for (int y = 0; y < kSheetHeight; ++y) {
      for (int x = 0; x < kSheetWidth; ++x) {
        auto* pixel = static_cast<SDL_Color*>(sheet->pixels) + y * (sheet->pitch / sizeof(SDL_Color)) + x;
        *pixel = {static_cast<Uint8>(20 * x + 5), static_cast<Uint8>(25 * y + 5), 99, SDL_ALPHA_OPAQUE};
      }
    }
    SDL_FillRect(frame.get(), nullptr, 0);
  }

  // The pixel of the sheet whose place lies under the centre of each pixel of the frame, worked out afresh
  // for each.
  std::uint32_t expected(const PictureCommand& picture, int x, int y) const {
    const double angle = picture.angle * std::numbers::pi / 180;
    const double across = x + 0.5 - picture.x, down = y + 0.5 - picture.y;
    const double column =
        picture.origin_x + (across * std::cos(angle) - down * std::sin(angle)) / picture.xscale;
    const double row =
        picture.origin_y + (across * std::sin(angle) + down * std::cos(angle)) / picture.yscale;
    if (column < 0 || column >= picture.width || row < 0 || row >= picture.height) return kAlpha;
    return pixel_of(*sheet, picture, static_cast<int>(column), static_cast<int>(row));
  }

  SdlHandle<SDL_Surface> sheet{
      SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, kSheetHeight, 32, SDL_PIXELFORMAT_RGBA32)};
  SdlHandle<SDL_Surface> frame{
      SDL_CreateRGBSurfaceWithFormat(0, kFrameSize, kFrameSize, 32, SDL_PIXELFORMAT_ARGB8888)};
  Sheet sheet_name{0, "made in memory"};
};

// Turned by any angle, scaled up or down and mirrored, with the picture seen whole or partly beyond the
// frame's edge.
TEST_F(TurnedPictureTest, EachPixelTakesThePictureUnderItsCentre) {
  const PictureCommand cases[] = {
      {.origin_x = 5.2F,
       .origin_y = 3.9F,
       .x = 30.3F,
       .y = 31.7F,
       .xscale = 1.7F,
       .yscale = 2.3F,
       .angle = 30},
      {.origin_x = 1, .origin_y = 8, .x = 20.6F, .y = 40.1F, .xscale = -2.9F, .yscale = 1.4F, .angle = -121},
      {.origin_x = 6, .origin_y = 4.5F, .x = 2.2F, .y = 60.4F, .xscale = 3.1F, .yscale = -3.3F, .angle = 200},
      {.origin_x = 0, .origin_y = 0, .x = 44.9F, .y = 12.3F, .xscale = 0.6F, .yscale = 0.8F, .angle = 77},
      {.origin_x = 2, .origin_y = 7, .x = 60.3F, .y = 3.6F, .xscale = 1.1F, .yscale = 1.3F, .angle = 12},
  };
  for (PictureCommand picture : cases) {
    picture.sheet = &sheet_name;
    picture.width = kSheetWidth;
    picture.height = kSheetHeight;
    SDL_FillRect(frame.get(), nullptr, 0);
    TurnedPictures turned;
    turned.draw(picture, *sheet, *frame);

    int wrong = 0, shown = 0;
    for (int y = 0; y < kFrameSize; ++y) {
      for (int x = 0; x < kFrameSize; ++x) {
        const std::uint32_t want = expected(picture, x, y);
        shown += want != kAlpha;
        wrong += (row_of(*frame, y)[x] | kAlpha) != want;
      }
    }
    EXPECT_EQ(wrong, 0) << "turned by " << picture.angle << ", of " << shown << " pixels shown";
    EXPECT_GT(shown, 20) << "turned by " << picture.angle;
  }
}

}  // namespace
}  // namespace corvaleth
