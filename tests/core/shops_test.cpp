// The town's shopkeepers: where a click reaches them, and where their labels stand.

#include "core/globals.h"
#include "core/localization.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

class Shops : public FlowTest {
 protected:
  // Where the letters of that text stand, from the keeper's origin, when they are drawn on a single row.
  std::optional<Point> label_place(const Instance& keeper, std::string_view text) {
    const std::u32string wanted = decode_utf8(text);
    const double scale = static_cast<double>(game().frame().size.width) / game().view().width;
    double x_sum = 0, y = 0;
    int letters = 0;
    for (const DrawCommand& command : game().frame().commands) {
      const auto* glyph = std::get_if<GlyphCommand>(&command);
      if (!glyph || glyph->letter == U' ' || wanted.find(glyph->letter) == std::u32string::npos) continue;
      if (letters > 0 && glyph->y != y) return std::nullopt;
      y = glyph->y;
      x_sum += glyph->x;
      ++letters;
    }
    if (letters == 0) return std::nullopt;
    return Point{x_sum / letters / scale - (keeper.x - game().view().x),
                 y / scale - (keeper.y - game().view().y)};
  }
};

// Outside Korean a label stands 73 pixels above its keeper's origin, the collectionist's 74; in Korean, where
// no plate stands behind it, 15 lower, and the special and armour stores' 10.
TEST_F(Shops, EachLabelStandsInItsPlace) {
  const struct {
    const char* keeper;
    TypeId type;
    int label;
    double above, korean_above;
  } keepers[]{{"objAlchemist", type::objAlchemist, 802, 73, 58},
              {"objCollectionist", type::objCollectionist, 803, 74, 59},
              {"objMeleeStore", type::objMeleeStore, 804, 73, 58},
              {"objRangedStore", type::objRangedStore, 805, 73, 58},
              {"objSpecialStore", type::objSpecialStore, 806, 73, 63},
              {"objArmorStore", type::objArmorStore, 807, 73, 63}};
  for (const bool korean : {false, true}) {
    for (const auto& keeper : keepers) {
      SCOPED_TRACE(std::string(keeper.keeper) + (korean ? " in Korean" : ""));
      global(game()).language = korean ? Language::korean : Language::english;
      enter_hall(rm_town, std::string("put ") + keeper.keeper + " 48 287\n");
      step(40);
      const auto place = label_place(the(keeper.type), scr_localization(game(), keeper.label));
      ASSERT_TRUE(place);
      EXPECT_NEAR(place->x, 0, 0.5);
      EXPECT_EQ(place->y, -(korean ? keeper.korean_above : keeper.above));
    }
  }
}

// From the step on which it shows, the label grows with its plate for ten steps, then stands at its own size.
TEST_F(Shops, ALabelReachesItsOwnSizeTenStepsAfterItShows) {
  enter_hall(rm_town, "put objMeleeStore 48 287\n");
  const std::string text = scr_localization(game(), 804);
  std::vector<double> sizes;
  for (int steps = 0; steps < 60; ++steps) {
    step();
    for (const DrawCommand& command : game().frame().commands) {
      const auto* glyph = std::get_if<GlyphCommand>(&command);
      if (glyph && glyph->letter == static_cast<char32_t>(text.front())) {
        sizes.push_back(glyph->size);
        break;
      }
    }
  }
  ASSERT_GT(sizes.size(), 20u);
  std::size_t grown = 0;
  while (grown < sizes.size() && sizes[grown] != sizes.back()) ++grown;
  EXPECT_EQ(grown, 10u);
}

// Within 25 pixels either side of the keeper, from 88 above his origin to 22 below it, edges included.
TEST_F(Shops, AClickReachesAKeeperWithinHisPlate) {
  const struct {
    double across, down;
    bool talks;
  } clicks[]{{0, -88, true},  {0, -89, false},  {0, 22, true},  {0, 23, false},
             {25, -40, true}, {26, -40, false}, {-25, 0, true}, {-26, 0, false}};
  for (const auto& each : clicks) {
    enter_hall(rm_town, "put objMeleeStore 48 287\n");
    step(5);
    const Point keeper = on_gui(the(type::objMeleeStore));
    click({keeper.x + each.across, keeper.y + each.down});
    step(3);
    EXPECT_EQ(count(type::obj_textbox), each.talks ? 1 : 0) << each.across << ", " << each.down;
  }
}

// A hero standing right on the keeper's spot faces him whichever way he looks.
TEST_F(Shops, AHeroOnTheKeepersSpotFacesHimEitherWay) {
  for (const int facing : {1, -1}) {
    enter_hall(rm_town, "put objMeleeStore 40 287\n");
    step(5);
    hero().x = the(type::objMeleeStore).x;
    hero().facing = facing;
    tap(Key{'C'});
    step(2);
    EXPECT_EQ(count(type::obj_textbox), 1) << facing;
  }
}

// While his talk is open neither the key nor a click starts it again over itself.
TEST_F(Shops, AnOpenTalkIsNotStartedAgain) {
  enter_hall(rm_town, "put objMeleeStore 48 287\n");
  step(5);
  tap(Key{'C'});
  step(2);
  ASSERT_EQ(count(type::obj_textbox), 1);
  const Instance* box = world().first(type::obj_textbox);
  tap(Key{'C'});
  click(on_gui(the(type::objMeleeStore)));
  step(3);
  EXPECT_EQ(count(type::obj_textbox), 1);
  EXPECT_EQ(world().first(type::obj_textbox), box) << "the same box, not a new one";
}

}  // namespace
}  // namespace corvaleth
