#include "story/dialogue/line_layout.h"

#include <algorithm>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

bool is_digit(char32_t letter) { return letter >= U'0' && letter <= U'9'; }

// The length of the number that begins at the letter; 1 for a letter that begins none.
int digits_from(std::u32string_view text, std::size_t letter) {
  if (letter > 0 && is_digit(text[letter - 1])) return 1;
  std::size_t end = letter;
  while (end < text.size() && is_digit(text[end])) ++end;
  return std::max(1, static_cast<int>(end - letter));
}

}  // namespace

std::vector<LetterCell> lay_out_words(std::u32string_view text, double char_size, double text_width) {
  const int length = static_cast<int>(text.size());
  std::vector<LetterCell> cells;
  LetterCell cell;
  int breakpoint = 0;
  int next_space = 0;
  for (int position = 1; position <= length; ++position) {
    next_space = std::max(next_space, position);
    while (next_space < length && text[next_space - 1] != U' ') ++next_space;

    const bool between_words = position == 1 || text[position - 1] == U' ' || text[position - 2] == U' ';
    if (between_words && at_least((next_space - breakpoint) * char_size, text_width)) {
      breakpoint = position;
      cell = {0, cell.row + 1};
    }
    cells.push_back(cell);
    cell.x += char_size;
  }
  return cells;
}

std::vector<LetterCell> lay_out_korean(std::u32string_view text, double char_size, double box_width) {
  constexpr int kMarginLetters = 5;
  constexpr double kAir = 1;
  const auto overflows = [&](int column) {
    return greater((column + kMarginLetters) * char_size, box_width);
  };
  std::vector<LetterCell> cells;
  int column = 0, row = 0;
  for (std::size_t letter = 0; letter < text.size(); ++letter) {
    // A price read as two numbers would be a wrong price, so a number that fits on a row is never split.
    const int last_of_number = digits_from(text, letter) - 1;
    if (overflows(column) ||
        (column > 0 && overflows(column + last_of_number) && !overflows(last_of_number))) {
      column = 0;
      ++row;
    }
    cells.push_back({column++ * (char_size + kAir), row});
  }
  return cells;
}

}  // namespace corvaleth
