#include "story/dialogue/line_layout.h"

#include "runtime/numbers.h"

namespace corvaleth {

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
  std::vector<LetterCell> cells;
  int column = 0, row = 0;
  while (cells.size() < text.size()) {
    if (greater((column + kMarginLetters) * char_size, box_width)) {
      column = 0;
      ++row;
    }
    cells.push_back({column++ * (char_size + kAir), row});
  }
  return cells;
}

}  // namespace corvaleth
