#pragma once

#include <string>
#include <string_view>

namespace corvaleth {

// Fixed-width letters. `size` is the height of the glyphs; the other three are the cells they stand in.
struct Font {
  int size = 10;
  int advance = 6;
  int wide_advance = 10;  // Hangul
  int line_height = 10;

  int advance_of(char32_t letter) const;

  friend bool operator==(const Font&, const Font&) = default;
};

// French keeps "?", "!", ";" and ":" on their word's line with this space before them.
constexpr char32_t kNoBreakSpace = U'\u00A0';

// Draws nothing and takes a letter's cell.
constexpr bool is_blank(char32_t letter) { return letter <= U' ' || letter == kNoBreakSpace; }

// Texts are UTF-8, and their positions count characters. A broken sequence reads as U+FFFD.
std::u32string decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view letters);
int text_length(std::string_view text);

// '\n' breaks a line.
int text_width(const Font& font, std::string_view text);
int text_height(const Font& font, std::string_view text);
// Breaks lines at spaces so that none is wider than `width`, unless one word is.
std::string wrap_text(const Font& font, std::string_view text, double width);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

// A value from a file, fit for one line of a message: its first letters, with "..." where it was cut, and
// a '?' for each control character.
std::string excerpt(std::string_view value);

// A whole number without a point, any other to two places.
std::string number_text(double value);

}  // namespace corvaleth
