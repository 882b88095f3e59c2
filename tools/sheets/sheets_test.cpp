/*
 * Checks the path from art text to pixels and index, without writing a picture. Art parses a short
 * text into a library and paints from it; the tests then compare a drawing as letters, the JSON
 * from pack_sheet, or the fault thrown.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sheet.h"

namespace sheets {
namespace {

// One art file, "foes/test", over a palette of three greys.
class Art {
 public:
  explicit Art(const std::string& text) { library_.add("foes/test", text); }

  nlohmann::json index() {
    nlohmann::json index;
    pack_sheet(library_.files().front(), painter_, index);
    return index;
  }

  // The letters of a drawing of sprite "s", its rows parted by spaces.
  std::string letters(int drawing = 0) {
    const Image& image = painter_.drawings(*library_.find_sprite("s")).at(drawing);
    std::string text;
    image.box().each([&](int x, int y) {
      // The left column starts a row, so it brings the space, except before the first row.
      if (x == image.box().left && !text.empty()) text += ' ';
      text += image.at(x, y).empty() ? '.' : image.at(x, y).letter;
    });
    return text;
  }

 private:
  Palette palette_{parse_source("colours a=000000 b=808080 c=ffffff\nramp grey abc", "palette")};
  Library library_;
  // Declared last because it is built from the two members above, and members are built in order
  // of declaration.
  Painter painter_{library_, palette_};
};

TEST(Sheets, StatementsDrawAboutTheOrigin) {
  // The sprite covers -1 to 1 both ways, so 0 0 is the middle letter. In the sum, % binds as
  // tightly as *: 6 - 7 gives -1, the left column.
  const std::pair<std::string, std::string> cases[] = {
      {"put p", "... .bc ..."},
      {"put p flip", "... cb. ..."},
      {"put p rot=90", "... .b. .c."},
      {"put p -1 -1 swap=bc>ab", "ab. ... ..."},
      {"dot c 0 0; outline", ".a. aca .a."},
      {"put p; line dark -1 0 1 0", "... .ab ..."},
      {"put p; rect a -1 -1 2 3 behind", "aa. abc aa."},
      {"put p; rect a -1 -1 2 3 clip", "... .ac ..."},
      {"wrap; put p 1 0", "... c.b ..."},
      {"repeat 3 1 1: dot {a,b,c} -1 -1", "a.. .b. ..c"},
      {"put spot x=2*3-15%8 ink=c", "... c.. ..."},
      {"rect grey -1 -1 3 3 fall", "ccc bbb aaa"},
  };
  for (const auto& [statements, expected] : cases) {
    Art art("pixels p: bc\npart spot x=0 ink=a: dot $ink x 0\nsprite s\n size 3 3; origin 1 1\n " +
            statements);
    EXPECT_EQ(art.letters(), expected) << statements;
  }
}

TEST(Sheets, HoldsStretchOverTheFramesAndEqualFramesShareAPlace) {
  Art art("sprite s\n size 1 1; frames 8\n frame 2: dot a 0 0\n frame: dot b 0 0\n frame: dot a 0 0");
  const auto frames = art.index()["s"]["frames"];
  ASSERT_EQ(frames.size(), 8U);
  // Holds of 2, 1 and 1 make 4 and stretch over 8 frames, so b shows in frames 4 and 5 alone. The
  // last drawing equals the first and shares its place.
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i] != frames[0], i == 4 || i == 5) << i;
}

TEST(Sheets, TheIndexGivesMasksFromTheOrigin) {
  const auto index = Art("sprite s\n size 3 2; origin 1 1; mask exact\n grid -1 -1: ..a .aa\n"
                         "sprite bare\n size 4 4; origin 2 3\npreview unseen\n size 1 1")
                         .index();
  // The 4x4 frame of bare is taller and packed first, which puts s at 4 0.
  EXPECT_EQ(index["s"],
            nlohmann::json::parse(R"({"sheet":"foes_test.png", "size":[3,2], "origin":[1,1], "fps":0,
      "mask":[0,-1,1,0], "exact":["001","011"], "frames":[[4,0]], "drawn":true})"));
  EXPECT_EQ(index["bare"]["mask"], nlohmann::json({-2, -3, 1, 0}));
  EXPECT_EQ(index["bare"]["drawn"], false);
  EXPECT_FALSE(index.contains("unseen"));
}

TEST(Sheets, FaultsNameTheirFileAndLine) {
  for (const std::string fault :
       {" put nothing", " dot z 0 0", " dot a 0", " dot a 0 0 colour=b", " dot a 1/0 0", " put s", " sparkle",
        " grid: aZ", " mask 2 2 1 1", "sprite s: size 1 1"}) {
    try {
      Art("sprite s\n size 1 1\n" + fault).index();
      ADD_FAILURE() << "accepted" << fault;
    } catch (const SourceError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("foes/test.sprite:3: ")) << error.what();
    }
  }
}

}  // namespace
}  // namespace sheets
