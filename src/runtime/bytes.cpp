/*
 * Turns numbers into bytes, lowest first, and back. Halves are packed by hand and travel as a u16.
 * On the reading side fail() empties `unread`, so that every later field comes up short by itself
 * and needs no check of its own.
 */
#include "runtime/bytes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvaleth {
namespace {

constexpr int kBitsInByte = 8;

// A half is a sign, five bits of exponent and ten of fraction.
constexpr int kHalfSign = 0x8000;
constexpr int kHalfFractionBits = 10;
constexpr int kHalfLeadingOne = 1 << kHalfFractionBits;
constexpr int kHalfExponentMask = 31;  // all set: infinite, or not a number
constexpr int kHalfBias = 15;
constexpr int kHalfNotANumber = 0x7E00;
constexpr double kLargestHalf = 65504;

}  // namespace

ByteWriter& ByteWriter::append(std::uint64_t value, std::size_t size) {
  // The lowest byte goes first: 0x1234 in two bytes becomes 34, 12.
  for (; size > 0; --size, value >>= kBitsInByte) written.push_back(static_cast<std::uint8_t>(value));
  return *this;
}

ByteWriter& ByteWriter::f16(double value) {
  if (std::isnan(value)) return u16(kHalfNotANumber);
  const double size = std::min(std::abs(value), kLargestHalf);
  // Zero and values too small for a leading one share the lowest exponent, 1.
  const int exponent = size == 0 ? 1 : std::max(std::ilogb(size) + kHalfBias, 1);
  // The leading one is left in the sum, where it, and a fraction that rounds up, carry into the exponent.
  const long digits = std::lround(std::ldexp(size, kHalfFractionBits + kHalfBias - exponent));
  // Asks for the sign bit rather than comparing with zero, so that -0 keeps its sign.
  const long sign = std::signbit(value) ? kHalfSign : 0;
  // For 1.5 the exponent is 15 and the digits are 1536, so 14 * 1024 + 1536 gives 0x3E00.
  return u16(static_cast<std::uint16_t>(sign + static_cast<long>(exponent - 1) * kHalfLeadingOne + digits));
}

ByteWriter& ByteWriter::f32(double value) {
  // Converting a double beyond the range of float is undefined, hence the clamp. Infinity becomes
  // the largest float; not a number passes through.
  constexpr double kLargest = std::numeric_limits<float>::max();
  return u32(std::bit_cast<std::uint32_t>(static_cast<float>(std::clamp(value, -kLargest, kLargest))));
}

ByteWriter& ByteWriter::text(std::string_view value) {
  // The reader stops at the first zero byte and would take anything after it for the next field.
  value = value.substr(0, value.find('\0'));
  written.insert(written.end(), value.begin(), value.end());
  return u8(0);
}

ByteWriter& ByteWriter::raw(ByteView bytes) {
  written.insert(written.end(), bytes.begin(), bytes.end());
  return *this;
}

ByteWriter& ByteWriter::rewind() {
  written.clear();
  return *this;
}

void ByteReader::fail() {
  failed = true;
  unread = {};
}

std::uint64_t ByteReader::take(std::size_t size) {
  if (unread.size() < size) {
    fail();
    return 0;
  }
  std::uint64_t value = 0;
  for (std::size_t index = size; index-- > 0;) value = value << kBitsInByte | unread[index];
  unread = unread.subspan(size);
  return value;
}

double ByteReader::f16() {
  const int bits = u16();
  const int exponent = bits >> kHalfFractionBits & kHalfExponentMask;
  const int fraction = bits % kHalfLeadingOne;
  const double sign = (bits & kHalfSign) != 0 ? -1 : 1;
  if (exponent == kHalfExponentMask) return fraction == 0 ? sign * HUGE_VAL : std::nan("");
  // Undoes f16() of the writer: 0x3E00 has exponent 15 and fraction 512, so 1536 / 1024 gives 1.5.
  // Exponent 0 has no leading one and is scaled like exponent 1.
  const int digits = exponent == 0 ? fraction : kHalfLeadingOne + fraction;
  return sign * std::ldexp(digits, std::max(exponent, 1) - kHalfBias - kHalfFractionBits);
}

std::string ByteReader::text() {
  const auto end = std::find(unread.begin(), unread.end(), 0);
  if (end == unread.end()) {
    fail();
    return {};
  }
  std::string value(unread.begin(), end);
  // One more than the text, to step over its zero byte.
  unread = unread.subspan(value.size() + 1);
  return value;
}

}  // namespace corvaleth
