#pragma once

#include "platform/frame.h"
#include "platform/sdl/handle.h"

namespace corvaleth {

// Draws a picture at any angle straight into memory. SDL's software renderer would scale and turn all of it
// in surfaces of its own first, which is dear for a swarm of particles and for a picture larger than the
// frame.
void draw_turned(const PictureCommand& picture, const SDL_Surface& sheet, SDL_Surface& target);

}  // namespace corvaleth
