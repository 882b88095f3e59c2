/*
 * Applies a command's options to a drawn layer and puts the layer on a canvas. pose() mirrors and
 * transforms it, finish() alters its pixels in a fixed order, and compose() lays the result down
 * pixel by pixel. Pixels whose letter is kDarken, kLighten or kErase act on what they meet instead
 * of covering it; laid() carries that out for textures, rims and the canvas. Effects that look at
 * neighbours read an unchanged copy of the layer, so that pixels already altered do not influence
 * the rest.
 */
#include "effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shading.h"

namespace sheets {
namespace {

// What is left of `beneath` once `top` has been laid on it.
Pixel laid(Pixel top, Pixel beneath, const Palette& palette) {
  switch (top.letter) {
    case kDarken: return palette.toned(beneath, -1);
    case kLighten: return palette.toned(beneath, 1);
    case kErase: return {};
    default: return over(top, beneath);
  }
}

// Smooth noise from -1 to 1, which repeats after so many cells across (0 for never).
double noise(double x, double y, int seed, int cells) {
  // floor rather than a plain cast keeps cells left of and above the origin full size: -0.5 falls
  // in cell -1, not in cell 0.
  const int column = static_cast<int>(std::floor(x)), row = static_cast<int>(std::floor(y));
  const auto corner = [&](int dx, int dy) {
    // Taking the column modulo the cell count gives the last cell the first one's corners on its
    // right side, so the noise closes without a seam.
    return hash_unit(cells > 0 ? wrapped(column + dx, cells) : column + dx, row + dy, seed) * 2 - 1;
  };
  return std::lerp(std::lerp(corner(0, 0), corner(1, 0), x - column),
                   std::lerp(corner(0, 1), corner(1, 1), x - column), y - row);
}

// Shifts the place each pixel is read from by noise of up to the given amount, so the outline
// turns uneven. The option's values are amount, grain (the size of a noise cell, at least 1) and
// seed.
void roughen(Image& layer, Command& command, const Canvas& canvas) {
  const double amount = command.option("rough", 0);
  const double grain = std::max(1.0, command.option("rough", 4, 1));
  // Doubled because each seed uses two noises, across and down: 3 gives 6 and 7, 4 gives 8 and 9,
  // with none shared.
  const int seed = nearest(command.option("rough", 0, 2)) * 2;
  // Around a wrapping canvas a whole number of cells must fit: a width of 64 with a grain of 6
  // gives 11 cells of about 5.8 pixels.
  const int cells = canvas.wrap_x ? std::max(1, nearest(canvas.frame.width() / grain)) : 0;
  const double grain_x = cells > 0 ? static_cast<double>(canvas.frame.width()) / cells : grain;
  const Box bounds = layer.bounds();
  // A layer as wide as the wrapping frame is a closed band: it is read round its ends instead of
  // getting ragged sides.
  const bool all_round = canvas.wrap_x && bounds.width() == canvas.frame.width();
  Image result(bounds.grown(nearest(std::abs(amount)) + 1));
  result.box().each([&](int x, int y) {
    int from_x = x + nearest(amount * noise(x / grain_x, y / grain, seed, cells));
    int from_y = y + nearest(amount * noise(x / grain_x, y / grain, seed + 1, cells));
    if (all_round) {
      from_x = bounds.left + wrapped(from_x - bounds.left, bounds.width());
      // Rows of the band read no lower than its last row, so the noise tears no holes into its
      // underside; the top edge still roughens.
      if (y < bounds.bottom) from_y = std::min(from_y, bounds.bottom - 1);
    }
    result.set(x, y, layer.at(from_x, from_y));
  });
  layer = all_round ? result.cropped({bounds.left, result.box().top, bounds.right, bounds.bottom}) : result;
}

void texture(Image& layer, Command& command, const Palette& palette, const PartSource& parts) {
  const Image tile = parts(command.text("tex", ""));
  const Box bounds = tile.bounds();
  // The tile repeats from the pivot, not from the layer's corner. Its period defaults to the right
  // and bottom of what is drawn, so empty space between pivot and drawing counts as part of it.
  const int width = nearest(command.option("tex", bounds.right, 1));
  const int height = nearest(command.option("tex", bounds.bottom, 2));
  if (width <= 0 || height <= 0) throw std::invalid_argument("a texture lies right of and below its pivot");
  Image folded({0, 0, width, height});
  // Pixels outside the period come in at the opposite side: with a width of 8, x = -1 lands at 7
  // and x = 9 at 1.
  tile.each([&](int x, int y, Pixel pixel) { folded.set(wrapped(x, width), wrapped(y, height), pixel); });
  layer.change([&](int x, int y, Pixel pixel) {
    const Pixel top = folded.at(wrapped(x, width), wrapped(y, height));
    return top.empty() ? pixel : laid(top, pixel, palette);
  });
}

void swap_ramps(Image& layer, const std::vector<std::string>& swaps, const Palette& palette) {
  std::map<char, Pixel> replacements;
  // All swaps are gathered before any pixel changes, so two opposite swaps exchange their ramps
  // instead of merging them. A letter named twice takes its last replacement.
  for (const std::string& swap : swaps) {
    const auto sides = split(swap, '>');
    if (sides.size() != 2) throw std::invalid_argument("expected swap=FROM>TO");
    const std::string from = palette.ramp(sides[0]);
    const Paint to(palette, sides[1]);
    for (size_t i = 0; i < from.size(); ++i) {
      // Each letter reads the target at the middle of its own share, so ramps of different lengths
      // fit: four letters read at 0.125, 0.375, 0.625 and 0.875.
      replacements[from[i]] = to.at((static_cast<double>(i) + 0.5) / static_cast<double>(from.size()));
    }
  }
  layer.change([&](int, int, Pixel pixel) {
    const auto found = replacements.find(pixel.letter);
    if (found == replacements.end()) return pixel;
    Pixel replacement = found->second;
    replacement.a = pixel.a;
    return replacement;
  });
}

Pixel colour_option(Command& command, const std::string& key, const Palette& palette) {
  return Paint(palette, command.text(key, "a")).at(0);
}

// Colours the pixels from which a step of (dx, dy) leaves the shape.
void rim(Image& layer, Command& command, const std::string& key, int toward, const Palette& palette) {
  const Pixel colour = colour_option(command, key, palette);
  const int dx = nearest(command.option(key, 0, 1)), dy = nearest(command.option(key, toward, 2));
  // An erasing colour empties pixels during the pass; without the copy, their neighbours would
  // then be taken for edges.
  const Image shape = layer;
  layer.change([&](int x, int y, Pixel pixel) {
    return shape.at(x + dx, y + dy).empty() ? laid(colour, pixel, palette) : pixel;
  });
}

// Blends toward a colour, evenly or growing in bands from one height to another.
void haze(Image& layer, Command& command, const std::string& key, const Palette& palette) {
  constexpr double kBands = 6;
  const Pixel colour = colour_option(command, key, palette);
  const double strength = command.option(key, 50, 1) / 100;
  const double from = command.option(key, 0, 2), to = command.option(key, 0, 3);
  layer.change([&](int x, int y, Pixel pixel) {
    // Without heights both are 0 and the blend is even. The test also keeps the division below
    // from dividing by zero.
    if (from == to) return mix(pixel, colour, strength);
    const double along = (y - from + checker(x, y) * 2) / (to - from);
    // Rounding up to sixths makes the bands: 0.4 of the way is 2.4 bands, drawn at 3/6 of the
    // strength. If from is the larger height, both differences change sign and the colour grows
    // upward.
    return mix(pixel, colour, strength * std::clamp(std::ceil(along * kBands) / kBands, 0.0, 1.0));
  });
}

}  // namespace

void pose(Image& layer, Command& command) {
  Transform transform{.scale_x = command.option("scale", 1),
                      .shear = command.option("shear", 0),
                      .degrees = command.option("rot", 0)};
  // Read before the flips, so that the second scale defaults to the first without its mirrored
  // sign.
  transform.scale_y = command.option("scale", transform.scale_x, 1);
  if (command.flag("flip")) transform.scale_x *= -1;
  if (command.flag("flipy")) transform.scale_y *= -1;
  // The mirror image joins the layer before the transform, so both halves turn and scale as one.
  // Column x goes to -x, which leaves column 0 in place.
  if (command.flag("mirror")) paste(layer, transformed(layer, {.scale_x = -1}), 0, 0);
  if (transform.scale_x != 1 || transform.scale_y != 1 || transform.shear != 0 || transform.degrees != 0) {
    layer = transformed(layer, transform);
  }
}

// The order shapes the result. swap and tone recolour a texture too, fill then replaces whatever
// colours there are, the rims follow the shape before edge adds its line, and alpha, dither and
// crumble come last and so thin the lines as well.
void finish(Image& layer, Command& command, const Palette& palette, const Canvas& canvas,
            const PartSource& parts) {
  if (command.has("rough")) roughen(layer, command, canvas);
  if (command.has("tex")) texture(layer, command, palette, parts);
  if (command.has("swap")) swap_ramps(layer, command.values("swap"), palette);
  if (const int steps = nearest(command.option("tone", 0)); steps != 0) {
    layer.change([&](int, int, Pixel pixel) { return palette.toned(pixel, steps); });
  }
  if (command.has("fill")) {
    const Pixel colour = colour_option(command, "fill", palette);
    layer.change([&](int, int, Pixel) { return colour; });
  }
  if (command.has("under")) rim(layer, command, "under", 1, palette);
  if (command.has("rim")) rim(layer, command, "rim", -1, palette);
  if (command.has("edge")) outline(layer, palette, colour_option(command, "edge", palette));
  if (command.flag("soft")) outline(layer, palette, {});
  if (command.has("haze")) haze(layer, command, "haze", palette);
  if (command.has("fog")) haze(layer, command, "fog", palette);
  if (command.has("alpha")) {
    // The clamp keeps the product within a uint8_t. A pixel that fades to nothing becomes the
    // empty Pixel, so that later steps pass over it.
    const double share = std::clamp(command.option("alpha", 100) / 100, 0.0, 1.0);
    layer.change([&](int, int, Pixel pixel) {
      pixel.a = static_cast<uint8_t>(nearest(pixel.a * share));
      return pixel.a == 0 ? Pixel{} : pixel;
    });
  }
  if (command.has("dither")) {
    const double share = command.option("dither", 50) / 100;
    layer.change([&](int x, int y, Pixel pixel) { return dither_threshold(x, y) < share ? pixel : Pixel{}; });
  }
  if (command.has("crumble")) {
    const double share = command.option("crumble", 50) / 100;
    // The shift puts x = 2 and 3, or -2 and -1, into one block, so bits of 2 by 2 pixels fall out
    // together. The hash depends on the position alone, so the same places crumble each time.
    layer.change(
        [&](int x, int y, Pixel pixel) { return hash_unit(x >> 1, y >> 1, 0) < share ? Pixel{} : pixel; });
  }
}

// Darkens the spots that the layer would cover if moved by (dx, dy), except those it covers
// already. Passing them to lay makes the shadow obey clip, on, behind and wrapping as the layer
// does.
template <class Lay>
static void cast_shadow(const Image& layer, Command& command, const Palette& palette, const Lay& lay) {
  const int dx = nearest(command.option("cast", 1)), dy = nearest(command.option("cast", 1, 1));
  layer.each([&](int x, int y, Pixel) {
    if (layer.at(x + dx, y + dy).empty()) lay(x + dx, y + dy, palette.colour(kDarken));
  });
}

void compose(Canvas& canvas, const Image& layer, Command& command, const Palette& palette) {
  const bool clip = command.flag("clip"), behind = command.flag("behind");
  const std::string only_on = command.has("on") ? palette.ramp(command.text("on", "")) : "";
  // A picture of nothing but stencils keeps them, to act on whatever it is put on.
  const bool keeps_stencils = !layer.has_colour() && !canvas.image.has_colour();
  const auto lay = [&](int x, int y, Pixel pixel) {
    const Box& frame = canvas.frame;
    // Wrapping comes first, so that the tests below look at the spot that is written. In a frame
    // from 0 to 32, x = -3 becomes 29.
    if (canvas.wrap_x) x = frame.left + wrapped(x - frame.left, frame.width());
    if (canvas.wrap_y) y = frame.top + wrapped(y - frame.top, frame.height());
    const Pixel beneath = canvas.image.at(x, y);
    if (clip && beneath.empty()) return;
    if (!only_on.empty() && only_on.find(beneath.letter) == std::string::npos) return;
    if (behind && !beneath.empty()) {
      if (pixel.is_colour()) canvas.image.set(x, y, over(beneath, pixel));
    } else {
      // A kept stencil replaces what is beneath it instead of acting on it. An eraser does so on
      // an empty spot only; over another stencil it erases.
      const bool stays = keeps_stencils && (beneath.empty() || pixel.letter != kErase);
      canvas.image.set(x, y, stays ? pixel : laid(pixel, beneath, palette));
    }
  };
  // The shadow goes first: where wrapping brings it round onto the layer's own place, the layer
  // still comes out on top.
  if (command.has("cast")) cast_shadow(layer, command, palette, lay);
  layer.each(lay);
}

void outline(Image& image, const Palette& palette, Pixel colour) {
  constexpr std::array<std::array<int, 2>, 4> kSides{{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}};
  // The walk and the neighbour tests use the copy, because set() may enlarge the image and the new
  // line would otherwise count as shape.
  const Image shape = image;
  shape.each([&](int x, int y, Pixel pixel) {
    // An edge that already has its line gets no second one.
    if (!pixel.is_colour() || pixel.letter == colour.letter) return;
    for (const auto& [dx, dy] : kSides) {
      if (!shape.at(x + dx, y + dy).empty()) continue;
      image.set(x + dx, y + dy, colour.empty() ? palette.toned(pixel, -2) : colour);
    }
  });
}

}  // namespace sheets
