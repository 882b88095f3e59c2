#include "core/flow/camera.h"

#include "core/helpers/approach.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kEase = 0.25;

// In a room smaller than the view, its top left corner wins.
double keep_inside(double position, int room_size, int view_size) {
  return std::max(0.0, std::min<double>(position, room_size - view_size));
}

}  // namespace

void objCamera::end_step() {
  View& view = game().view();
  if (target) {
    view.x = smooth_approach(view.x, target->x - view.width / 2.0, kEase);
    view.y = smooth_approach(view.y, target->y - view.height / 2.0 + extra_y, kEase);
  }
  view.x = keep_inside(view.x, room().width, view.width);
  view.y = keep_inside(view.y, room().height, view.height);
}

}  // namespace corvaleth
