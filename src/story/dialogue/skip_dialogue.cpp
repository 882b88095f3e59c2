/*
 * Keeps a button at a fixed share of the GUI, and destroys the text boxes on each step in which
 * the pad's face4 is held.
 */
#include "story/dialogue/skip_dialogue.h"

#include "core/flow/display_manager.h"
#include "core/pad_scan.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

// Shares of the screen.
constexpr double kAcross = 0.95;
constexpr double kDown = 0.51;
constexpr double kDownOnWideDisplays = 0.48;

}  // namespace

void objSkipDialogue::create() {
  image_speed = 0;
  image_index = 1;
  listen_to_pointer(Space::gui);
  take_place();
}

void objSkipDialogue::step() {
  // Repeated each step, so the button follows a GUI that changes size.
  take_place();
  if (menu_pad(input()).held(PadButton::face4)) skip_line();
}

void objSkipDialogue::take_place() {
  const Size gui = game().screen().gui;
  x = kAcross * gui.width;
  y = (display_aspect(game()) > kWideAspect ? kDownOnWideDisplays : kDown) * gui.height;
}

}  // namespace corvaleth
