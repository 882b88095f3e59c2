#include "frontend/screens/title.h"

#include "catalog/sprites/frontend.h"
#include "core/effects/shake.h"
#include "core/globals.h"
#include "core/helpers/approach.h"
#include "core/sound.h"
#include "frontend/screens/screen_button.h"

namespace corvaleth {
namespace {

constexpr double kLogoHeightShare = 0.44;
constexpr double kLogoRisePerAspect =
    0.5;  // the logo sits a little higher on displays narrower than the layout
constexpr double kDropEase = 0.07;
constexpr double kPanEase = 0.1;
constexpr double kRisePerLayer = 0.35;  // the room lists them from the sky forward
constexpr double kSteadying = 0.1;      // pixels a step, on each axis
constexpr double kPulse = 0.001;
constexpr double kLargestPulse = 1.1;

constexpr int kSlideAlarm = 0;
constexpr int kSwordWait = 60;
constexpr double kSwordSpeed = 15;
constexpr Shake kSwordBlow{10, 4, 4};

constexpr double kCloudSpeed = 0.1;
constexpr int kCloudRise = 20;
constexpr double kSmallestCloud = 0.75;

}  // namespace

double LogoPart::logo_y() const {
  const double shortfall = aspect_shortfall(game(), widest_title_aspect(game()));
  return kLogoHeightShare * game().view().height - shortfall * kLogoRisePerAspect;
}

void LogoPart::end_step() {
  if (!start) return;
  image_xscale = image_yscale += grow ? kPulse : -kPulse;
  if (at_least(image_xscale, kLargestPulse)) grow = false;
  if (at_most(image_xscale, 1)) grow = true;
}

void objTitle2::create() {
  View& view = game().view();
  x = view.width / 2.0;
  y = -sprite_height();
  view.y = -view.height;
}

void objTitle2::end_step() {
  y = smooth_approach(y, logo_y(), kDropEase);
  game().view().y = smooth_approach(game().view().y, 0, kPanEase);
  LogoPart::end_step();
}

void objTitle::create() {
  objTitle2::create();
  game().audio().stop(global(game()).music);
}

void objTitle::end_step() {
  objTitle2::end_step();
  View& view = game().view();
  // The sword's blow knocks the view about; the logo brings it back as it shrinks.
  if (shrinking()) {
    view.x = approach(view.x, 0, kSteadying);
    view.y = approach(view.y, 0, kSteadying);
  }
  // The land lies below the view at first, and the nearer it is, the faster it rises into sight.
  double share = 0;
  for (Layer& layer : game().room().layers) {
    layer.y = std::max(0.0, -view.y) * share;
    share += kRisePerLayer;
  }
}

void objTitleSword::create() {
  x = -sprite_width() / 2;
  y = logo_y();
  scr_play_sfx(*this, sndTitleSwordAppear);
  set_alarm(kSlideAlarm, kSwordWait);
}

void objTitleSword::alarm(int /*slot*/) {
  move = true;
  scr_play_sfx(*this, sndTitleSwordSlide);
}

void objTitleSword::end_step() {
  if (move && !start) {
    const double middle = game().view().width / 2.0;
    x = approach(x, middle, kSwordSpeed);
    if (x == middle) land();
  }
  LogoPart::end_step();
}

void objTitleSword::land() {
  screen_shake(*this, kSwordBlow);
  scr_play_sfx(*this, sndTitleSwordLand);
  scr_play_music(game(), sndSongTitle, true);
  start = true;
  for (objTitle2* layer : all<objTitle2>()) layer->start = true;
}

void objCloud::create() {
  sprite_index = random().choose({sprCloud, sprCloud2});
  image_index = random().integer(0, image_number() - 1);
  image_speed = 0;
  set_velocity(random().real(-kCloudSpeed, kCloudSpeed), 0);
  y -= random().integer(0, kCloudRise);
  image_xscale = image_yscale = random().real(kSmallestCloud, 1);
}

}  // namespace corvaleth
