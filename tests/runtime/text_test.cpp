#include "runtime/text.h"

#include <gtest/gtest.h>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

TEST(Text, CountsAndMeasuresCharactersNotBytes) {
  const Font font{.advance = 6, .wide_advance = 10};
  EXPECT_EQ(text_length("éЖ한"), 3);
  EXPECT_EQ(text_width(font, "a\néЖ한"), 22);
  EXPECT_EQ(decode_utf8("a\xFFz\xED"), U"a\uFFFDz\uFFFD");
  EXPECT_EQ(wrap_text(font, "один два тридцать", 48), "один два\nтридцать");
}

TEST(Numbers, BecomeTextWholeOrToTwoPlaces) {
  const std::pair<double, const char*> cases[] = {{3, "3"},        {-0.0, "0"},      {162.5, "162.50"},
                                                  {0.125, "0.13"}, {2.9999999, "3"}, {4e9, "4000000000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(number_text(value), text);
}

TEST(Numbers, RoundHalvesUpAndNeverTowardZero) {
  EXPECT_EQ(round_int(-2.5), -2);
  EXPECT_EQ(round_int(2.5), 3);
  EXPECT_EQ(floor_int(-0.25), -1);
  EXPECT_EQ(floor_int(0.7 + 0.1 + 0.1 + 0.1), 1);
  EXPECT_EQ(floor_int(std::nan("")), floor_int(-HUGE_VAL));
}

}  // namespace
}  // namespace corvaleth
