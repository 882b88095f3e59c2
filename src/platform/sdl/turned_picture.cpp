#include "platform/sdl/turned_picture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "platform/clock.h"
#include "platform/sdl/pixels.h"

namespace corvaleth {
namespace {

// Inks are kept for a little while after their last use, and only within a budget.
constexpr std::int64_t kFramesKept = kStepsPerSecond / 2;
constexpr std::int64_t kMostPixelsOfOne = 64 * 64;
constexpr std::int64_t kMostPixelsKept = 1 << 20;

// An ink of a pixel of the sheet that shows nothing: the frame keeps what it has.
constexpr std::uint32_t kNoInk = 0;
// An ink tinted to nothing. Blended over the frame, it still clears the frame's alpha, as every ink does.
constexpr std::uint32_t kFadedInk = 1;

std::uint32_t product(std::uint32_t a, std::uint32_t b) { return a * b / UINT8_MAX; }

std::uint32_t tinted(std::uint32_t pixel, Colour colour, std::uint32_t alpha) {
  return argb(product(alpha_of(pixel), alpha), product(red_of(pixel), colour.red),
              product(green_of(pixel), colour.green), product(blue_of(pixel), colour.blue));
}

// What a pixel of the sheet adds to or blends into the frame, worked out once however often it is sampled.
// An additive ink holds its colours already weighed by its alpha, and a full alpha to tell it from kNoInk.
std::uint32_t opacity_of(const PictureCommand& picture) {
  return static_cast<std::uint32_t>(std::lround(std::min(picture.alpha, 1.0F) * UINT8_MAX));
}

class Ink {
 public:
  explicit Ink(const PictureCommand& picture)
      : colour(picture.colour), alpha(opacity_of(picture)), additive(picture.blend == Blend::additive) {}

  std::uint32_t of(std::uint32_t pixel) const {
    if (alpha_of(pixel) == SDL_ALPHA_TRANSPARENT) return kNoInk;
    const std::uint32_t over = tinted(pixel, colour, alpha);
    const std::uint32_t weight = alpha_of(over);
    if (additive) {
      return kAlpha | argb(0, product(red_of(over), weight), product(green_of(over), weight),
                           product(blue_of(over), weight));
    }
    return weight == SDL_ALPHA_TRANSPARENT ? kFadedInk : over;
  }

 private:
  Colour colour;
  std::uint32_t alpha;
  bool additive;
};

// Each channel of an additive ink is added to the frame's and stops at full; red and blue lie far enough
// apart to be summed at once, and a carry out of a channel fills that channel.
constexpr std::uint32_t added(std::uint32_t ink, std::uint32_t under) {
  constexpr std::uint32_t kRedAndBlue = 0xFF00FF, kGreenAlone = 0x00FF00;
  const auto sum = [=](std::uint32_t channels) {
    const std::uint32_t total = (ink & channels) + (under & channels);
    const std::uint32_t carries = total & (channels << 1) & ~channels;
    return (total | (carries - (carries >> CHAR_BIT))) & channels;
  };
  return sum(kRedAndBlue) | sum(kGreenAlone);
}

template <bool additive>
constexpr std::uint32_t laid(std::uint32_t ink, std::uint32_t under) {
  return additive ? added(ink, under) : blended(ink, under);
}

// The pixels, of `length`, that lie within `reach` of `middle`: the first, and the one after the last.
std::pair<int, int> span_about(double middle, double reach, int length) {
  const auto within = [length](double at) { return static_cast<int>(std::clamp<double>(at, 0, length)); };
  return {within(middle - reach), within(middle + reach + 1)};
}

struct Box {
  int left, right, top, bottom;

  long long area() const { return static_cast<long long>(right - left) * (bottom - top); }
};

// Places in the picture in 2^-32 of a pixel. Steps along a row then add up without error, so where a row
// enters and leaves the picture can be worked out instead of walked.
using Fixed = std::int64_t;
constexpr int kFractionBits = 32;
constexpr double kFixedOne = 1LL << kFractionBits;

Fixed fixed(double value) { return std::llround(value * kFixedOne); }
int whole(Fixed value) { return static_cast<int>(value >> kFractionBits); }

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0); }
constexpr std::int64_t ceil_div(std::int64_t a, std::int64_t b) { return -floor_div(-a, b); }

// The steps from `start` by `step` that land in the picture's `length`: the first, and the one after the
// last.
std::pair<std::int64_t, std::int64_t> steps_within(Fixed start, Fixed step, int length) {
  const Fixed last = (static_cast<Fixed>(length) << kFractionBits) - 1;
  if (step > 0) return {ceil_div(-start, step), floor_div(last - start, step) + 1};
  if (step < 0) return {ceil_div(start - last, -step), floor_div(start, -step) + 1};
  if (start >= 0 && start <= last) return {0, INT64_MAX};
  return {0, 0};
}

