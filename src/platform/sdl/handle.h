#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace corvaleth {

struct SdlDeleter {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
};

template <class T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

// Throws what SDL says went wrong.
[[noreturn]] void throw_sdl_error(const char* attempt);

// Takes what SDL just made, or throws.
template <class T>
SdlHandle<T> own(T* made, const char* attempt) {
  if (!made) throw_sdl_error(attempt);
  return SdlHandle<T>(made);
}

}  // namespace corvaleth
