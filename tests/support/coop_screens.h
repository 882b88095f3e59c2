#pragma once

#include "drive/driver.h"

namespace corvaleth {

class CoopScreen;

// The co-op screen that shows, if one does.
CoopScreen* shown_coop_screen(Driver& game);
// Clicks that button of the screen, as a player would.
void click_button(Driver& game, const CoopScreen& screen, int button);

}  // namespace corvaleth
