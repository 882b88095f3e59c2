/*
 * Fits the game's view to the display: a fixed width of 352, a height that follows the display's
 * shape, and a whole-number zoom for the window. Both the manager's alarm and its zoom key end in
 * lay_out_screen, which writes the shared Screen and Globals::zoom. When the surface changes, a
 * second alarm centres the window one step later.
 */
#include "core/flow/display_manager.h"

#include <algorithm>

#include "catalog/rooms.h"
#include "core/save/save.h"
#include "core/settings/key_bindings.h"
#include "platform/window.h"

namespace corvaleth {
namespace {

constexpr Key kZoomKey{'Q'};

// At least 1, even on a display narrower than the view. A display 1920 wide gives 1920 / 352 = 5.
int max_zoom(Game& game) { return std::max(1, game.platform().window.display_size().width / kViewWidth); }

}  // namespace

double display_aspect(const Game& game) {
  const Size display = game.platform().window.display_size();
  return static_cast<double>(display.width) / std::max(display.height, 1);
}

Size ideal_view_size(double aspect, bool allow_widest) {
  const double limit = allow_widest ? kWidestAspect : kWideAspect;
  // An aspect of 16:9 gives 352 / 1.778 = 198 rows; one of 3.0 is cut to 2.5 and gives 141.
  return {kViewWidth, round_int(kViewWidth / std::clamp(aspect, kNarrowestAspect, limit))};
}

bool lay_out_screen(Game& game) {
  Window& window = game.platform().window;
  // The intro's scenes are composed for screens no wider than 16:9: wider ones show them between black bars.
  const bool widest = global(game).scale && game.room().id != rm_intro;
  const Size ideal = ideal_view_size(display_aspect(game), widest);
  const int zoom = global(game).zoom = std::min(Save(game).get(save_key::zoom), max_zoom(game));
  const Size surface{ideal.width * zoom, ideal.height * zoom};

  Screen& screen = game.screen();
  screen.view.width = ideal.width;
  screen.view.height = ideal.height;
  screen.gui = ideal;
  // A window that the player has moved or stretched stays so until a setting changes.
  if (screen.surface == surface) return false;
  screen.surface = surface;
  window.resize(surface);
  return true;
}

void objDisplayManager::alarm(int slot) {
  if (slot == kCentreAlarm) game().platform().window.centre();
  if (slot == kLayoutAlarm) lay_out();
}

void objDisplayManager::step() {
  if (!unbound_key_pressed(game(), kZoomKey)) return;
  // Wraps from the largest zoom to 1: with a maximum of 5, 3 becomes 4 and 5 becomes 1.
  Save(game()).set(save_key::zoom, global(game()).zoom % max_zoom(game()) + 1);
  lay_out();
}

void objDisplayManager::lay_out() {
  if (lay_out_screen(game())) set_alarm(kCentreAlarm, 1);
}

objDisplayManager& display_manager(Game& game) {
  // Hidden managers count too, or a paused room would get a second one.
  const auto managers = game.world().all_even_hidden<objDisplayManager>();
  return managers.empty() ? game.world().spawn<objDisplayManager>(0, 0) : *managers.front();
}

}  // namespace corvaleth
