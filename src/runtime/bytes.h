#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvaleth {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Builds a message field by field: little-endian, without padding.
class ByteWriter {
 public:
  ByteWriter& u8(std::uint8_t value) { return append(value, sizeof value); }
  ByteWriter& u16(std::uint16_t value) { return append(value, sizeof value); }
  ByteWriter& u32(std::uint32_t value) { return append(value, sizeof value); }
  ByteWriter& u64(std::uint64_t value) { return append(value, sizeof value); }
  ByteWriter& s8(std::int8_t value) { return u8(static_cast<std::uint8_t>(value)); }
  ByteWriter& s16(std::int16_t value) { return u16(static_cast<std::uint16_t>(value)); }
  ByteWriter& s32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
  // The two narrow forms hold their largest finite value in place of a larger one.
  ByteWriter& f16(double value);
  ByteWriter& f32(double value);
  ByteWriter& f64(double value) { return u64(std::bit_cast<std::uint64_t>(value)); }
  ByteWriter& flag(bool value) { return u8(value ? 1 : 0); }
  // The text up to its first zero byte, if it has one, and a zero byte.
  ByteWriter& text(std::string_view value);
  ByteWriter& raw(ByteView bytes);

  // Starts anew and keeps the memory.
  ByteWriter& rewind();

  const Bytes& bytes() const { return written; }
  std::size_t size() const { return written.size(); }

 private:
  ByteWriter& append(std::uint64_t value, std::size_t size);

  Bytes written;
};

// Reads what a ByteWriter wrote, from bytes that nobody vouches for and that must outlive it. A field that is
// not all there reads as zero or "" and fails the reader for good: read every field, then ask ok() once.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : unread(bytes) {}

  std::uint8_t u8() { return take<std::uint8_t>(); }
  std::uint16_t u16() { return take<std::uint16_t>(); }
  std::uint32_t u32() { return take<std::uint32_t>(); }
  std::uint64_t u64() { return take<std::uint64_t>(); }
  std::int8_t s8() { return take<std::int8_t>(); }
  std::int16_t s16() { return take<std::int16_t>(); }
  std::int32_t s32() { return take<std::int32_t>(); }
  double f16();
  double f32() { return std::bit_cast<float>(u32()); }
  double f64() { return std::bit_cast<double>(u64()); }
  bool flag() { return u8() != 0; }
  std::string text();

  bool ok() const { return !failed; }
  // For a field that is there but makes no sense.
  void fail();
  bool at_end() const { return unread.empty(); }
  ByteView rest() const { return unread; }

 private:
  template <class Integer>
  Integer take() {
    return static_cast<Integer>(take(sizeof(Integer)));
  }
  std::uint64_t take(std::size_t size);

  ByteView unread;
  bool failed = false;
};

}  // namespace corvaleth
