#include "story/intro/skip_intro.h"

#include "core/flow/transitions.h"
#include "core/pad_scan.h"
#include "core/save/save.h"

namespace corvaleth {
namespace {

constexpr int kMaxSegments = 64;
constexpr double kRadius = 18;
constexpr Point kPlace{0.93, 0.1};  // shares of the view

// The disc brightens from its centre to its rim in this many rings.
constexpr int kShades = 6;

}  // namespace

void objSkipIntro::create() {
  image_speed = 0;
  image_index = 1;
  listen_to_pointer();
}

void objSkipIntro::step() {
  const View& view = game().view();
  x = view.x + kPlace.x * view.width;
  y = view.y + std::max(kPlace.y * view.height, kRadius + 1);  // whole, even in a low view

  const Gamepad& pad = menu_pad(input());
  if (pad.held(PadButton::face1)) ++segments;
  if (pad.released(PadButton::face1)) segments = 0;

  if (segments >= kMaxSegments && !skipped) {
    skipped = true;
    // This makes the town fade in from white, as after the whole intro.
    Save(game()).set(save_key::first_game, true);
    leave_screen_for(game(), rm_town);
  }
}

void objSkipIntro::draw_end(Canvas& canvas) {
  const auto rim = [this](int segment, double radius) {
    const double direction = 90 - 360.0 * segment / kMaxSegments;
    return Point{x + lengthdir_x(radius, direction), y + lengthdir_y(radius, direction)};
  };
  const int filled = skipped ? kMaxSegments : segments;
  for (int shade = kShades; shade > 0; --shade) {
    const double share = static_cast<double>(shade) / kShades;
    for (int segment = 0; segment < filled; ++segment) {
      canvas.triangle({x, y}, rim(segment, kRadius * share), rim(segment + 1, kRadius * share),
                      {mix(kBlack, kWhite, share)});
    }
  }
  draw_self(canvas);
}

}  // namespace corvaleth
