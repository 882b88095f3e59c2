/*
 * Drives two figures of the intro: dark souls that drift to a point fixed at their creation, and a
 * light that swells where it stands. A dark soul looks up the intro controller once, in create,
 * and needs nothing more from it afterwards. Both own a particle system, which they emit into,
 * step and draw by themselves.
 */
#include "story/intro/intro_souls.h"

#include "catalog/sprites/story.h"
#include "core/helpers/approach.h"
#include "runtime/game.h"
#include "story/intro/intro_controller.h"

namespace corvaleth {
namespace {

constexpr ParticleType kDarkTrail{.sprite = sprIntroSoul,
                                  .size = {0.2, 0.3},
                                  .scale = 2,
                                  .first_colour = kBlack,
                                  .last_colour = kPurple,
                                  .last_alpha = 0.3,
                                  .speed = {0.6, 1}};
constexpr double kStartX = -20;
constexpr int kFastestSoul = 3;
constexpr Point kLantern{-20, -40};    // from the room's centre
constexpr double kLanternDrift = 200;  // to the right, for each unit by which the necromancer has grown
constexpr double kCrowdReach = 2;
constexpr double kCrowdFade = 0.02;

constexpr ParticleType kRays{.sprite = sprIntroSoul,
                             .size = {0.8, 1},
                             .first_colour = {255, 255, 128},
                             .last_colour = {128, 128, 0},
                             .last_alpha = 0.3,
                             .speed = {0.6, 1},
                             .speed_growth = 1,
                             .speed_wiggle = 1};
constexpr Point kChest{10, 40};  // from the room's centre
constexpr double kFirstScale = 0.5;
constexpr double kGrowth = 0.005;

}  // namespace

void objDarkSoulIntro::create() {
  x = kStartX;
  y = random().real(0, room().height);
  spd = random().integer(1, kFastestSoul);
  const auto* intro = first<objIntroController>();
  // The target shifts with the necromancer's scale: at 1.5 the growth is 0.5, which puts it 100
  // further right. Without a controller the growth counts as 0.
  const double growth = intro ? intro->necromancer.scale - 1 : 0;
  target = {room().width / 2.0 + kLantern.x + growth * kLanternDrift, room().height / 2.0 + kLantern.y};
  trail.type = kDarkTrail;
}

void objDarkSoulIntro::step() {
  trail.emit(random(), x, y);
  trail.step(random());
  x = approach(x, target.x, spd);
  y = approach(y, target.y, spd);

  const Rectangle mouth{target.x - kCrowdReach, target.y - kCrowdReach, target.x + kCrowdReach,
                        target.y + kCrowdReach};
  // The square reaches 2 to each side of this soul's own target. The test does not ask which soul
  // is there, so one still on its way also fades while another fills the square.
  if (any_in(mouth, type::objDarkSoulIntro)) image_alpha -= kCrowdFade;
  if (at_most(image_alpha, 0)) destroy();
}

void objDarkSoulIntro::draw(Canvas& canvas) {
  draw_self(canvas);
  trail.draw(canvas);
}

void objSoulIntro::create() {
  x = room().width / 2.0 + kChest.x;
  y = room().height / 2.0 + kChest.y;
  image_xscale = image_yscale = kFirstScale;
  rays.type = kRays;
}

void objSoulIntro::step() {
  image_xscale = image_yscale = image_xscale + kGrowth;
  // Set before emit, so that new rays match the light's present size. From 0.5, at 0.005 a step,
  // the light reaches scale 1 after 100 steps, and nothing here stops it there.
  rays.type.scale = image_xscale;
  rays.emit(random(), x, y);
  rays.step(random());
}

void objSoulIntro::draw(Canvas& canvas) {
  // Tinted with the first colour of the rays, so that both look like one light; the rays come
  // second and lie on top.
  canvas.sprite(sprite_index, 0, x, y,
                {.xscale = image_xscale,
                 .yscale = image_yscale,
                 .colour = kRays.first_colour,
                 .blend = Blend::additive});
  rays.draw(canvas);
}

}  // namespace corvaleth
