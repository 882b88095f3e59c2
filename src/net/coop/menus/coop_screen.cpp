/*
 * Runs a menu screen whose heading, entry and buttons come from the subclass's virtual methods.
 * layout() works out positions afresh from them, so drawing and click tests agree. draw() notices
 * a click, selects that button and raises mouseButtonPressed; the next step() takes this like a
 * confirming key and calls press(). A screen chosen with go_to() replaces this one only in
 * end_step(), while links and go_to_town() leave the room.
 */
#include "net/coop/menus/coop_screen.h"

#include <algorithm>
#include <array>

#include "catalog/fonts.h"
#include "catalog/rooms.h"
#include "catalog/sprites/net.h"
#include "core/flow/spawn_point.h"
#include "core/flow/transitions.h"
#include "core/globals.h"
#include "net/coop/world/saved_worlds.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/menu_text.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr int kColumnPitch = 86;
constexpr int kRowPitch = 32, kTightRowPitch = 26;
constexpr int kEntryHeight = 20;
constexpr int kPadding = 4;
constexpr std::size_t kLongestEntry = 30;  // letters that fit the plate
constexpr Paint kBand{{21, 15, 34}, 0.7};

enum ButtonLook { kIdle, kSelected };

}  // namespace

// Heading, entry and buttons stand one below the other in the middle of the view.
struct CoopScreen::Layout {
  double middle_x;
  double top;
  double heading_height;
  double buttons_top;
  double row_pitch;

  double entry_y() const { return top + heading_height + kEntryHeight / 2.0 + 1; }
};

CoopScreen::Layout CoopScreen::layout() const {
  const View& view = game().view();
  const std::string text = heading();
  const int lines = 1 + static_cast<int>(std::ranges::count(text, '#'));
  const int heading_height = text.empty() ? 0 : lines * font0.line_height + kPadding;
  const int above = heading_height + (entry() ? kEntryHeight : 0);
  // Labels must fill whole rows, since the division drops a remainder. Rows stand 32 apart below a
  // gap of 4 if everything fits the view, else 26 apart without a gap. Three labels in one column,
  // with no heading or entry in a view 240 high, need 4 + 96, so top is 70 and the buttons begin
  // at 74.
  const int rows = static_cast<int>(labels().size()) / columns;
  const int pitch = above + kPadding + rows * kRowPitch <= view.height ? kRowPitch : kTightRowPitch;
  const int gap = pitch == kRowPitch ? kPadding : 0;
  const double top = view.y + floor_int((view.height - above - gap - rows * pitch) / 2.0);
  return {view.x + view.width / 2.0, top, static_cast<double>(heading_height), top + above + gap,
          static_cast<double>(pitch)};
}

Point CoopScreen::button_centre(int index) const {
  const Layout place = layout();
  const int row = index / columns;
  // Columns spread evenly about the middle: with four, the centres lie at -129, -43, 43 and 129
  // from it.
  return {place.middle_x + (index % columns - (columns - 1) / 2.0) * kColumnPitch,
          place.buttons_top + (row + 0.5) * place.row_pitch};
}

void CoopScreen::step() {
  // Input is ignored once a successor is chosen or a transition runs, so one screen is not left
  // twice.
  if (next_screen != TypeId::none || exists(type::objTransitionOut)) return;
  move_selection();
  if (is_confirmed()) press(buttonSelected);
  follow_links();
}

Point CoopScreen::link_centre(const Link& link) const {
  const Layout place = layout();
  return {place.middle_x + link.side * (columns - 1) / 2.0 * kColumnPitch, place.entry_y()};
}

void CoopScreen::follow_links() {
  for (const Link& link : links()) {
    if (input().keyboard().pressed(link.key) || is_clicked(sprCoopLink, link_centre(link)))
      leave_screen_for(game(), link.room);
  }
}

