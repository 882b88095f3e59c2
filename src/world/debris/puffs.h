#pragma once

#include "core/effects/effect.h"
#include "runtime/particles.h"

namespace corvaleth {

inline constexpr int kSparkleDepth = -10;  // in front of creatures
inline constexpr int kFullSparkle = 8;
inline constexpr Range kThinDust{0.4, 1};  // opacity

objEffect& puff_dust(const Instance& source, Point at);
// A few puffs, up to `reach` pixels from the source.
void raise_dust(const Instance& source, double reach);
// That many puffs drift outward from all over the source.
void crumble(const Instance& source, int puffs);

// Glints and dust around the source, as treasure leaves.
void sparkle(const Instance& source, int count = kFullSparkle);

}  // namespace corvaleth
