#include "platform/sdl/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/pixels.h"

namespace corvaleth {
namespace {

std::uint32_t product(std::uint32_t a, std::uint32_t b) { return a * b / UINT8_MAX; }

std::uint32_t tinted(std::uint32_t pixel, Colour colour, std::uint32_t alpha) {
  return argb(product(alpha_of(pixel), alpha), product(red_of(pixel), colour.red),
              product(green_of(pixel), colour.green), product(blue_of(pixel), colour.blue));
}

std::uint32_t added(std::uint32_t over, std::uint32_t under) {
  const auto sum = [=](auto channel_of) {
    return std::min<std::uint32_t>(UINT8_MAX, channel_of(under) + product(channel_of(over), alpha_of(over)));
  };
  return argb(0, sum(red_of), sum(green_of), sum(blue_of));
}

// The pixels, of `length`, that lie within `reach` of `middle`: the first, and the one after the last.
std::pair<int, int> span_about(double middle, double reach, int length) {
  const auto within = [length](double at) { return static_cast<int>(std::clamp<double>(at, 0, length)); };
  return {within(middle - reach), within(middle + reach + 1)};
}

}  // namespace

void draw_turned(const PictureCommand& picture, const SDL_Surface& sheet, SDL_Surface& target) {
  if (picture.xscale == 0 || picture.yscale == 0) return;
  const double angle = picture.angle * std::numbers::pi / 180;
  const double cosine = std::cos(angle), sine = std::sin(angle);
  const auto alpha = static_cast<std::uint32_t>(std::lround(std::min(picture.alpha, 1.0F) * UINT8_MAX));

  // The box round the turned picture.
  const double to_middle_x = (picture.width / 2.0 - picture.origin_x) * picture.xscale;
  const double to_middle_y = (picture.height / 2.0 - picture.origin_y) * picture.yscale;
  const double half_width = picture.width / 2.0 * picture.xscale;
  const double half_height = picture.height / 2.0 * picture.yscale;
  const auto [left, right] =
      span_about(picture.x + to_middle_x * cosine + to_middle_y * sine,
                 std::abs(half_width * cosine) + std::abs(half_height * sine), target.w);
  const auto [top, bottom] =
      span_about(picture.y - to_middle_x * sine + to_middle_y * cosine,
                 std::abs(half_width * sine) + std::abs(half_height * cosine), target.h);

  // Each pixel of the target takes the one of the picture that lies under its centre.
  const double column_step = cosine / picture.xscale, row_step = sine / picture.yscale;
  const double across = left + 0.5 - picture.x;
  for (int y = top; y < bottom; ++y) {
    const double down = y + 0.5 - picture.y;
    double column = picture.origin_x + (across * cosine - down * sine) / picture.xscale;
    double row = picture.origin_y + (across * sine + down * cosine) / picture.yscale;
    std::uint32_t* line = row_of(target, y);
    for (int x = left; x < right; ++x, column += column_step, row += row_step) {
      if (!(column >= 0 && column < picture.width && row >= 0 && row < picture.height)) continue;
      const std::uint32_t pixel = pixel_of(sheet, picture, static_cast<int>(column), static_cast<int>(row));
      if (alpha_of(pixel) == SDL_ALPHA_TRANSPARENT) continue;
      const std::uint32_t over = tinted(pixel, picture.colour, alpha);
      line[x] = picture.blend == Blend::additive ? added(over, line[x]) : blended(over, line[x]);
    }
  }
}

}  // namespace corvaleth
