#pragma once

#include "runtime/instance.h"

namespace corvaleth {

// For a sound that many things may start at once: while it plays, only one in three starts it again.
void play_sparingly(const Instance& source, SoundId sound);

// Rock breaks.
void play_crumble(const Instance& source);

}  // namespace corvaleth
