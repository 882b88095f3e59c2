/*
 * Draws the basic shapes, letter grids and terrain, each as a separate image. A shape verb is
 * looked up in a table, its paint is read, and the shape's function takes the rest of the command.
 * Shapes with an outline are filled flat and then shaded from their depth, while balls and tubes
 * get their light straight from their geometry and are shaded again only on request. Grids map
 * characters to palette colours, and terrain picks tile quarters by looking at the neighbouring
 * cells.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

#include "shading.h"

namespace sheets {
namespace {

constexpr double kRound = 1000;  // a bevel wider than any shape

// The radius matters to tubes alone; paths read as pairs leave it at 0.
struct Point {
  double x, y, radius;
};
using Path = std::vector<Point>;

// The group is 2 for x and y, or 3 with a radius. The loop reads whole groups, so the count of
// numbers must be a multiple of it.
Path read_path(Command& command, size_t group) {
  const auto numbers = command.numbers(group);
  Path path;
  for (size_t i = 0; i < numbers.size(); i += group) {
    path.push_back({numbers[i], numbers[i + 1], group > 2 ? numbers[i + 2] : 0});
  }
  return path;
}

Box box_around(const Path& path) {
  Box box;
  for (const auto& [x, y, radius] : path) {
    // One more pixel than the radius leaves room for rounding: a point at (5, 5) with radius 2
    // covers 2 to 8 both ways. The absolute value matters because a smoothed radius can swing
    // below zero.
    box = box.joined(
        Box{nearest(x), nearest(y), nearest(x) + 1, nearest(y) + 1}.grown(nearest(std::abs(radius)) + 1));
  }
  return box;
}

// A cubic spline through the points.
Path smoothed(const Path& path, bool closed) {
  constexpr int kSteps = 8;
  const int count = static_cast<int>(path.size());
  // A closed path takes its neighbours from around the ring, an open one repeats its end points.
  const auto at = [&](int i) { return path[closed ? wrapped(i, count) : std::clamp(i, 0, count - 1)]; };
  Path result;
  // The last step is included, so the curve reaches its end: 3 points give 17 when open, and 25
  // when closed, with the first point repeated.
  for (int step = 0; step <= (closed ? count : count - 1) * kSteps; ++step) {
    const int i = step / kSteps;
    const double t = static_cast<double>(step % kSteps) / kSteps;
    const auto blend = [&](double Point::*axis) {
      const double a = at(i - 1).*axis, b = at(i).*axis, c = at(i + 1).*axis, d = at(i + 2).*axis;
      // At t = 0 this is exactly b, so the curve passes through each point given, and a and d only
      // steer its slope.
      return b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2;
    };
    result.push_back({blend(&Point::x), blend(&Point::y), blend(&Point::radius)});
  }
  return result;
}

void trace(Image& image, const Point& from, const Point& to, Pixel colour) {
  const int x = nearest(from.x), y = nearest(from.y);
  const double dx = nearest(to.x) - x, dy = nearest(to.y) - y;
  // One step for each pixel of the longer side leaves no gaps. The floor of 1 lets a line of no
  // length draw its single pixel without dividing by zero.
  const double steps = std::max({std::abs(dx), std::abs(dy), 1.0});
  for (int i = 0; i <= steps; ++i)
    image.set(nearest(x + dx * i / steps), nearest(y + dy * i / steps), colour);
}

// The outline's own pixels belong to the shape, so that its corners are the points given.
Image filled(const Path& path, Pixel colour) {
  Image image(box_around(path));
  for (int y = image.box().top; y < image.box().bottom; ++y) {
    std::vector<double> crossings;
    for (size_t i = 0; i < path.size(); ++i) {
      const Point &a = path[i], &b = path[(i + 1) % path.size()];
      // Counting one end of an edge and not the other makes a corner between two edges count
      // properly and skips level edges, so the division never meets equal heights.
      if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::ranges::sort(crossings);
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // Fills the whole pixels between each pair of crossings: from 2.3 to 5.7 that is 3, 4 and 5.
      // Where an outline overlaps itself, the pairing leaves a hole.
      for (int x = static_cast<int>(std::ceil(crossings[i])); x <= crossings[i + 1]; ++x)
        image.set(x, y, colour);
    }
  }
  for (size_t i = 0; i < path.size(); ++i) trace(image, path[i], path[(i + 1) % path.size()], colour);
  return image;
}

bool asks_for_shading(const Command& command) {
  // Merely asks whether the options are there; shade is what takes them.
  return command.has("bevel") || command.has("glow") || command.has("fall") || command.has("column");
}

Box read_box(Command& command) {
  const int x = command.whole(), y = command.whole();
  // Values in braces are evaluated from left to right, so the width is read before the height.
  // Ordinary call arguments would not promise that.
  return {x, y, x + command.whole(), y + command.whole()};
}

Image rect(Command& command, const Paint& paint) {
  Image image(read_box(command));
  // Shading only recolours pixels that exist, so the silhouette is laid down first.
  image.box().each([&](int x, int y) { image.set(x, y, paint.at(0)); });
  // A bevel of 1 touches the outermost ring of pixels and leaves the rest flat.
  shade(image, paint, command, 1);
  return image;
}

Image ball(Command& command, const Paint& paint) {
  constexpr double kFullness = 0.3;  // without it a circle has a lone pixel at each pole
  const double centre_x = command.number(), centre_y = command.number();
  const double radius_x = command.number(), radius_y = command.number_or(radius_x);
  Image image(box_around({{centre_x, centre_y, std::max(radius_x, radius_y)}}));
  image.box().each([&](int x, int y) {
    const double u = (x - centre_x) / (radius_x + kFullness), v = (y - centre_y) / (radius_y + kFullness);
    // Within the unit circle, the offset from the centre is also the lean of a sphere's surface
    // there, so it goes straight to the light. A radius of zero or less draws nothing.
    if (radius_x > 0 && radius_y > 0 && u * u + v * v <= 1) image.set(x, y, paint.at(lit(u, v)));
  });
  if (asks_for_shading(command)) shade(image, paint, command, kRound);
  return image;
}

Image poly(Command& command, const Paint& paint) {
  Image image = filled(read_path(command, 2), paint.at(0));
  shade(image, paint, command, 1);
  return image;
}

Image blob(Command& command, const Paint& paint) {
  Image image = filled(smoothed(read_path(command, 2), true), paint.at(0));
  // The wide bevel is cut down to the shape's own depth, so the blob swells all the way to its
  // middle.
  shade(image, paint, command, kRound);
  return image;
}

Image tube(const Path& path, Command& command, const Paint& paint) {
  constexpr double kThinnest = 0.5;
  Image image(box_around(path));
  const Box box = image.box();
  // Holds, for each pixel, the smallest squared distance to an axis so far, in units of the radius
  // there. Starting a hair above 1 keeps pixels exactly on the edge despite rounding.
  std::vector<double> nearest_axis(static_cast<size_t>(box.width()) * box.height(), 1.0001);
  for (size_t i = 0; i < path.size(); ++i) {
    // The last point is paired with itself, so a path of a single point still draws a round spot.
    const Point &a = path[i], &b = path[std::min(i + 1, path.size() - 1)];
    const double dx = b.x - a.x, dy = b.y - a.y, length_squared = std::max(dx * dx + dy * dy, 1e-9);
    box_around({a, b}).each([&](int x, int y) {
      // The nearest place along the segment. Holding it between the ends makes them round, and the
      // floor on the squared length covers two equal points.
      const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length_squared, 0.0, 1.0);
      const double radius = std::max(kThinnest, std::lerp(a.radius, b.radius, t));
      const double u = (x - a.x - dx * t) / radius, v = (y - a.y - dy * t) / radius;
      double& best = nearest_axis[static_cast<size_t>(y - box.top) * box.width() + x - box.left];
      // Where segments overlap, the pixel goes to the one whose axis is relatively nearer, so
      // joints look the same whichever segment is drawn first.
      if (u * u + v * v >= best) return;
      best = u * u + v * v;
      image.set(x, y, paint.at(lit(u, v)));
    });
  }
  if (asks_for_shading(command)) shade(image, paint, command, kRound);
  return image;
}

Image limb(Command& command, const Paint& paint) { return tube(read_path(command, 3), command, paint); }

Image curve(Command& command, const Paint& paint) {
  // The radii are smoothed along with the positions, so the thickness flows too.
  return tube(smoothed(read_path(command, 3), false), command, paint);
}

Image line(Command& command, const Paint& paint) {
  Path path = read_path(command, 2);
  if (command.flag("smooth")) path = smoothed(path, false);
  Image image(box_around(path));
  for (size_t i = 0; i < path.size(); ++i) {
    // Drawn in the tone of a flat face and never shaded. The last point is traced to itself, so a
    // single point gives one pixel.
    trace(image, path[i], path[std::min(i + 1, path.size() - 1)], paint.at(lit(0, 0)));
  }
  return image;
}

Image dot(Command& command, const Paint& paint) {
  Image image;
  for (const Point& point : read_path(command, 2)) image.set(nearest(point.x), nearest(point.y), paint.at(1));
  return image;
}

// A crescent that swells toward its end, lightest on the outside; an even band with `even`.
Image arc(Command& command, const Paint& paint) {
  const double centre_x = command.number(), centre_y = command.number(), radius = command.number();
  // The command gives a start and an end angle in degrees; the sweep is their difference, and its
  // sign is the direction of travel.
  const double from = command.number(), sweep = command.number() - from, thickness = command.number();
  const double flatten = command.option("ry", radius) / radius;
  const bool even = command.flag("even");
  // Written as a negation so that a flatten that is not a number, from zero divided by zero, is
  // refused as well.
  if (sweep == 0 || !(flatten > 0) || radius <= 0) return {};
  Image image(box_around({{centre_x, centre_y, radius * std::max(1.0, flatten)}}));
  image.box().each([&](int x, int y) {
    // Dividing by the flattening turns the ellipse into a circle, so the rest needs one radius
    // only.
    const double u = x - centre_x, v = (y - centre_y) / flatten;
    const double turned = (std::atan2(v, u) / radians(1) - from) * (sweep < 0 ? -1 : 1);
    // Wrapped into one turn before scaling: with an arc from 350 to 370, a pixel at angle 0 is 10
    // degrees along, or 0.5. Past 1 it lies outside the sweep.
    const double along = (turned - 360 * std::floor(turned / 360)) / std::abs(sweep);
    if (along > 1) return;
    // The power pushes the widest place to about 0.73 of the way, and the 0.4 keeps the tips from
    // vanishing.
    const double width = even ? thickness : 0.4 + thickness * std::sin(radians(180 * std::pow(along, 2.2)));
    const double inward = (radius + 0.4 - std::hypot(u, v)) / width;
    if (inward >= 0 && inward < 1) image.set(x, y, paint.at(1 - inward));
  });
  return image;
}

// The paint's colours in their order, from the top or the left, in bands with dithered seams.
Image gradient(Command& command, const Paint& paint) {
  Image image(read_box(command));
  const Box box = image.box();
  const bool sideways = command.flag("sideways");
  const int steps = std::max(1, nearest(command.option("steps", 1)));
  const double seam = command.option("seam", 4);
  const auto& colours = paint.colours();
  const int last = static_cast<int>(colours.size()) - 1;
  // Each pair of neighbouring colours is split into `steps` bands, and the last colour adds one: 3
  // colours at 2 steps make 5 bands.
  const int bands = last * steps + 1;
  box.each([&](int x, int y) {
    // The chessboard shifts pixels by half the seam either way, so two bands interlock over that
    // distance.
    const double position = (sideways ? x - box.left : y - box.top) + 0.5 + checker(x, y) * seam;
    const int length = sideways ? box.width() : box.height();
    const int band = std::clamp(static_cast<int>(position * bands / length), 0, bands - 1);
    const double between = static_cast<double>(band % steps) / steps;
    // At 2 steps, band 3 lies halfway between colours 1 and 2. The last band has no next colour,
    // so the index is held at the end. The pixel keeps the letter of the first of the two.
    image.set(x, y, mix(colours[band / steps], colours[std::min(band / steps + 1, last)], between));
  });
  return image;
}

// Translucent light in rings, strongest in the middle.
Image halo(Command& command, const Paint& paint) {
  const double centre_x = command.number(), centre_y = command.number();
  const double radius_x = std::max(1.0, command.number()),
               radius_y = std::max(1.0, command.number_or(radius_x));
  const double rings = std::max(1.0, command.option("steps", 4));
  Image image(box_around({{centre_x, centre_y, std::max(radius_x, radius_y)}}));
  image.box().each([&](int x, int y) {
    const double inward = 1 - std::hypot((x - centre_x) / radius_x, (y - centre_y) / radius_y);
    if (inward <= 0) return;
    // Rounded up to whole rings: with 4 rings, 0.3 becomes 0.5. The cap matters when the number of
    // rings is not whole.
    const double strength = std::min(1.0, std::ceil(inward * rings) / rings);
    // Half a ring lower is the middle of the band, so rounding cannot tip it into the next colour.
    Pixel pixel = paint.at(strength - 0.5 / rings);
    // Opacity falls faster than strength: 0.5 gives 90 of 255, and full strength 255.
    pixel.a = static_cast<uint8_t>(nearest(255 * std::pow(strength, 1.5)));
    image.set(x, y, pixel);
  });
  return image;
}

// Land under a skyline. Slopes that face left are lit, and spurs zigzag down from the peaks.
Image ridge(Command& command, const Paint& paint) {
  const int bottom = command.whole();
  Path path = read_path(command, 2);
  if (command.flag("smooth")) path = smoothed(path, false);
  const int left = nearest(path.front().x), width = nearest(path.back().x) - left;
  // This also guarantees that the path has a second point, which the loop below starts from.
  if (width <= 0) throw std::invalid_argument("a ridge runs from left to right");
  std::vector<double> skyline;
  // Moves forward only and stops at the last point, so the points should run from left to right.
  size_t next = 1;
  for (int x = left; x < left + width; ++x) {
    while (next + 1 < path.size() && path[next].x <= x) ++next;
    const Point &a = path[next - 1], &b = path[next];
    // The floor keeps a sheer step, where both points share a column, from dividing by zero.
    skyline.push_back(std::lerp(a.y, b.y, (x - a.x) / std::max(b.x - a.x, 1e-6)));
  }
  Image image({left, box_around(path).top, left + width, bottom});
  image.box().each([&](int x, int y) {
    const double depth = y - skyline[x - left];
    if (depth < -0.5) return;
    // Two zigzags, repeating every 22 and every 8 rows, add up to a sideways shift of about 7
    // pixels either way.
    const double zigzag = std::abs(wrapped(y, 22) - 11) + std::abs(wrapped(y, 8) - 4) * 0.7 - 7;
    // The light is taken from a shifted column of the skyline. The shift grows over the first 14
    // pixels below the crest and drifts left with depth, which draws the slopes down as spurs.
    const int source = x - left + nearest(zigzag * std::min(1.0, depth / 14) - depth * 0.2);
    // Heights count downward, so this is positive where the land climbs to the right. A climb of 1
    // per column gives 2, and a brightness of 1.1; level ground gives 0.5. Wrapping keeps both
    // columns within the skyline.
    const double rise = skyline[wrapped(source - 1, width)] - skyline[wrapped(source + 1, width)];
    image.set(x, y, paint.at(0.5 + rise * 0.3));
  });
  return image;
}

}  // namespace

std::optional<Image> draw_shape(const std::string& verb, Command& command, const Palette& palette) {
  static const std::map<std::string, Image (*)(Command&, const Paint&)> kShapes = {
      {"rect", rect}, {"ball", ball},         {"poly", poly}, {"blob", blob},
      {"limb", limb}, {"curve", curve},       {"line", line}, {"dot", dot},
      {"arc", arc},   {"gradient", gradient}, {"halo", halo}, {"ridge", ridge}};
  const auto shape = kShapes.find(verb);
  // Returns before any word is read, so the caller can still handle the verb itself.
  if (shape == kShapes.end()) return std::nullopt;
  // The paint is the first word of each shape and has to be taken before the shape reads its
  // numbers.
  const Paint paint(palette, command.word());
  return shape->second(command, paint);
}

Image draw_grid(const std::vector<Statement>& rows, const std::string& ramp, const Palette& palette) {
  Image image;
  int y = 0;
  for (const Statement& line : rows) {
    try {
      for (const std::string& row : line.words) {
        int x = 0;
        for (const char c : row) {
          // Digits pick from the ramp, 1 being its first letter: with abc, 2 means b. A digit
          // beyond the ramp is looked up as an ordinary palette letter.
          const bool is_tone = c >= '1' && c <= '9' && static_cast<size_t>(c - '1') < ramp.size();
          // A dot leaves a hole but still takes up a column.
          if (c != '.') image.set(x, y, palette.colour(is_tone ? ramp[c - '1'] : c));
          ++x;
        }
        ++y;
      }
    } catch (const std::invalid_argument& error) {
      throw SourceError(line.where, error.what());
    }
  }
  return image.cropped(image.bounds());
}

// Which of three tiles in a line serves the half of a cell that lies toward `side`, -1 or 1.
static int tile_along(int side, bool solid_there, bool solid_opposite) {
  // Open ground on this side calls for the tile with that edge. If only the opposite side is open,
  // the opposite edge tile serves, as its inner half joins on: side -1 gives tile 2. Land on both
  // sides gives the middle tile.
  if (!solid_there) return 1 + side;
  return solid_opposite ? 1 : 1 - side;
}

Image draw_terrain(const std::vector<Statement>& rows, const std::vector<Image>& variants) {
  constexpr int kCell = 16;
  constexpr int kExtraColumn = 3;
  constexpr int kDeepReach = 2;
  std::vector<std::string> map;
  for (const Statement& line : rows) map.insert(map.end(), line.words.begin(), line.words.end());
  if (map.empty()) return {};
  const int height = static_cast<int>(map.size()), width = static_cast<int>(map.front().size());
  const auto solid = [&](int column, int row) {
    // Above the map is open air, so the top row gets a surface. Past the other borders the nearest
    // cell is repeated, and the land seems to go on.
    if (row < 0) return false;
    const std::string& cells = map[std::clamp(row, 0, height - 1)];
    return cells[std::clamp(column, 0, static_cast<int>(cells.size()) - 1)] != '.';
  };
  Image image({0, 0, width * kCell, height * kCell});
  Box{0, 0, width, height}.each([&](int column, int row) {
    // Only X is drawn here. Other characters except the dot count as land for their neighbours but
    // leave their own cell empty.
    if (column >= std::ssize(map[row]) || map[row][column] != 'X') return;
    // Depends on the cell's place alone, so the choice is the same on each run. Halved it picks
    // the variant, and its lowest bit picks one of two deep tiles.
    const auto pick =
        static_cast<size_t>(hash_unit(column, row, 0) * 2 * static_cast<double>(variants.size()));
    // Deep means that the whole 5 by 5 block of cells around this one is land.
    bool deep = true;
    Box{column, row, column + 1, row + 1}.grown(kDeepReach).each([&](int x, int y) {
      deep = deep && solid(x, y);
    });
    Box{0, 0, kCell, kCell}.each([&](int x, int y) {
      // Each quarter of the cell is chosen by itself, from the neighbours on its own two sides.
      const int dx = x < kCell / 2 ? -1 : 1, dy = y < kCell / 2 ? -1 : 1;
      const bool beside = solid(column + dx, row), beyond = solid(column, row + dy);
      int tile_x = tile_along(dx, beside, solid(column - dx, row));
      int tile_y = tile_along(dy, beyond, solid(column, row - dy));
      // Land on both sides but not on the diagonal is an inner corner, from the top of the extra
      // column. Deep ground uses the two tiles below it.
      if (deep || (beside && beyond && !solid(column + dx, row + dy))) {
        tile_x = kExtraColumn;
        tile_y = deep ? 1 + static_cast<int>(pick % 2) : 0;
      }
      // The pixel keeps its place within the tile, so quarters taken from different tiles still
      // meet along the cell's middle lines.
      image.set(column * kCell + x, row * kCell + y,
                variants[pick / 2].at(tile_x * kCell + x, tile_y * kCell + y));
    });
  });
  return image;
}

}  // namespace sheets
