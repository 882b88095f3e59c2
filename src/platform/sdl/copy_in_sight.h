#pragma once

#include <cstdint>
#include <span>

#include "platform/frame.h"
#include "platform/sdl/handle.h"

struct SDL_Rect;

namespace corvaleth {

// SDL's software renderer scales a picture that crosses the edge of its target into a surface of the whole
// scaled size first: for a picture zoomed far past the frame, many megabytes in a single frame. This draws
// the same pixels as that, from the part in sight alone. `pixels` are the texture's own, row by row, and the
// target is as large as `frame`. False, having drawn nothing, for any copy that is not scaled or lies wholly
// in the frame.
bool copy_in_sight(SDL_Renderer& target, Size frame, SDL_Texture& texture,
                   std::span<const std::uint32_t> pixels, const SDL_Rect& area);

}  // namespace corvaleth
