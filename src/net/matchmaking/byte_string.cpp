/*
 * Converts between bytes, text and written-out numbers, going through UTF-32 so that one element
 * is one character whatever its length in UTF-8. The byte string functions are each other's
 * inverse; the others share codes_in for reading lists of numbers.
 */
#include "net/matchmaking/byte_string.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/helpers/split.h"
#include "runtime/ini.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

// Byte 255 becomes code 256, the highest that a byte string can hold.
constexpr char32_t kHighestCode = 256;

std::u32string codes_in(std::string_view numbers, std::string_view delimiter) {
  std::u32string codes;
  for (const std::string& piece : string_split(numbers, delimiter)) {
    // Empty pieces are skipped, so ",72,105" reads like "72,105". A piece that is no number, or a
    // negative one, counts as 0.
    if (!piece.empty())
      codes += static_cast<char32_t>(std::max(floor_int(parse_number(piece).value_or(0)), 0));
  }
  return codes;
}

}  // namespace

std::string Network_Recorder_Buffer_To_String(ByteView bytes) {
  std::u32string letters(bytes.begin(), bytes.end());
  // The bytes were widened first, because 255 + 1 would wrap to 0 in eight bits.
  for (char32_t& letter : letters) ++letter;
  return encode_utf8(letters);
}

std::optional<Bytes> Network_Recorder_String_To_Buffer(std::string_view byte_string) {
  Bytes bytes;
  bytes.reserve(byte_string.size());
  for (const char32_t letter : decode_utf8(byte_string)) {
    // Code 0 has no byte below it, and a code above 256 would lose its high bits in the cast.
    if (letter == 0 || letter > kHighestCode) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(letter - 1));
  }
  return bytes;
}

std::string Network_Recorder_Value_To_Binary(std::uint64_t value) { return fmt::format("{:08b}", value); }

std::uint64_t Network_Recorder_Binary_To_Value(std::string_view digits) {
  std::uint64_t value = 0;
  // '0' is 48 and '1' is 49, so the lowest bit is the digit: "101" gives 1, 2, 5. Beyond 64 digits
  // the leading ones are shifted out.
  for (const char digit : digits) value = value * 2 + (digit & 1);
  return value;
}

std::string Network_Recorder_Value_String_To_Asci_String(std::string_view numbers,
                                                         std::string_view delimiter) {
  return encode_utf8(codes_in(numbers, delimiter));
}

std::string Network_Recorder_Value_String_To_Binary(std::string_view numbers, std::string_view delimiter) {
  std::string digits;
  // A code above 255 adds more than eight digits, so the result cannot always be cut into eights.
  for (const char32_t code : codes_in(numbers, delimiter)) digits += Network_Recorder_Value_To_Binary(code);
  return digits;
}

std::string Network_Recorder_String_To_Binary(std::string_view text, std::string_view delimiter) {
  std::string written;
  for (const char32_t code : decode_utf8(text)) {
    written.append(delimiter).append(Network_Recorder_Value_To_Binary(code));
  }
  return written;
}

std::string Network_Recorder_String_To_Value_String(std::string_view text, std::string_view delimiter) {
  std::string written;
  for (const char32_t code : decode_utf8(text)) written.append(delimiter).append(std::to_string(code));
  return written;
}

}  // namespace corvaleth
