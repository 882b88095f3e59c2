/*
 * Frees SDL objects through the overload that fits their type, and turns SDL's latest error into
 * an exception.
 */
#include "platform/sdl/handle.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace corvaleth {

void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

// The attempt is worded to follow "cannot": "make a texture" gives "cannot make a texture: " and
// then SDL's reason.
void throw_sdl_error(const char* attempt) {
  throw std::runtime_error(std::string("cannot ") + attempt + ": " + SDL_GetError());
}

}  // namespace corvaleth
