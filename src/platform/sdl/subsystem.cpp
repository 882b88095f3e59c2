/*
 * Holds one SDL subsystem, and shuts SDL down wholly once no subsystem is left running.
 */
#include "platform/sdl/subsystem.h"

#include <SDL.h>

namespace corvaleth {

Subsystem::Subsystem(std::uint32_t flag) : flag(flag), started(SDL_InitSubSystem(flag) == 0) {}

Subsystem::~Subsystem() {
  if (!started) return;
  SDL_QuitSubSystem(flag);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace corvaleth
