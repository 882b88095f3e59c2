/*
 * Blends colours channel by channel, and finds a hue by blending the two nearest of six corner
 * colours.
 */
#include "platform/colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvaleth {

Colour mix(Colour from, Colour to, double amount) {
  const double share = std::clamp(amount, 0.0, 1.0);
  const auto channel = [share](int a, int b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
  };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

Colour hue_colour(double hue) {
  static constexpr double kWheel = 256;
  static constexpr std::array<Colour, 6> kCorners{
      {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}, {0, 255, 255}, {0, 0, 255}, {255, 0, 255}}};
  const double turns = hue / kWheel;
  // Hue 64 is a quarter turn, so place 1.5: halfway from yellow to green, {128, 255, 0}.
  // Subtracting the floor wraps negative hues too.
  const double place = (turns - std::floor(turns)) * kCorners.size();
  const auto corner = static_cast<std::size_t>(place);
  // The remainder brings the last corner back to red.
  return mix(kCorners[corner % kCorners.size()], kCorners[(corner + 1) % kCorners.size()],
             place - std::floor(place));
}

}  // namespace corvaleth