// Each pixel of the target takes the one of the picture that lies under its centre.
template <bool additive, class InkAt>
void sweep(const PictureCommand& picture, double cosine, double sine, Box box, SDL_Surface& target,
           InkAt ink_at) {
  const Fixed column_step = fixed(cosine / picture.xscale), row_step = fixed(sine / picture.yscale);
  const double across = box.left + 0.5 - picture.x;
  for (int y = box.top; y < box.bottom; ++y) {
    const double down = y + 0.5 - picture.y;
    const Fixed column = fixed(picture.origin_x + (across * cosine - down * sine) / picture.xscale);
    const Fixed row = fixed(picture.origin_y + (across * sine + down * cosine) / picture.yscale);
    const auto [first_across, end_across] = steps_within(column, column_step, picture.width);
    const auto [first_down, end_down] = steps_within(row, row_step, picture.height);
    const std::int64_t first = std::max({first_across, first_down, std::int64_t{0}});
    const std::int64_t end = std::min({end_across, end_down, std::int64_t{box.right - box.left}});

    std::uint32_t* line = row_of(target, y) + box.left;
    for (std::int64_t steps = first; steps < end; ++steps) {
      const std::uint32_t ink = ink_at(whole(column + steps * column_step), whole(row + steps * row_step));
      if (ink != kNoInk) line[steps] = laid<additive>(ink, line[steps]);
    }
  }
}

// A picture that is sampled more often than it has pixels has its inks made beforehand, one for each pixel.
template <bool additive>
void sweep(const PictureCommand& picture, double cosine, double sine, Box box, const SDL_Surface& sheet,
           SDL_Surface& target, const std::vector<std::uint32_t>* inks) {
  if (!inks) {
    return sweep<additive>(picture, cosine, sine, box, target, [&, ink = Ink(picture)](int column, int row) {
      return ink.of(pixel_of(sheet, picture, column, row));
    });
  }
  sweep<additive>(picture, cosine, sine, box, target, [&](int column, int row) {
    return (*inks)[static_cast<std::size_t>(row) * picture.width + column];
  });
}

}  // namespace

TurnedPictures::Tint::Tint(const PictureCommand& picture)
    : sheet(picture.sheet->number),
      left(picture.left),
      top(picture.top),
      width(picture.width),
      height(picture.height),
      colour_and_alpha(
          argb(opacity_of(picture), picture.colour.red, picture.colour.green, picture.colour.blue)),
      additive(picture.blend == Blend::additive),
      silhouette(picture.silhouette) {}

void TurnedPictures::draw(const PictureCommand& picture, const SDL_Surface& sheet, SDL_Surface& target) {
  if (picture.xscale == 0 || picture.yscale == 0) return;
  const double angle = picture.angle * std::numbers::pi / 180;
  const double cosine = std::cos(angle), sine = std::sin(angle);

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
  const Box box{left, right, top, bottom};

  const bool sampled_often = static_cast<long long>(picture.width) * picture.height <= box.area();
  const std::vector<std::uint32_t>* inks = sampled_often ? &inks_of(picture, sheet) : nullptr;
  if (picture.blend == Blend::additive) return sweep<true>(picture, cosine, sine, box, sheet, target, inks);
  sweep<false>(picture, cosine, sine, box, sheet, target, inks);
}

const std::vector<std::uint32_t>& TurnedPictures::inks_of(const PictureCommand& picture,
                                                          const SDL_Surface& sheet) {
  const auto make = [&](std::vector<std::uint32_t>& inks) {
    const Ink ink(picture);
    inks.resize(static_cast<std::size_t>(picture.width) * picture.height);
    auto next = inks.begin();
    for (int row = 0; row < picture.height; ++row) {
      for (int column = 0; column < picture.width; ++column)
        *next++ = ink.of(pixel_of(sheet, picture, column, row));
    }
  };

  const std::int64_t pixels = static_cast<std::int64_t>(picture.width) * picture.height;
  const auto found = kept.find(Tint(picture));
  if (found != kept.end()) {
    found->second.last_used = frames;
    return found->second.inks;
  }
  if (pixels > kMostPixelsOfOne || kept_pixels + pixels > kMostPixelsKept) {
    make(spare);
    return spare;
  }
  Inks& made = kept.try_emplace(Tint(picture)).first->second;
  make(made.inks);
  made.last_used = frames;
  kept_pixels += pixels;
  return made.inks;
}

void TurnedPictures::end_frame() {
  ++frames;
  std::erase_if(kept, [this](const auto& entry) {
    const bool stale = frames - entry.second.last_used > kFramesKept;
    if (stale) kept_pixels -= std::ssize(entry.second.inks);
    return stale;
  });
}

}  // namespace corvaleth
