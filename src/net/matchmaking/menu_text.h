#pragma once

#include <string_view>

#include "runtime/canvas.h"

namespace corvaleth {

// White, in the menu font, the whole block centred on `y`. '#' breaks a line.
void DrawText(Canvas& canvas, std::string_view text, double x, double y,
              Horizontal halign = Horizontal::centre);

}  // namespace corvaleth
