/*
 * Draws a slash as nine overlaid copies and fades it out. Either the end of its life or a
 * collision sets the same flag, and step() does the fading from then on.
 */
#include "core/effects/slash_effect.h"

#include "core/effects/effect.h"
#include "runtime/canvas.h"
#include "runtime/random.h"

namespace corvaleth {
namespace {

constexpr double kPhantomAlpha = 0.9;
constexpr double kFade = 0.05;
constexpr int kJitter = 3;
constexpr std::array<Point, 8> kSmear{{{1, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}, {0, -1}, {-1, 1}, {1, -1}}};

}  // namespace

void objSlashEffect::create() {
  tint_in_last_arena(*this, kPhantomAlpha);
  collide_with(type::objSolid);
}

void objSlashEffect::step() {
  if (fading) image_alpha -= kFade;
  if (at_most(image_alpha, 0)) destroy();
  // Tested after the fade, so a life of 120 sets the flag in step 121 and the first loss of alpha
  // comes in step 122. From full alpha, about 20 steps of fading remain.
  if (life-- <= 0) fading = true;
}

void objSlashEffect::collision(Instance& /*solid*/) { fading = true; }

void objSlashEffect::draw(Canvas& canvas) {
  const SpriteStyle style{
      .xscale = image_xscale, .yscale = image_yscale, .colour = image_blend, .alpha = image_alpha};
  double frame = image_index;
  canvas.sprite(sprite_index, frame, x, y, style);
  // Each copy takes the next frame and a new random shift every time it is drawn, so the smear
  // flickers even when the slash stands still.
  for (const Point offset : kSmear) {
    const double copy_x = x + offset.x + random().integer(0, kJitter);
    const double copy_y = y + offset.y + random().integer(0, kJitter);
    canvas.sprite(sprite_index, ++frame, copy_x, copy_y, style);
  }
}

}  // namespace corvaleth
