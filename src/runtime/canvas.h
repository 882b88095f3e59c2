#pragma once

#include <string_view>

#include "platform/frame.h"
#include "runtime/geometry.h"
#include "runtime/ids.h"
#include "runtime/text.h"

namespace corvaleth {

class SpriteBank;

// Throughout, an alpha beyond 0 to 1 counts as 0 or 1.
struct SpriteStyle {
  double xscale = 1;
  double yscale = 1;
  double angle = 0;
  Colour colour = kWhite;
  double alpha = 1;
  Blend blend = Blend::normal;
  bool silhouette = false;  // the shape alone, filled with `colour`
};

enum class Horizontal : std::uint8_t { left, centre, right };
enum class Vertical : std::uint8_t { top, middle, bottom };

struct TextStyle {
  Font font;
  Colour colour = kWhite;
  double alpha = 1;
  Horizontal halign = Horizontal::left;
  Vertical valign = Vertical::top;
  double scale = 1;
  double angle = 0;
  bool gradient = false;  // each letter fades from `colour` at its top to `bottom_colour`
  Colour bottom_colour = kWhite;
};

struct Paint {
  Colour colour = kWhite;
  double alpha = 1;
};

// A kept copy of the screen.
using Surface = Frame;

// What draw events draw on: in room pixels during Draw and Draw End, in GUI pixels afterwards.
// It holds no pen: each call says all about its look.
class Canvas {
 public:
  Canvas(const SpriteBank& sprites, Frame& frame) : sprites(sprites), frame(frame) {}

  // From now on the frame shows this rectangle of the plane.
  void look_at(Point corner, Size size);

  // The frame number is rounded down and wrapped. SpriteId::none draws nothing.
  void sprite(SpriteId id, double image, double x, double y, const SpriteStyle& style = {});
  // `part` is measured from the picture's top left corner, and its own corner lands on (x, y).
  void sprite_part(SpriteId id, double image, Box part, double x, double y, const SpriteStyle& style = {});
  void sprite_stretched(SpriteId id, double image, Rectangle area, const Paint& paint = {});
  // Copies side by side over all that is in sight, one of them at (x, y).
  void sprite_tiled(SpriteId id, double image, double x, double y, const Paint& paint = {});
  void sprite_row(SpriteId id, double image, double x, double y, const Paint& paint = {});

  // '\n' breaks a line.
  void text(double x, double y, std::string_view text, const TextStyle& style);

  // Both corners are pixels of the rectangle.
  void rectangle(Rectangle area, const Paint& paint);
  void rectangle_outline(Rectangle area, const Paint& paint);
  void line(Line line, const Paint& paint, double width = 1);
  void triangle(Point a, Point b, Point c, const Paint& paint);
  void circle(Circle circle, const Paint& paint);
  void circle_outline(Circle circle, const Paint& paint);

  // Both cover the whole screen.
  void fill(const Paint& paint);
  void surface(const Surface& surface);

 private:
  Point to_frame(double x, double y) const;
  void picture(SpriteId id, double image, Box part, Point origin, Point at, const SpriteStyle& style);

  const SpriteBank& sprites;
  Frame& frame;
  Point corner;
  Size sight;
  Point zoom{1, 1};
};

}  // namespace corvaleth
