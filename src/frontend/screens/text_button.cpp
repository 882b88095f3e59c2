/*
 * Draws text buttons and runs on_click() when a click on one completes. objMultiButton adds a key
 * and a pad button that end in the same on_click(). While a question panel is up, covered() holds
 * back both ways in.
 */
#include "frontend/screens/text_button.h"

#include "catalog/fonts.h"
#include "catalog/rooms.h"
#include "core/flow/transitions.h"
#include "core/globals.h"
#include "core/pad_scan.h"
#include "core/sound.h"
#include "frontend/coop_session.h"
#include "frontend/look.h"

namespace corvaleth {

void objButton::end_step() {
  if (!covered() && click.follow(*this) == Click::Event::completed) on_click();
}

void objButton::draw(Canvas& canvas) {
  image_index = click.frame();
  draw_self(canvas);
  canvas.text(x, click.press ? y + 1 : y, replace_all(text, "#", "\n"), centred(font0));
}

// In a low view the logo's wing reaches the corner where the room puts it, so it takes the opposite one.
void objMultiButton::create() {
  constexpr int kLeastHeightAboveLogo = 186;
  const View& view = game().view();
  if (view.height >= kLeastHeightAboveLogo) return;
  // Mirrors the place through the view's centre: in a view of 320 x 180, a button at (40, 20)
  // moves to (280, 160).
  x = view.width - x;
  y = view.height - y;
}

void objMultiButton::step() {
  if (!covered() && (input().keyboard().pressed(kKey) || menu_pad(input()).pressed(kPadButton))) on_click();
}

void objMultiButton::on_click() {
  // A click and the key can both arrive here, so a transition already under way ends the matter.
  if (exists(type::objTransitionOut)) return;
  scr_play_sfx(*this, sndSelect);
  leave_screen_for(game(), rm_coop);
}

void PlayerCountButton::on_click() { global(game()).players = players; }

void objNetworkButton::create() {
  // The role is read once, at creation; the '#' becomes a line break when objButton draws the
  // text.
  const CoopSession& session = game().service<CoopSession>();
  switch (session.role()) {
    case CoopSession::Role::alone: text = "Network"; break;
    case CoopSession::Role::host: text = "HOSTING#" + session.friend_code(); break;
    case CoopSession::Role::guest: text = "CONNECTED#" + session.friend_code(); break;
  }
}

void objControls::draw(Canvas& canvas) {
  draw_self(canvas);
  canvas.text(x, y, "Movement - W,A,S,D\nJump - SPACE\nShoot - ARROW KEYS\nMelee - Ctrl\nTest Mode - T",
              centred(font0));
}

}  // namespace corvaleth
