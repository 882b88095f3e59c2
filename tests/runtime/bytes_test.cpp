/*
 * Pins the byte layout that ByteWriter and ByteReader share, the rounding of half floats, and the
 * base64 and SHA-1 functions against fixed results.
 */
#include "runtime/bytes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/base64.h"
#include "runtime/sha1.h"

namespace corvaleth {
namespace {

TEST(Bytes, FieldsAreLittleEndianAndTextsEndAtTheirFirstZero) {
  ByteWriter writer;
  writer.s8(-2).u16(0x0102).s32(-2).f32(1).text(std::string_view("ab\0c", 4));
  EXPECT_EQ(writer.bytes(), (Bytes{0xFE, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F, 'a', 'b', 0}));

  // Each cut of the 14 bytes must fail: at 13, "ab" has lost its zero and may not pass as a whole
  // text.
  for (std::size_t length = 0; length <= writer.size(); ++length) {
    ByteReader reader(ByteView(writer.bytes()).first(length));
    // Braces, unlike parentheses, run the reads from left to right.
    const std::tuple fields{reader.s8(), reader.u16(), reader.s32(), reader.f32(), reader.text()};
    EXPECT_EQ(reader.ok(), length == writer.size());
    EXPECT_EQ(reader.ok(), fields == std::tuple(-2, 0x0102, -2, 1.0, "ab"));
  }
}

TEST(Bytes, EveryFiniteHalfComesBackAsItself) {
  for (int bits = 0; bits <= 0xFFFF; ++bits) {
    const Bytes half = ByteWriter().u16(bits).bytes();
    const double value = ByteReader(half).f16();
    ASSERT_EQ(std::isfinite(value), (bits & 0x7C00) != 0x7C00);
    ASSERT_TRUE(!std::isfinite(value) || ByteWriter().f16(value).bytes() == half) << bits;
  }
  // 1e9 is held to the largest finite half, 65504 (0x7BFF), and 1.9999 rounds up to 2 (0x4000).
  EXPECT_EQ(ByteWriter().f16(-1.5).f16(1e9).f16(1.9999).bytes(), (Bytes{0, 0xBE, 0xFF, 0x7B, 0, 0x40}));
}

TEST(Digests, Base64AndSha1MatchKnownValues) {
  EXPECT_EQ(base64_encode("gold!"), "Z29sZCE=");
  // The closing "=" may be left off.
  EXPECT_EQ(base64_decode("Z29sZCE"), "gold!");
  EXPECT_EQ(base64_decode(""), "");
  EXPECT_EQ(base64_decode("Z2*s"), std::nullopt);
  EXPECT_EQ(sha1_of_text("a\u00e9\U0001F600"), "05d739dab775bc54b3d177405cef6bbdc70928df");
}

}  // namespace
}  // namespace corvaleth
