/*
 * Turns drawing calls into commands, appended to the frame in call order. look_at() sets the
 * corner, zoom and sight that later calls share, and to_frame() applies the first two to a point.
 * Sprites pass through picture(), while lines and circles end as triangles; both of these paths,
 * like rectangle(), drop what is transparent or off the frame. fill() and surface() ignore the
 * view and cover the whole frame.
 */
#include "runtime/canvas.h"

#include "runtime/numbers.h"
#include "runtime/sprite.h"

namespace corvaleth {
namespace {

constexpr int kCircleSegments = 24;

float narrow(double value) { return static_cast<float>(value); }
float snapped(double value) { return static_cast<float>(round_int(value)); }
float opacity(double alpha) { return narrow(std::clamp(alpha, 0.0, 1.0)); }

Box whole_picture(const Sprite& sprite) { return {0, 0, sprite.width - 1, sprite.height - 1}; }

Point on_circle(Circle circle, int segment) {
  // Segment 24 comes out at 360 degrees, back at segment 0, so callers can ask for segment + 1 on
  // the last round and the circle closes.
  const double direction = segment * 360.0 / kCircleSegments;
  return {circle.x + lengthdir_x(circle.radius, direction), circle.y + lengthdir_y(circle.radius, direction)};
}

// The last copy that begins at or before `edge`, of copies `length` apart with one at `start`.
double first_copy(double start, double edge, int length) {
  // With start 10, edge 100 and length 32, 90 / 32 floors to 2 and gives 74; starting at 106 would
  // leave a gap. Flooring also holds to the left of start: edge -5 gives -1 and so -22.
  return start + floor_int((edge - start) / length) * static_cast<double>(length);
}

// Whether any of the picture can reach the frame, however it is turned.
bool in_sight(const PictureCommand& picture, Size frame) {
  // The farther side of the origin counts for both sides: origin 10 in a width of 64 at scale 2
  // reaches 54 * 2 = 108. Mirrored pictures have a negative scale, hence abs().
  float reach_x = std::max(picture.origin_x, picture.width - picture.origin_x) * std::abs(picture.xscale);
  float reach_y = std::max(picture.origin_y, picture.height - picture.origin_y) * std::abs(picture.yscale);
  // A turned corner is at most the diagonal away, and the sum of the reaches is never less: 30 and
  // 40 give 70, where the corner is 50 away.
  if (picture.angle != 0) reach_x = reach_y = reach_x + reach_y;
  return picture.x + reach_x > 0 && picture.x - reach_x < frame.width && picture.y + reach_y > 0 &&
         picture.y - reach_y < frame.height;
}

}  // namespace

void Canvas::look_at(Point new_corner, Size size) {
  sight = size;
  // Frame pixels per unit of the plane: a frame 640 wide showing 320 has zoom 2. It is computed
  // only here, so a new frame size needs another call.
  zoom = {frame.size.width / static_cast<double>(size.width),
          frame.size.height / static_cast<double>(size.height)};
  // With the corner on a whole pixel of the frame, everything scrolls together and no seam opens.
  corner = {round_int(new_corner.x * zoom.x) / zoom.x, round_int(new_corner.y * zoom.y) / zoom.y};
}

Point Canvas::to_frame(double x, double y) const {
  return {(x - corner.x) * zoom.x, (y - corner.y) * zoom.y};
}

void Canvas::picture(SpriteId id, double image, Box part, Point origin, Point at, const SpriteStyle& style) {
  const Sprite& sprite = sprites[id];
  const int count = sprite.frame_count();
  // A sprite without frames must stop here, as the next step takes a remainder by count.
  if (count == 0 || style.alpha <= 0 || part.width() <= 0 || part.height() <= 0) return;

  // A remainder keeps its sign in C++, so count is added and the remainder taken again: of 4
  // frames, image -1 gives 3 and 5.7 gives 1.
  const Sprite::Cut& cut = sprite.frames[(floor_int(image) % count + count) % count];
  const Point place = to_frame(at.x, at.y);
  // Size and origin stay in picture pixels; the zoom goes into the scales alone. The position is
  // snapped to whole pixels, the origin is not.
  const PictureCommand command{.sheet = sprite.sheet,
                               .left = cut.left + part.left,
                               .top = cut.top + part.top,
                               .width = part.width(),
                               .height = part.height(),
                               .origin_x = narrow(origin.x),
                               .origin_y = narrow(origin.y),
                               .x = snapped(place.x),
                               .y = snapped(place.y),
                               .xscale = narrow(style.xscale * zoom.x),
                               .yscale = narrow(style.yscale * zoom.y),
                               .angle = narrow(style.angle),
                               .colour = style.colour,
                               .alpha = opacity(style.alpha),
                               .blend = style.blend,
                               .silhouette = style.silhouette};
  if (in_sight(command, frame.size)) frame.commands.emplace_back(command);
}

void Canvas::sprite(SpriteId id, double image, double x, double y, const SpriteStyle& style) {
  const Sprite& sprite = sprites[id];
  const Point origin{static_cast<double>(sprite.origin_x), static_cast<double>(sprite.origin_y)};
  picture(id, image, whole_picture(sprite), origin, {x, y}, style);
}

void Canvas::sprite_part(SpriteId id, double image, Box part, double x, double y, const SpriteStyle& style) {
  // Clipping keeps the cut within this picture on the sheet. A part wholly outside is left without
  // width or height, and picture() drops it.
  picture(id, image, part.intersection(whole_picture(sprites[id])), {}, {x, y}, style);
}

void Canvas::sprite_stretched(SpriteId id, double image, Rectangle area, const Paint& paint) {
  const Sprite* sprite = sprites.find(id);
  if (!sprite) return;
  // Here x2 - x1 is the width itself, with no pixel added as in rectangle(): 10 to 74 scales a
  // picture 32 wide by 2.
  sprite_part(id, image, whole_picture(*sprite), area.x1, area.y1,
              {.xscale = (area.x2 - area.x1) / sprite->width,
               .yscale = (area.y2 - area.y1) / sprite->height,
               .colour = paint.colour,
               .alpha = paint.alpha});
}

void Canvas::sprite_row(SpriteId id, double image, double x, double y, const Paint& paint) {
  const Sprite* sprite = sprites.find(id);
  if (!sprite) return;
  const double right = corner.x + sight.width;
  // Copies are laid by their left edges, so the origin is taken off here and put back for
  // sprite(), which places by origin.
  const double left = first_copy(x - sprite->origin_x, corner.x, sprite->width);
  for (int offset = 0; left + offset < right; offset += sprite->width) {
    this->sprite(id, image, left + offset + sprite->origin_x, y,
                 {.colour = paint.colour, .alpha = paint.alpha});
  }
}

void Canvas::sprite_tiled(SpriteId id, double image, double x, double y, const Paint& paint) {
  const Sprite* sprite = sprites.find(id);
  if (!sprite) return;
  const double bottom = corner.y + sight.height;
  const double top = first_copy(y - sprite->origin_y, corner.y, sprite->height);
  for (int offset = 0; top + offset < bottom; offset += sprite->height) {
    sprite_row(id, image, x, top + offset + sprite->origin_y, paint);
  }
}

void Canvas::text(double x, double y, std::string_view text, const TextStyle& style) {
  if (style.alpha <= 0 || style.scale <= 0) return;
  const Font& font = style.font;
  const double cosine = std::cos(radians(style.angle)) * style.scale;
  const double sine = std::sin(radians(style.angle)) * style.scale;

  // The three alignments move a text back by none, half and all of its size.
  int top = -text_height(font, text) * static_cast<int>(style.valign) / 2;
  // begin may equal the size, which lets an empty last row through. Without a further '\n' the
  // count is huge, substr() cuts it to the end, and begin then passes the size and ends the loop.
  for (std::size_t begin = 0; begin <= text.size(); top += font.line_height) {
    const std::string_view row = text.substr(begin, text.find('\n', begin) - begin);
    begin += row.size() + 1;

    // Each row is aligned by its own width: centred, a row 50 wide starts at -25.
    int left = -text_width(font, row) * static_cast<int>(style.halign) / 2;
    for (const char32_t letter : decode_utf8(row)) {
      const double across = left + font.advance_of(letter) / 2.0;
      const double down = top + font.line_height / 2.0;
      // Advanced before the blank test, so that a space still takes its width.
      left += font.advance_of(letter);
      if (is_blank(letter)) continue;

      // cosine and sine already hold the scale. As y grows downwards, a positive angle turns
      // counterclockwise: at 90 degrees, 10 across becomes 10 up.
      const Point place = to_frame(x + across * cosine + down * sine, y - across * sine + down * cosine);
      frame.commands.emplace_back(GlyphCommand{.letter = letter,
                                               .x = narrow(place.x),
                                               .y = narrow(place.y),
                                               .size = narrow(font.size * style.scale * zoom.y),
                                               .angle = narrow(style.angle),
                                               .top = style.colour,
                                               .bottom = style.gradient ? style.bottom_colour : style.colour,
                                               .alpha = opacity(style.alpha)});
    }
  }
}

void Canvas::rectangle(Rectangle area, const Paint& paint) {
  const Point first = to_frame(std::min(area.x1, area.x2), std::min(area.y1, area.y2));
  // Both corners are pixels, so the far edge lies one further on: 10 to 12 at zoom 2 runs from 20
  // to 26, the box 20 to 25. A neighbour starting at 13 begins at 26, with no gap or overlap.
  const Point last = to_frame(std::max(area.x1, area.x2) + 1, std::max(area.y1, area.y2) + 1);
  const Box box =
      Box{round_int(first.x), round_int(first.y), round_int(last.x) - 1, round_int(last.y) - 1}.intersection(
          {0, 0, frame.size.width - 1, frame.size.height - 1});
  // A rectangle can also round away to nothing: pixel 0 at zoom 0.25 runs from 0 to 0.25, a width
  // of 0.
  if (paint.alpha <= 0 || box.width() <= 0 || box.height() <= 0) return;
  frame.commands.emplace_back(
      RectangleCommand{box.left, box.top, box.width(), box.height(), paint.colour, opacity(paint.alpha)});
}

void Canvas::rectangle_outline(Rectangle area, const Paint& paint) {
  const auto [left, right] = std::minmax(area.x1, area.x2);
  const auto [top, bottom] = std::minmax(area.y1, area.y2);
  rectangle({left, top, right, top}, paint);
  rectangle({left, bottom, right, bottom}, paint);
  // With no rows between top and bottom, the sides' ends would cross, and rectangle(), which sorts
  // its corners, would paint drawn rows again.
  if (bottom - top < 2) return;
  rectangle({left, top + 1, left, bottom - 1}, paint);
  rectangle({right, top + 1, right, bottom - 1}, paint);
}

void Canvas::line(Line line, const Paint& paint, double width) {
  // Square to the line, so adding and subtracting (dx, dy) yields the four corners of a bar. The
  // two triangles share its diagonal from start_left to end_right.
  const double sideways = point_direction(line.x1, line.y1, line.x2, line.y2) + 90;
  const double dx = lengthdir_x(width / 2, sideways);
  const double dy = lengthdir_y(width / 2, sideways);
  const Point start_left{line.x1 + dx, line.y1 + dy};
  const Point end_right{line.x2 - dx, line.y2 - dy};
  triangle(start_left, {line.x1 - dx, line.y1 - dy}, end_right, paint);
  triangle(start_left, {line.x2 + dx, line.y2 + dy}, end_right, paint);
}

void Canvas::triangle(Point a, Point b, Point c, const Paint& paint) {
  const auto place = [this](Point point) {
    const Point at = to_frame(point.x, point.y);
    return TriangleCommand::Corner{narrow(at.x), narrow(at.y)};
  };
  const TriangleCommand command{{place(a), place(b), place(c)}, paint.colour, opacity(paint.alpha)};
  const auto& [first, second, third] = command.corners;
  const auto [left, right] = std::minmax({first.x, second.x, third.x});
  const auto [top, bottom] = std::minmax({first.y, second.y, third.y});
  const bool seen = right > 0 && left < frame.size.width && bottom > 0 && top < frame.size.height;
  if (seen && paint.alpha > 0) frame.commands.emplace_back(command);
}

void Canvas::circle(Circle circle, const Paint& paint) {
  for (int segment = 0; segment < kCircleSegments; ++segment) {
    triangle({circle.x, circle.y}, on_circle(circle, segment), on_circle(circle, segment + 1), paint);
  }
}

void Canvas::circle_outline(Circle circle, const Paint& paint) {
  for (int segment = 0; segment < kCircleSegments; ++segment) {
    const Point from = on_circle(circle, segment);
    const Point to = on_circle(circle, segment + 1);
    line({from.x, from.y, to.x, to.y}, paint);
  }
}

void Canvas::fill(const Paint& paint) {
  if (paint.alpha <= 0) return;
  frame.commands.emplace_back(
      RectangleCommand{0, 0, frame.size.width, frame.size.height, paint.colour, opacity(paint.alpha)});
}

namespace {

// Fits the commands of a kept frame to a frame of another size.
struct Rescale {
  float x, y;

