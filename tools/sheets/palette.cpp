/*
 * Builds the table of colours and the ramps from the palette's statements, then answers lookups by
 * letter. Ramps are checked against the colours known so far, so a colour must be defined before a
 * ramp that uses it. Each ramp also links its letters to their darker and lighter neighbours, and
 * toning walks along those links.
 */
#include "palette.h"

#include <algorithm>

#include "expression.h"

namespace sheets {

Pixel mix(Pixel from, Pixel toward, double share) {
  const auto channel = [part = std::clamp(share, 0.0, 1.0)](uint8_t a, uint8_t b) {
    // The bytes are widened to int before subtracting, so a fall works as well as a rise: 200
    // toward 100 by 0.25 gives 175.
    return static_cast<uint8_t>(nearest(a + (b - a) * part));
  };
  return {channel(from.r, toward.r), channel(from.g, toward.g), channel(from.b, toward.b), from.a,
          from.letter};
}

Palette::Palette(const std::vector<Statement>& source) {
  // Stencils are entered as known letters, so that ramps and paints made of them pass the same
  // lookup as colours.
  for (const char stencil : {kDarken, kLighten, kErase}) colours_[stencil] = {.a = 255, .letter = stencil};
  for (const Statement& statement : source) {
    try {
      define(statement);
    } catch (const std::logic_error& error) {
      // Catching logic_error covers both invalid_argument and out_of_range from the hex parsing.
      throw SourceError(statement.where, error.what());
    }
  }
}

void Palette::define(const Statement& statement) {
  const auto& words = statement.words;
  if (statement.verb() == "colours") {
    for (size_t i = 1; i < words.size(); ++i) {
      if (words[i].size() != sizeof("a=rrggbb") - 1) throw std::invalid_argument("expected LETTER=RRGGBB");
      const auto byte = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(words[i].substr(at, 2), {}, 16));
      };
      // The digits start after the letter and its sign: k=1a2b3c gives 26, 43, 60. The cast keeps
      // the index from going negative where char is signed.
      colours_[static_cast<uint8_t>(words[i][0])] = {byte(2), byte(4), byte(6), 255, words[i][0]};
    }
  } else if (statement.verb() == "ramp" && words.size() == 3) {
    const std::string letters = ramps_[words[1]] = ramp(words[2]);
    for (size_t i = 1; i < letters.size(); ++i) {
      // The first ramp to link a letter wins, as emplace leaves an existing entry alone. From abc,
      // b gets a as darker and c as lighter.
      darker_.emplace(letters[i], letters[i - 1]);
      lighter_.emplace(letters[i - 1], letters[i]);
    }
  } else {
    throw std::invalid_argument("expected 'colours' or 'ramp NAME LETTERS'");
  }
}

Pixel Palette::colour(char letter) const {
  const Pixel pixel = colours_[static_cast<uint8_t>(letter)];
  if (pixel.empty()) throw std::invalid_argument(std::string("no colour '") + letter + "' in the palette");
  return pixel;
}

std::string Palette::ramp(const std::string& paint) const {
  // Names come first, so a ramp's name hides the same text read as letters.
  if (const auto named = ramps_.find(paint); named != ramps_.end()) return named->second;
  if (paint.empty()) throw std::invalid_argument("a paint is missing");
  for (const char letter : paint) colour(letter);
  return paint;
}

Pixel Palette::toned(Pixel pixel, int steps) const {
  if (!pixel.is_colour()) return pixel;
  const auto& neighbours = steps < 0 ? darker_ : lighter_;
  char letter = pixel.letter;
  for (int i = 0; i < std::abs(steps); ++i) {
    // At the end of a ramp the letter stays: in abc, b made 5 steps lighter is c.
    if (const auto next = neighbours.find(letter); next != neighbours.end()) letter = next->second;
  }
  // The colour is fetched anew from the palette, so any earlier mixing is dropped while the
  // opacity is kept.
  Pixel result = colour(letter);
  result.a = pixel.a;
  return result;
}

}  // namespace sheets
