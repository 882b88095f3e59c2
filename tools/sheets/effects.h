#pragma once

#include <functional>

#include "command.h"
#include "image.h"

namespace sheets {

// A picture being drawn. Along an axis that wraps, what leaves its frame comes in at the other side.
struct Canvas {
  Image image;
  Box frame;
  bool wrap_x = false;
  bool wrap_y = false;
};

using PartSource = std::function<Image(const std::string& name)>;

// Applies a command's rot, flip, flipy, scale, shear and mirror options about the pivot.
void pose(Image& layer, Command& command);

// Applies the options that change a layer by itself: rough, tex, swap, tone, rim, edge, haze and so on.
void finish(Image& layer, Command& command, const Palette& palette, const Canvas& canvas,
            const PartSource& parts);

// Lays a layer on the canvas as the options clip, on, behind and cast say.
void compose(Canvas& canvas, const Image& layer, Command& command, const Palette& palette);

// Surrounds what is drawn with a line: of one colour, or (with none) of its own colours darkened.
void outline(Image& image, const Palette& palette, Pixel colour);

}  // namespace sheets
