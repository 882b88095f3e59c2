/*
 * Checks the text helpers, which count characters rather than bytes and cut or wrap by them, and
 * the rounding and printing of numbers at their edge cases.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

TEST(Text, CountsAndMeasuresCharactersNotBytes) {
  const Font font{.advance = 6, .wide_advance = 10};
  EXPECT_EQ(text_length("éЖ한"), 3);
  // The widest line counts: 6 + 6 + 10, the Korean letter being wide.
  EXPECT_EQ(text_width(font, "a\néЖ한"), 22);
  EXPECT_EQ(decode_utf8("a\xFFz\xED"), U"a\uFFFDz\uFFFD");
  // Each line is 8 characters of 6, exactly 48, so a line that just fits is not broken.
  EXPECT_EQ(wrap_text(font, "один два тридцать", 48), "один два\nтридцать");
}

TEST(Text, AnExcerptKeepsAShortValueAndCutsALongOneWhole) {
  EXPECT_EQ(excerpt("6510"), "6510");
  EXPECT_EQ(excerpt("line\nbreak\x1b[2J"), "line?break?[2J");
  EXPECT_EQ(excerpt(std::string(200, 'a')), std::string(77, 'a').append("..."));
  std::string korean;
  for (int count = 0; count < 100; ++count) korean.append("한");
  // Each letter takes 3 bytes, so the cut after 77 letters falls between whole ones.
  EXPECT_EQ(excerpt(korean), korean.substr(0, 77 * 3).append("..."));
  EXPECT_EQ(excerpt(std::string(1 << 20, 'x')).size(), 80u);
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
  // In doubles this sum falls just short of 1, so floor_int must forgive a tiny shortfall.
  EXPECT_EQ(floor_int(0.7 + 0.1 + 0.1 + 0.1), 1);
  EXPECT_EQ(floor_int(std::nan("")), floor_int(-HUGE_VAL));
}

}  // namespace
}  // namespace corvaleth
