#pragma once

#include <string_view>
#include <vector>

namespace corvaleth {

// Where a letter stands: pixels from the text's left edge, and the row from 0.
struct LetterCell {
  double x = 0;
  int row = 0;
};

// One cell for each letter, all `char_size` wide. A word that would reach `text_width` begins a new row;
// none is ever split.
std::vector<LetterCell> lay_out_words(std::u32string_view text, double char_size, double text_width);

// Korean breaks anywhere but inside a number, and its dense letters get a pixel of air between them.
std::vector<LetterCell> lay_out_korean(std::u32string_view text, double char_size, double box_width);

}  // namespace corvaleth
