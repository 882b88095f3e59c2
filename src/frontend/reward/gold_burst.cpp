/*
 * Spawns the pieces of a burst and one ripple above them. Each then moves, fades and destroys
 * itself, so the caller has nothing to keep.
 */
#include "frontend/reward/gold_burst.h"

#include "catalog/sprites/world.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr double kRippleRise = 25;
constexpr double kRippleAlpha = 0.5, alphaDec = 0.03;
constexpr double kRippleScale = 0.1, scaleInc = 0.2, scaleMax = 5;

constexpr double kSpinFrames = 0.2;
constexpr double kGravity = 0.15;
constexpr double kMostSideways = 3;
constexpr double kLeastUpward = 1, kMostUpward = 8;
constexpr int kShortestLife = 120, kLongestLife = 180;
constexpr double kFadeSteps = 100;
constexpr int kFastestTurn = 8;

}  // namespace

void burst_of_gold(World& world, Point at, int pieces) {
  for (int piece = 0; piece < pieces; ++piece) world.spawn(type::objMenuGold, at.x, at.y);
  world.spawn(type::ObjectRipple, at.x, at.y - kRippleRise);
}

void objMenuGold::create() {
  sprite_index = random().choose({sprGoldSmall, sprGoldLarge, sprGem, sprGemSmall});
  image_speed = kSpinFrames;
  gravity = kGravity;
  const double sideways = random().real(-kMostSideways, kMostSideways);
  // Negative is upward; gravity then pulls the piece back down.
  set_velocity(sideways, -random().real(kLeastUpward, kMostUpward));
  timer = random().integer(kShortestLife, kLongestLife);
  angle = random().integer(0, kFastestTurn);
}

void objMenuGold::step() {
  if (--timer == 0) destroy();
  // Opaque until 100 steps are left, then fading evenly: 50 left gives 0.5. kFadeSteps is a double
  // so that the division keeps its fraction.
  image_alpha = std::min(1.0, timer / kFadeSteps);
  image_angle += angle;
}

void ObjectRipple::create() {
  image_alpha = kRippleAlpha;
  image_xscale = image_yscale = kRippleScale;
}

void ObjectRipple::step() {
  // The scale passes 5 after 25 steps, at 5.1, but alpha passes zero on step 17, at scale 3.5, so
  // the fade ends first.
  if (at_least(image_xscale, scaleMax)) destroy();
  image_alpha -= alphaDec;
  image_xscale = image_yscale += scaleInc;
}

}  // namespace corvaleth
