/*
 * Finds the co-op screen among the world's instances and clicks its buttons, turning room
 * positions into GUI ones.
 */
#include "support/coop_screens.h"

#include "net/coop/menus/coop_screen.h"

namespace corvaleth {

CoopScreen* shown_coop_screen(Driver& game) {
  for (Instance* instance : game.world().everything()) {
    if (auto* screen = dynamic_cast<CoopScreen*>(instance)) return screen;
  }
  return nullptr;
}

void click_button(Driver& game, const CoopScreen& screen, int button) {
  const Point at = screen.button_centre(button);
  const View& view = game.game().view();
  const Size gui = game.game().screen().gui;
  // With a view 640 wide at x 100 and a GUI 320 wide, x 420 becomes 160.
  game.click({(at.x - view.x) * gui.width / view.width, (at.y - view.y) * gui.height / view.height});
}

}  // namespace corvaleth