  void operator()(PictureCommand& picture) const {
    picture.x *= x;
    picture.y *= y;
    picture.xscale *= x;
    picture.yscale *= y;
  }
  void operator()(GlyphCommand& glyph) const {
    glyph.x *= x;
    glyph.y *= y;
    glyph.size *= y;
  }
  void operator()(RectangleCommand& box) const {
    box.left = round_int(box.left * x);
    box.top = round_int(box.top * y);
    // Rounding up keeps a thin box from vanishing: a width of 1 at factor 0.3 stays 1.
    box.width = ceil_int(box.width * x);
    box.height = ceil_int(box.height * y);
  }
  void operator()(TriangleCommand& triangle) const {
    for (auto& corner : triangle.corners) corner = {corner.x * x, corner.y * y};
  }
};

}  // namespace

void Canvas::surface(const Surface& surface) {
  fill({kBlack});
  // Leaves the screen black, and keeps the divisions below from a surface that may have no size
  // yet.
  if (surface.commands.empty()) return;
  const Rescale rescale{narrow(frame.size.width) / narrow(surface.size.width),
                        narrow(frame.size.height) / narrow(surface.size.height)};
  // Each command is copied first and rescaled in its new place, so the surface itself stays
  // unchanged and can be drawn again.
  for (const DrawCommand& command : surface.commands)
    std::visit(rescale, frame.commands.emplace_back(command));
}

}  // namespace corvaleth