bool CoopScreen::is_clicked(SpriteId button, Point centre) const {
  const Sprite& picture = game().sprites()[button];
  const Pointer& pointer = input().pointer();
  // Twice the distance is held against the full size: a picture 80 wide takes clicks less than 40
  // from its centre.
  return pointer.pressed && 2 * std::abs(pointer.room.x - centre.x) < picture.width &&
         2 * std::abs(pointer.room.y - centre.y) < picture.height;
}

void CoopScreen::end_step() {
  if (next_screen == TypeId::none) return;
  spawn(next_screen, x, y);
  destroy();
}

void CoopScreen::move_selection() {
  // In a single column, left and right move nothing but still reach on_arrow_key().
  const int sideways = columns > 1 ? 1 : 0;
  const std::array<std::pair<Key, int>, 4> arrows{
      {{Key::down, columns}, {Key::up, -columns}, {Key::left, -sideways}, {Key::right, sideways}}};
  for (const auto& [key, change] : arrows) {
    if (!input().keyboard().pressed(key)) continue;
    buttonSelected += change;
    on_arrow_key();
  }
  // Wrapping goes to the first or last button, not round the same column: with twelve in rows of
  // four, down from 9 gives 13 and lands on 0, and up from 2 gives -2 and lands on 11.
  const int last = static_cast<int>(labels().size()) - 1;
  if (buttonSelected > last) buttonSelected = 0;
  if (buttonSelected < 0) buttonSelected = last;
}

bool CoopScreen::is_confirmed() const {
  const Keyboard& keys = input().keyboard();
  return mouseButtonPressed || keys.pressed(Key{'Z'}) || keys.pressed(Key{'X'}) || keys.pressed(Key::enter);
}

void CoopScreen::draw(Canvas& canvas) {
  const Layout place = layout();
  if (const std::string text = heading(); !text.empty()) {
    const View& view = game().view();
    canvas.rectangle({view.x, place.top - 1, view.x + view.width, place.top + place.heading_height - 1},
                     kBand);
    DrawText(canvas, text, place.middle_x, place.top + place.heading_height / 2);
  }
  if (const std::optional<std::string> text = entry()) {
    canvas.sprite(sprCoopEntry, 0, place.middle_x, place.entry_y());
    // Keeps the end of a long text in sight: of 34 letters the first 4 are hidden. Without min()
    // the unsigned subtraction would wrap for a short text.
    const std::size_t hidden = text->size() - std::min(text->size(), kLongestEntry);
    DrawText(canvas, text->substr(hidden), place.middle_x, place.entry_y());
  }
  for (const Link& link : links()) {
    const Point centre = link_centre(link);
    canvas.sprite(sprCoopLink, 0, centre.x, centre.y);
    DrawText(canvas, link.label, centre.x, centre.y);
  }

  mouseButtonPressed = false;
  int index = 0;
  for (const std::string_view label : labels()) {
    // The |= does not short-circuit, so buttons after a clicked one are still drawn.
    mouseButtonPressed |= DrawButton(canvas, label, index, button_centre(index));
    ++index;
  }
}

// True if it has just been clicked, which also selects it.
bool CoopScreen::DrawButton(Canvas& canvas, std::string_view label, int index, Point centre) {
  const bool clicked = is_clicked(sprCoopButton, centre);
  if (clicked) buttonSelected = index;
  canvas.sprite(sprCoopButton, index == buttonSelected ? kSelected : kIdle, centre.x, centre.y);
  DrawText(canvas, label, centre.x, centre.y);
  return clicked;
}

void CoopScreen::go_to_town() const {
  global(game()).level_spawn = kEntranceMarker;
  leave_screen_for(game(), rm_town);
}

obj_connection_handler& CoopScreen::handler() const { return connection_handler(game()); }

obj_Multiplayer_Enviroment_Saver& CoopScreen::worlds() const {
  // The pointer is used unchecked, so a saver must exist before a screen asks for it.
  return *first<obj_Multiplayer_Enviroment_Saver>();
}

}  // namespace corvaleth
