/*
 * Draws small frames in memory with Screenshot and checks their pixels, either as rows of colour
 * letters against strings written out by hand or against SDL's software renderer. The fixture
 * first paints a sheet of its own and saves it as a PNG file, from which placed() cuts the picture
 * most cases draw. The last two tests leave drawing aside and ask Glyphs which letter shapes it
 * holds at which sizes.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/desktop/paths.h"
#include "platform/disk_folder.h"
#include "platform/glyphs.h"
#include "platform/sdl/handle.h"
#include "platform/sdl/screenshot.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

constexpr Colour kGreen{0, 255, 0};
constexpr Colour kBlue{0, 0, 255};

// The picture is red and green over blue and white, in the middle of a yellow sheet.
class RendererTest : public testing::Test {
 protected:
  // The members declared below are ready before this body runs, so the sheet's path and the data
  // folder can be used here.
  RendererTest() {
    const Frame frame{{4, 4},
                      {RectangleCommand{0, 0, 4, 4, kYellow}, RectangleCommand{1, 1, 1, 1, kRed},
                       RectangleCommand{2, 1, 1, 1, kGreen}, RectangleCommand{1, 2, 1, 1, kBlue},
                       RectangleCommand{2, 2, 1, 1, kWhite}}};
    Screenshot(frame, data).save_png(sheet.path);
  }
  ~RendererTest() override { std::remove(sheet.path.c_str()); }

  // With its origin, the top left corner, in the middle of a frame of 8 x 8.
  PictureCommand placed(PictureCommand picture) const {
    picture.sheet = &sheet;
    // Only the inner 2 x 2 is cut out. Yellow in a picture drawn without a tint therefore means
    // that the renderer read past the part's edge.
    picture.left = picture.top = 1;
    picture.width = picture.height = 2;
    // Added to, not replaced: the x and y of a case are offsets from the middle, and {.x = -7}
    // stands at -3.
    picture.x += 4;
    picture.y += 4;
    return picture;
  }

  // The rows that are not black, each after its number.
  std::string drawn(std::vector<DrawCommand> commands) {
    const std::pair<Colour, char> letters[] = {{kBlack, '.'}, {kRed, 'r'},   {kGreen, 'g'},
                                               {kBlue, 'b'},  {kWhite, 'w'}, {kYellow, 'y'}};
    const Screenshot shot({{8, 8}, std::move(commands)}, data);
    std::string rows;
    for (int y = 0; y < 8; ++y) {
      // A pixel keeps its question mark if its colour is none of the six, so a blended or wrong
      // shade shows up in the failure message.
      std::string row(8, '?');
      for (int x = 0; x < 8; ++x) {
        for (const auto& [colour, letter] : letters) row[x] = shot.pixel(x, y) == colour ? letter : row[x];
      }
      if (row != "........") rows += std::to_string(y) + row + " ";
    }
    return rows;
  }

  DiskFolder data{data_folder()};
  Sheet sheet{0, testing::TempDir() + "sheet" + std::to_string(getpid()) + ".png"};
};

TEST_F(RendererTest, PicturesLieAboutTheirOrigin) {
  constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
  // A few cases traced: origin 1, 2 moves the picture one left and two up, to rows 2 and 3. An
  // xscale of -2 mirrors it about its origin, so it fills columns 0 to 3 as "ggrr". Angles turn
  // counterclockwise, so at 90 the green corner comes to the top left. Yellow multiplies: red and
  // green stay, blue turns black and white turns yellow. A scale of zero or 1e30, or a place that
  // is not a number, draws nothing.
  const std::pair<PictureCommand, std::string> cases[] = {
      {{}, "4....rg.. 5....bw.. "},
      {{.origin_x = 1, .origin_y = 2}, "2...rg... 3...bw... "},
      {{.x = -0.5, .y = 0.49F}, "4....rg.. 5....bw.. "},
      {{.xscale = -2}, "4ggrr.... 5wwbb.... "},
      {{.yscale = -1}, "2....bw.. 3....rg.. "},
      {{.x = -7, .xscale = 2}, "4g....... 5w....... "},
      {{.x = 1, .y = 1, .xscale = 2, .yscale = 2}, "5.....rrg 6.....rrg 7.....bbw "},
      {{.y = -7, .yscale = 2}, "0....bw.. "},
      {{.angle = 90}, "2....gw.. 3....rb.. "},
      {{.x = 2, .y = -1, .xscale = 2, .yscale = 2, .angle = 90, .colour = kYellow},
       "0......gg 1......rr 2......rr "},
      {{.xscale = -1, .angle = 90}, "4....rb.. 5....gw.. "},
      {{.colour = kYellow}, "4....rg.. 5.....y.. "},
      {{.colour = kYellow, .silhouette = true}, "4....yy.. 5....yy.. "},
      {{.xscale = 0}, ""},
      {{.x = kNotANumber}, ""},
      {{.xscale = 1e30F}, ""},
  };
  for (const auto& [picture, rows] : cases) EXPECT_EQ(drawn({placed(picture)}), rows);
}

TEST_F(RendererTest, ASheetReadAheadIsDrawnWithoutReadingItAgain) {
  Screenshot shot({{8, 8}, {}}, data);
  shot.read_ahead(sheet);
  // With the file gone, the colours below can only come from what read_ahead kept.
  std::remove(sheet.path.c_str());
  shot.redraw({{8, 8}, {placed({})}});
  EXPECT_EQ(shot.pixel(4, 4), kRed);
  EXPECT_EQ(shot.pixel(5, 5), kWhite);
}

TEST_F(RendererTest, OneUseOfAPictureDoesNotColourTheNext) {
  // Tinted green, the picture keeps light only in its right column, where green and white were.
  // Added to red that gives "ry" in both rows. The second use must come out untinted and without
  // adding.
  EXPECT_EQ(drawn({RectangleCommand{2, 4, 2, 2, kRed},
                   placed({.x = -2, .colour = kGreen, .blend = Blend::additive}), placed({})}),
            "4..ryrg.. 5..rybw.. ");
}

TEST_F(RendererTest, ATurnedPictureMayAddItsLight) {
  // Half a turn about the origin puts the picture up and to the left, at rows and columns 2 and 3,
  // and brings green and white into its left column. Only there does the tint leave light to turn
  // red into yellow.
  EXPECT_EQ(drawn({RectangleCommand{2, 2, 2, 2, kRed},
                   placed({.angle = 180, .colour = kGreen, .blend = Blend::additive})}),
            "2..yr.... 3..yr.... ");
}

TEST_F(RendererTest, AGradientRunsFromALettersTopToItsBottom) {
  const Screenshot shot({{10, 20}, {GlyphCommand{U'|', 5, 10, 20, 0, kRed, kBlue}}}, data);
  const Colour high = shot.pixel(4, 5);
  const Colour low = shot.pixel(4, 14);
  // Both points must lie on the ink of the bar: on the black ground the two parts would be equal
  // and the comparison would fail.
  EXPECT_GT(high.red, high.blue);
  EXPECT_GT(low.blue, low.red);
}

// Rectangles laid straight into memory must come out as SDL's own fills would have made them.
TEST_F(RendererTest, RectanglesFillAsSdlFillsThem) {
  constexpr Size kSize{7, 5};
  // The second rectangle goes over the first. Between them they reach past every edge of the
  // frame, and the alphas run from nearly nothing to opaque.
  const RectangleCommand cases[][2] = {
      {{0, 0, 7, 5, {200, 100, 3}}, {-2, 1, 5, 9, {17, 255, 90}, 0.5F}},
      {{1, 1, 4, 3, {255, 255, 255}}, {3, -4, 90, 6, {0, 0, 0}, 0.01F}},
      {{-9, -9, 99, 99, {1, 254, 128}}, {0, 0, 7, 5, {250, 7, 77}, 0.99F}},
      {{2, 0, 3, 5, {90, 80, 70}}, {6, 4, 3, 3, {60, 50, 40}}},
  };
  for (const auto& [under, over] : cases) {
    const Screenshot shot({kSize, {under, over}}, data);

    const auto surface =
        own(SDL_CreateRGBSurfaceWithFormat(0, kSize.width, kSize.height, 0, SDL_PIXELFORMAT_RGB888),
            "make a picture");
    // The renderer draws into the surface, so it is declared after it and destroyed before it.
    const auto target = own(SDL_CreateSoftwareRenderer(surface.get()), "draw in memory");
    SDL_SetRenderDrawColor(target.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(target.get());
    for (const RectangleCommand& rectangle : {under, over}) {
      // SDL takes alpha in steps of 255: 0.5 gives 127.5, rounded to 128, and 0.01 gives 2.55,
      // rounded to 3.
      const auto alpha = static_cast<Uint8>(std::lround(rectangle.alpha * SDL_ALPHA_OPAQUE));
      const SDL_Rect area{rectangle.left, rectangle.top, rectangle.width, rectangle.height};
      SDL_SetRenderDrawBlendMode(target.get(),
                                 alpha == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(target.get(), rectangle.colour.red, rectangle.colour.green,
                             rectangle.colour.blue, alpha);
      SDL_RenderFillRect(target.get(), &area);
    }
    // SDL may hold drawing back in a batch. Without the flush the surface could lack the last
    // fills when its pixels are read.
    SDL_RenderFlush(target.get());
    for (int y = 0; y < kSize.height; ++y) {
      for (int x = 0; x < kSize.width; ++x) {
        Colour expected;
        // The pitch counts bytes and a pixel has four, so it is divided by 4 to index 32-bit
        // values. It is used in place of the width because rows may be padded.
        SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x], surface->format,
                   &expected.red, &expected.green, &expected.blue);
        EXPECT_EQ(shot.pixel(x, y), expected) << x << "," << y << " under a fill of alpha " << over.alpha;
      }
    }
  }
}

TEST(Glyphs, EveryLetterOfTheFiveLanguagesHasInkAtEveryZoom) {
  DiskFolder data(data_folder());
  const Glyphs glyphs(data.read(glyph_file::kName).value());
  const std::u32string text = decode_utf8(data.read("language.ini").value());
  for (const char32_t letter : std::set<char32_t>(text.begin(), text.end())) {
    // Control characters and the two spaces have no ink to look for, and the question mark would
    // be compared with itself.
    if (letter <= U' ' || letter == U'\u00A0' || letter == U'?') continue;
    for (const int size : {10, 12, 16, 20, 24, 30, 32, 36, 48}) {
      const Glyph glyph = glyphs.find(letter, size).value();
      // A letter that looks like the question mark counts as one the font lacks.
      EXPECT_NE(glyph.bits, glyphs.find(U'?', size)->bits) << encode_utf8({&letter, 1});
      EXPECT_NE(glyph.bits.find_first_not_of('\0'), std::string_view::npos) << encode_utf8({&letter, 1});
      EXPECT_LE(glyph.height * glyph.multiple, size) << encode_utf8({&letter, 1});
    }
  }
}

TEST(Glyphs, HangulTakesAFinerFaceThanLatin) {
  const Glyphs glyphs(DiskFolder(data_folder()).read(glyph_file::kName).value());
  // Latin at 20 is a smaller shape doubled, while Hangul at 20 uses a shape 16 high and leaves the
  // rest of the size empty.
  EXPECT_EQ(glyphs.find(U'A', 20)->multiple, 2);
  EXPECT_EQ(glyphs.find(U'한', 20)->height, 16);
  EXPECT_EQ(glyphs.find(U'한', 24)->height, 24);
}

}  // namespace
}  // namespace corvaleth
