#pragma once

#include "platform/input_event.h"

struct SDL_Keysym;

namespace corvaleth {

// Key::none for a key that has no code of ours.
Key key_of(const SDL_Keysym& symbol);

}  // namespace corvaleth
