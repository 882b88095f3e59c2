#pragma once

#include <cstdint>

namespace corvaleth {

struct Colour {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;

  friend bool operator==(Colour, Colour) = default;
};

inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kGrey{128, 128, 128};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kYellow{255, 255, 0};
inline constexpr Colour kPurple{128, 0, 128};

// `from` at 0, `to` at 1.
Colour mix(Colour from, Colour to, double amount);

// The pure colour of a hue on a wheel of 256; hues beyond it wrap.
Colour hue_colour(double hue);

}  // namespace corvaleth
