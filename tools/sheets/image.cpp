/*
 * Stores a picture as a box of pixels on an unbounded plane, and blends and transforms such
 * pictures. at() gives an empty pixel outside the box and set() enlarges it, so callers need no
 * range checks. transformed() works backwards: it finds the box the result can reach, then looks
 * up the source of each pixel in it.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

#include "expression.h"

namespace sheets {
namespace {

// The limit also holds for pictures that grow, since set() enlarges them through cropped() and
// this constructor check.
constexpr int kLargestSide = 8192;

// Doubles a picture and cuts the corners of its stair steps, so that it turns without fraying.
Image doubled(const Image& image) {
  const Box& box = image.box();
  Image result({box.left * 2, box.top * 2, box.right * 2, box.bottom * 2});
  result.box().each([&](int big_x, int big_y) {
    // The shift rounds down for negative positions too, so each source pixel covers two by two
    // large ones on both sides of the pivot.
    const int x = big_x >> 1;
    const int y = big_y >> 1;
    const int dx = (big_x & 1) * 2 - 1;
    const int dy = (big_y & 1) * 2 - 1;
    const Pixel beside = image.at(x + dx, y);
    // A quarter takes its neighbours' colour if the two it touches agree and both differ from
    // those opposite. Letters alone are compared, not opacity.
    const bool corner = beside.letter == image.at(x, y + dy).letter &&
                        beside.letter != image.at(x - dx, y).letter &&
                        beside.letter != image.at(x, y - dy).letter;
    result.set(big_x, big_y, corner ? beside : image.at(x, y));
  });
  return result;
}

}  // namespace

Box Box::joined(const Box& other) const {
  // Only this box is tested for emptiness; the other is taken as it stands. The calls here pass
  // boxes of one pixel.
  if (empty()) return other;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

Image::Image(const Box& box) : box_(box.empty() ? Box{} : box) {
  if (std::max(box_.width(), box_.height()) > kLargestSide)
    throw std::invalid_argument("the picture is too large");
  pixels_.resize(static_cast<size_t>(box_.width()) * box_.height());
}

Box Image::bounds() const {
  Box bounds;
  each([&](int x, int y, Pixel) { bounds = bounds.joined({x, y, x + 1, y + 1}); });
  return bounds;
}

bool Image::has_colour() const { return std::ranges::any_of(pixels_, &Pixel::is_colour); }

void Image::set(int x, int y, Pixel pixel) {
  if (!box_.contains(x, y)) {
    // Drawing nothing outside the box must not enlarge it.
    if (pixel.empty()) return;
    const Box spot{x, y, x + 1, y + 1};
    // Spare room of half the size keeps a growing picture from being copied for each new pixel: a
    // box from 0 to 10 hit at x = 10 grows to 11 + 9 = 20. The box can thus exceed the drawing,
    // which bounds() measures.
    const int spare_x = 4 + box_.width() / 2;
    const int spare_y = 4 + box_.height() / 2;
    Box larger = box_.joined(spot);
    if (x < box_.left) larger.left -= spare_x;
    if (x >= box_.right) larger.right += spare_x;
    if (y < box_.top) larger.top -= spare_y;
    if (y >= box_.bottom) larger.bottom += spare_y;
    *this = cropped(larger);
  }
  pixels_[index(x, y)] = pixel;
}

Image Image::cropped(const Box& box) const {
  Image result(box);
  // The box may also be larger than the picture; at() fills the new part with empty pixels.
  box.each([&](int x, int y) { result.pixels_[result.index(x, y)] = at(x, y); });
  return result;
}

Pixel over(Pixel top, Pixel beneath) {
  if (top.a == 255 || !beneath.is_colour()) return top;
  // Two colours of opacity 128 give 128 + 128 * 127 / 255 = 191.75, stored as 192, with the top
  // one weighing 128 / 191.75, about two thirds.
  const double opacity = top.a + beneath.a * (255 - top.a) / 255.0;
  if (opacity == 0) return top;
  Pixel result = mix(beneath, top, top.a / opacity);
  result.a = static_cast<uint8_t>(nearest(opacity));
  return result;
}

// The picture must not be the target itself, since set() may replace the pixels being walked.
void paste(Image& target, const Image& picture, int x, int y) {
  picture.each([&](int px, int py, Pixel pixel) {
    target.set(x + px, y + py, over(pixel, target.at(x + px, y + py)));
  });
}

Image transformed(const Image& image, const Transform& transform) {
  if (transform.scale_x == 0 || transform.scale_y == 0) return {};
  const Box bounds = image.bounds();
  const double sine = std::sin(radians(transform.degrees));
  const double cosine = std::cos(radians(transform.degrees));
  Box reach;
  // One pixel of margin on each side leaves room for rounding.
  for (const int corner_x : {bounds.left - 1, bounds.right}) {
    for (const int corner_y : {bounds.top - 1, bounds.bottom}) {
      const double y = corner_y * transform.scale_y;
      const double x = corner_x * transform.scale_x - y * transform.shear;
      const int turned_x = nearest(x * cosine - y * sine);
      const int turned_y = nearest(x * sine + y * cosine);
      reach = reach.joined({turned_x, turned_y, turned_x + 1, turned_y + 1});
    }
  }

  // Flips and quarter turns at their own size skip the smoothing and copy pixels unchanged.
  const bool smooth = std::fmod(transform.degrees, 90) != 0 || std::abs(transform.scale_x) > 1 ||
                      std::abs(transform.scale_y) > 1;
  const int detail = smooth ? 4 : 1;
  // Cropping first matters because the sides grow fourfold: a drawing over 2048 pixels wide or
  // high exceeds the limit here.
  const Image source = smooth ? doubled(doubled(image.cropped(bounds))) : image;
  // Maps pixel centres to the enlarged copy: at a detail of 4, position 0 becomes 1.5 and reads
  // pixel 2 of 0 to 3.
  const auto sample = [detail](double position) { return nearest((position + 0.5) * detail - 0.5); };
  Image result(reach);
  reach.each([&](int turned_x, int turned_y) {
    const double y = turned_y * cosine - turned_x * sine;
    const double x = turned_x * cosine + turned_y * sine + y * transform.shear;
    result.set(turned_x, turned_y, source.at(sample(x / transform.scale_x), sample(y / transform.scale_y)));
  });
  return result;
}

}  // namespace sheets
