/*
 * Makes dust and glints around an instance, each at a random place and pace. Some puffs scatter
 * about the source's origin, while crumbling takes points from its whole bounding box and sets
 * them drifting. The single-puff helpers return the effect, so that callers can still change its
 * opacity or depth.
 */
#include "world/debris/puffs.h"

#include "catalog/sprites/core.h"
#include "world/roll.h"

namespace corvaleth {
namespace {

// The axes are rolled separately, so the points fill a square: with a reach of 12, a corner is
// about 17 pixels away.
Point near(const Instance& source, double reach) {
  return {source.x + roll_offset(source.random(), reach), source.y + roll_offset(source.random(), reach)};
}

objEffect& glint(const Instance& source, Point at) {
  constexpr Range kPace{0.1, 0.2};
  return create_effect(source, at.x, at.y, sprSparkle, roll(source.random(), kPace));
}

}  // namespace

objEffect& puff_dust(const Instance& source, Point at) {
  constexpr Range kPace{0.2, 0.4};
  return create_effect(source, at.x, at.y, sprDust, roll(source.random(), kPace));
}

void raise_dust(const Instance& source, double reach) {
  constexpr Count kPuffs{3, 5};
  for (int left = roll(source.random(), kPuffs); left > 0; --left) puff_dust(source, near(source, reach));
}

void crumble(const Instance& source, int puffs) {
  constexpr Range kPace{0.1, 0.4}, kDrift{0, 0.25};
  constexpr double kStray = 30;  // degrees
  constexpr int kDustDepth = -220;

  Random& random = source.random();
  for (int left = puffs; left > 0; --left) {
    const Point at = roll_pixel(random, source.bbox());
    objEffect& puff = create_effect(source, at.x, at.y, sprDust, roll(random, kPace));
    // The heading runs from the source's origin through the puff, give or take the stray: one
    // directly to the right drifts between -30 and 30 degrees.
    const double outward = source.direction_to(puff) + roll_offset(random, kStray);
    puff.set_motion(roll(random, kDrift), outward);
    puff.image_alpha = roll(random, kThinDust);
    puff.depth = kDustDepth;
  }
}

void sparkle(const Instance& source, int count) {
  constexpr double kReach = 12;
  for (int made = 0; made < count; ++made) {
    const Point at = near(source, kReach);
    // An even choice for each mote, so the mix of glints and dust varies from call to call.
    objEffect& mote = source.random().choose({true, false}) ? glint(source, at) : puff_dust(source, at);
    mote.depth = kSparkleDepth;
  }
}

}  // namespace corvaleth
