#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "source.h"

namespace sheets {

// Letters that act on what lies beneath them instead of covering it.
constexpr char kDarken = '-';
constexpr char kLighten = '+';
constexpr char kErase = '_';

// A pixel remembers its letter, so that it can still be shaded or recoloured.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  char letter = 0;

  bool empty() const { return letter == 0; }
  bool is_stencil() const { return letter == kDarken || letter == kLighten || letter == kErase; }
  bool is_colour() const { return !empty() && !is_stencil(); }
};

// Moves a colour toward another by a share from 0 to 1; the letter and the opacity stay.
Pixel mix(Pixel from, Pixel toward, double share);

// The game's colours and their ramps.
class Palette {
 public:
  explicit Palette(const std::vector<Statement>& source);

  Pixel colour(char letter) const;
  // The letters, dark to light, of a ramp given by name or spelled out.
  std::string ramp(const std::string& paint) const;
  // The colour so many steps lighter (darker if negative) along its ramp.
  Pixel toned(Pixel pixel, int steps) const;

 private:
  void define(const Statement& statement);

  std::array<Pixel, 256> colours_{};
  std::map<char, char> darker_;
  std::map<char, char> lighter_;
  std::map<std::string, std::string> ramps_{{"dark", {kDarken}}, {"light", {kLighten}}, {"erase", {kErase}}};
};

}  // namespace sheets
