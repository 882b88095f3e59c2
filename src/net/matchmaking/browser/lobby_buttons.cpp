/*
 * Draws the lobby's buttons and turns clicks into calls on the server browser or a change of room.
 * The browser is looked up at each click, and without one the click does nothing.
 */
#include "net/matchmaking/browser/lobby_buttons.h"

#include "catalog/rooms.h"
#include "frontend/click.h"
#include "net/matchmaking/browser/server_browser.h"
#include "net/matchmaking/fit_box.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr Colour kLightGrey{192, 192, 192};
constexpr int kRim = 4;  // pixels of the plate that the text keeps clear of
constexpr int kEmptyRowFrame = 3;

}  // namespace

void LobbyButton::create() { listen_to_pointer(); }

int LobbyButton::frame() const {
  if (!mouse_over(*this)) return idle_index;
  return input().pointer().held ? press_index : hover_index;
}

void LobbyButton::draw(Canvas& canvas) {
  canvas.sprite(sprite_index, frame(), x, y);
  // The box is centred on x and y. A plate 100 pixels wide gives a reach of 50 - 4 = 46 to either
  // side.
  const double reach_x = sprite_width() / 2 - kRim;
  const double reach_y = sprite_height() / 2 - kRim;
  scr_Connection_Handler_TextFitBox(canvas, {x - reach_x, y - reach_y, x + reach_x, y + reach_y}, MyText,
                                    {.font = font4, .colour = kLightGrey});
}

// A row without a server keeps one fixed frame, whatever the pointer does.
int obj_Lobby_button_parent::frame() const {
  return MyServerNumber == kNoServer ? kEmptyRowFrame : LobbyButton::frame();
}

void obj_Lobby_button_parent::pointer_pressed() {
  if (const ServerBrowser* browser = server_browser(world())) browser->join(MyServerNumber);
}

void PageButton::pointer_pressed() {
  if (ServerBrowser* browser = server_browser(world())) browser->turn_page(pages);
}

void obj_refresh::pointer_pressed() {
  if (ServerBrowser* browser = server_browser(world())) browser->refresh();
}

void obj_back_to_main::pointer_released() {
  // Acts on release, and only if pressed_here is set as well.
  if (pressed_here) game().goto_room(rm_menu);
}

}  // namespace corvaleth
