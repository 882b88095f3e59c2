#pragma once

#include <optional>

#include "command.h"
#include "image.h"

namespace sheets {

// Draws the primitive that a verb names, or nothing if it names none.
std::optional<Image> draw_shape(const std::string& verb, Command& command, const Palette& palette);

// Reads rows of palette letters, with the top left at (0, 0). Digits from 1 are the tones of the ramp.
Image draw_grid(const std::vector<Statement>& rows, const std::string& ramp, const Palette& palette);

// Lays a tile set over rows in which X is solid and . is air, choosing each quarter of a cell by its
// neighbours.
Image draw_terrain(const std::vector<Statement>& rows, const std::vector<Image>& variants);

}  // namespace sheets
