/*
 * Decodes texts into code points, measures and wraps them by a font's fixed cell widths, and
 * formats numbers and excerpts. Whatever counts letters goes through decode_utf8, which accepts
 * broken input. Text_height and replace_all work on bytes instead, as a newline byte never occurs
 * inside a longer UTF-8 sequence.
 */
#include "runtime/text.h"

#include <fmt/core.h>
#include <utf8cpp/utf8.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool is_wide(char32_t letter) {
  const bool jamo = letter >= 0x1100 && letter <= 0x11FF;
  const bool east_asian = letter >= 0x2E80 && letter <= 0xD7A3;
  return jamo || east_asian;
}

}  // namespace

int Font::advance_of(char32_t letter) const { return is_wide(letter) ? wide_advance : advance; }

std::u32string decode_utf8(std::string_view text) {
  std::u32string letters;
  for (auto next = text.begin(); next != text.end(); ++next) {
    const auto broken = utf8::find_invalid(next, text.end());
    // Unchecked decoding will do here, because find_invalid has already vouched for everything
    // before the broken place.
    utf8::unchecked::utf8to32(next, broken, std::back_inserter(letters));
    if (broken == text.end()) break;
    letters += kReplacement;
    // The loop's own step then skips this one byte, so a three-byte letter that lost its last byte
    // reads as two replacements.
    next = broken;
  }
  return letters;
}

std::string encode_utf8(std::u32string_view letters) {
  std::string text;
  for (const char32_t letter : letters) {
    // Surrogates and values above 0x10FFFF have no UTF-8 form.
    const bool valid = letter < 0xD800 || (letter > 0xDFFF && letter <= 0x10FFFF);
    utf8::unchecked::append(valid ? letter : kReplacement, std::back_inserter(text));
  }
  return text;
}

int text_length(std::string_view text) { return static_cast<int>(decode_utf8(text).size()); }

std::string excerpt(std::string_view value) {
  // Longer than any name or number that the game writes, and short enough for a line.
  constexpr std::size_t kLongestExcerpt = 80;
  constexpr std::string_view kCut = "...";

  // Only the start is decoded: the value may be megabytes long. A letter takes at most four bytes.
  std::u32string letters = decode_utf8(value.substr(0, 4 * (kLongestExcerpt + 1)));
  // A letter split by the byte limit comes after at least 81 whole ones, so its replacements are
  // cut off here. A cut excerpt has 77 letters and the dots, 80 in all.
  const bool cut = letters.size() > kLongestExcerpt;
  if (cut) letters.resize(kLongestExcerpt - kCut.size());
  for (char32_t& letter : letters) {
    if (letter < U' ' || letter == U'\x7f') letter = U'?';
  }
  return encode_utf8(letters) + std::string(cut ? kCut : "");
}

int text_width(const Font& font, std::string_view text) {
  int widest = 0;
  int width = 0;
  for (const char32_t letter : decode_utf8(text)) {
    width = letter == '\n' ? 0 : width + font.advance_of(letter);
    widest = std::max(widest, width);
  }
  return widest;
}

int text_height(const Font& font, std::string_view text) {
  return font.line_height * static_cast<int>(1 + std::count(text.begin(), text.end(), '\n'));
}

std::string wrap_text(const Font& font, std::string_view text, double width) {
  std::u32string letters = decode_utf8(text);
  // Points into the letters, which is sound because a break overwrites a space and never changes
  // the length.
  char32_t* last_space = nullptr;
  int line_width = 0;
  int word_width = 0;
  for (char32_t& letter : letters) {
    if (letter == '\n') {
      last_space = nullptr;
      line_width = word_width = 0;
      continue;
    }
    line_width += font.advance_of(letter);
    word_width += font.advance_of(letter);
    if (letter == ' ') {
      last_space = &letter;
      word_width = 0;
    } else if (line_width > width && last_space) {
      *std::exchange(last_space, nullptr) = '\n';
      // The word that overflowed is now the start of the new line. With 6 per letter and a width
      // of 30, "ab cd ef" overflows at the "e", breaks before it and goes on from 6.
      line_width = word_width;
    }
  }
  return encode_utf8(letters);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty pattern would match forever. Text already replaced is not searched again, so "a" can
  // become "aa".
  for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::string number_text(double value) {
  // Adding 0 turns a negative zero into the plain one.
  if (equal(value, std::round(value))) return fmt::format("{:.0f}", std::round(value) + 0.0);
  // Halves go up, toward positive: 0.125 gives 12.5 + 0.5 = 13, hence 0.13.
  return fmt::format("{:.2f}", std::floor((value + kTolerance) * 100 + 0.5) / 100);
}

}  // namespace corvaleth
