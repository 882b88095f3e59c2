#include "support/random_hands.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "catalog/objects.h"
#include "core/hero/player.h"
#include "core/settings/key_bindings.h"
#include "core/worlds.h"
#include "net/coop/menus/coop_screen.h"
#include "net/matchmaking/chat/chat_handler.h"
#include "runtime/random.h"
#include "support/coop_screens.h"

namespace corvaleth {
namespace {

constexpr int kMashingSteps = 1200;
constexpr int kRecoveryRounds = 80;
constexpr int kRoundSteps = 20;

// A key or a button, and the chance in each step that it goes down or comes up.
template <class Control>
struct Habit {
  Control control;
  double press;
  double release;
};
using KeyHabit = Habit<Key>;
using PadHabit = Habit<PadButton>;

constexpr KeyHabit kHabits[] = {
    {Key::right, 0.08, 0.02},  {Key::left, 0.02, 0.06}, {Key::up, 0.02, 0.1},         {Key::down, 0.02, 0.1},
    {Key::space, 0.08, 0.07},  {Key{'Z'}, 0.04, 0.06},  {Key{'X'}, 0.02, 0.05},       {Key{'C'}, 0.03, 0.04},
    {Key{'E'}, 0.2, 0.5},      {Key{'P'}, 0.002, 0.5},  {Key::backspace, 0.002, 0.5}, {Key::enter, 0.01, 0.5},
    {Key::escape, 0.002, 0.5}, {Key{'T'}, 0.002, 0.5},  {Key::del, 0.01, 0.5}};
constexpr double kClickChance = 0.005;

// On the screens: the menus' keys, the title's R and M, the server lists' L and O, the chat's Y and U. Any
// other key leaves the title, so they are pressed more rarely than in play.
constexpr KeyHabit kScreenHabits[] = {
    {Key::left, 0.02, 0.3},  {Key::right, 0.02, 0.3},      {Key::up, 0.02, 0.3},      {Key::down, 0.02, 0.3},
    {Key::enter, 0.01, 0.4}, {Key::space, 0.004, 0.4},     {Key{'Z'}, 0.01, 0.4},     {Key{'X'}, 0.01, 0.4},
    {Key::del, 0.005, 0.4},  {Key::backspace, 0.005, 0.3}, {Key::escape, 0.003, 0.5}, {Key{'R'}, 0.003, 0.5},
    {Key{'M'}, 0.003, 0.5},  {Key{'L'}, 0.003, 0.5},       {Key{'O'}, 0.003, 0.5},    {Key{'Y'}, 0.002, 0.5},
    {Key{'U'}, 0.002, 0.5},  {Key{'P'}, 0.002, 0.5},       {Key{'T'}, 0.002, 0.5}};

constexpr PadHabit kPadHabits[] = {{PadButton::face1, 0.01, 0.2},  {PadButton::face2, 0.01, 0.3},
                                   {PadButton::start, 0.003, 0.5}, {PadButton::select, 0.003, 0.5},
                                   {PadButton::up, 0.01, 0.3},     {PadButton::down, 0.01, 0.3},
                                   {PadButton::left, 0.01, 0.3},   {PadButton::right, 0.01, 0.3}};

// Letters of every script that the game speaks, and some that it does not.
constexpr std::u32string_view kLetters = U"aZ09 .#éßЖяあ한中😀\t\n";
constexpr double kTypingChance = 0.01;

// The mouse moves, anywhere or to something in the room, and goes down and up.
constexpr double kMoveChance = 0.1;
constexpr double kPressChance = 0.03;
constexpr double kLetGoChance = 0.2;

constexpr int kScreenMashingSteps = 1500;
constexpr int kLongestHesitation = 240;
constexpr int kPlayStepsAfterScreens = 120;

// A player leaving the screens acts, then looks.
constexpr int kMostScreenActions = 300;
constexpr int kScreenWait = 10;
constexpr int kSkipRingSteps = 64 + 2;
constexpr int kLongestChatLine = 1000;

}  // namespace

static_assert(std::size(kPadHabits) == RandomHands::kPadButtons);

void RandomHands::mash_play(Random& dice) {
  for (int steps = 0; steps < kMashingSteps && !game.game().ended(); ++steps) {
    for (const KeyHabit& habit : kHabits) {
      if (dice.real(0, 1) < habit.release) game.release(habit.control);
      if (dice.real(0, 1) < habit.press) game.hold(habit.control);
    }
    const Size gui = game.game().screen().gui;
    if (dice.real(0, 1) < kClickChance) game.click({dice.real(0, gui.width), dice.real(0, gui.height)});
    game.step();
  }
  for (const KeyHabit& habit : kHabits) game.release(habit.control);
}

int RandomHands::mash_screens(Random& dice) {
  const int hesitation = dice.integer(0, kLongestHesitation);
  for (int steps = 0; steps < hesitation; ++steps) {
    move_mouse(dice);
    game.step();
  }
  int steps = 0;
  for (int playing = 0;
       steps < kScreenMashingSteps && playing < kPlayStepsAfterScreens && !game.game().ended(); ++steps) {
    act_on_screens(dice);
    game.step();
    playing = is_play_room(game.room_id()) ? playing + 1 : 0;
  }
  let_go();
  return hesitation + steps;
}

void RandomHands::act_on_screens(Random& dice) {
  if (keys_in_hand) press_keys(dice);
  if (pad_in_hand) press_pad(dice);
  if (keys_in_hand && dice.real(0, 1) < kTypingChance)
    game.machine().window.type(std::u32string(1, dice.choose(kLetters)));
  move_mouse(dice);
  if (dice.real(0, 1) < (mouse_held ? kLetGoChance : kPressChance)) {
    mouse_held = !mouse_held;
    mouse_held ? game.pointer_down(mouse_at) : game.pointer_up(mouse_at);
  }
}

void RandomHands::let_go() {
  for (const KeyHabit& habit : kScreenHabits) game.release(habit.control);
  for (std::size_t index = 0; index < std::size(kPadHabits); ++index) {
    if (std::exchange(pad_held[index], false))
      game.machine().window.pad_button(0, kPadHabits[index].control, false);
  }
  if (std::exchange(mouse_held, false)) game.pointer_up(mouse_at);
}

bool RandomHands::can_go_on() {
  for (int round = 0; round < kRecoveryRounds; ++round) {
    if (game.game().ended()) game.restart();  // by the menu's exit: he starts it again on the same saves
    if (!is_play_room(game.room_id()) && !leave_screens()) {
      if (game.game().ended()) continue;
      return false;
    }
    close_chat_line();
    // Back, back and Enter: that climbs out of any page, and ends the capture of a key.
    if (count(type::menu) > 0) game.tap(round % 3 == 2 ? Key::enter : Key::backspace);
    if (count(type::obj_textbox) > 0) game.tap(count(type::objCancelTextBox) > 0 ? Key::del : Key{'E'});

    // With a pad in hand, he walks by that.
    const bool leftwards = round % 2 == 0;
    const Key way = leftwards ? key_bindings(game.game()).left : key_bindings(game.game()).right;
    const PadButton pad_way = leftwards ? PadButton::left : PadButton::right;
    game.hold(way);
    if (pad_in_hand) game.machine().window.pad_button(0, pad_way, true);
    const bool walked = game.step_until([this] { return walks(); }, kRoundSteps);
    game.release(way);
    if (pad_in_hand) game.machine().window.pad_button(0, pad_way, false);
    if (walked) return true;
  }
  return false;
}

// Backspace takes back a letter of the line, and closes it once it is empty.
void RandomHands::close_chat_line() {
  for (int letter = 0; letter < kLongestChatLine && scr_Connection_Handler_Chat_PAUSE(game.game());
       ++letter) {
    game.tap(Key::backspace);
  }
}

Point RandomHands::on_gui(const Instance& instance) {
  const View& view = game.game().view();
  return {instance.x - view.x, instance.y - view.y};
}

bool RandomHands::walks() {
  const objPlayer* player = game.world().first<objPlayer>();
  return player && player->move_x != 0 && player->x != player->xprevious;
}

void RandomHands::press_keys(Random& dice) {
  for (const KeyHabit& habit : kScreenHabits) {
    if (dice.real(0, 1) < habit.release) game.release(habit.control);
    if (dice.real(0, 1) < habit.press) game.hold(habit.control);
  }
}

void RandomHands::press_pad(Random& dice) {
  for (std::size_t index = 0; index < std::size(kPadHabits); ++index) {
    const PadHabit& habit = kPadHabits[index];
    if (dice.real(0, 1) < (pad_held[index] ? habit.release : habit.press)) {
      pad_held[index] = !pad_held[index];
      game.machine().window.pad_button(0, habit.control, pad_held[index]);
    }
  }
}

// Anywhere, to anything in the room, or to a button.
void RandomHands::move_mouse(Random& dice) {
  if (dice.real(0, 1) >= kMoveChance) return;
  std::vector<Instance*> things = game.world().all(type::objButton);
  std::ranges::copy(game.world().all(type::objButton1), std::back_inserter(things));
  if (things.empty() || dice.integer(0, 1) == 0) things = game.world().everything();
  const Size gui = game.game().screen().gui;
  mouse_at = things.empty() || dice.integer(0, 2) == 0
                 ? Point{dice.real(0, gui.width), dice.real(0, gui.height)}
                 : on_gui(*dice.choose(things));
  game.pointer_move(mouse_at);
}

// From a screen into play, as a player would: answers whether that came about.
bool RandomHands::leave_screens() {
  for (int action = 0; action < kMostScreenActions && !is_play_room(game.room_id()); ++action) {
    if (game.game().ended()) return false;
    const RoomId room = game.room_id();
    if (count(type::objQuestionPanel) > 0) {
      if (count(type::objCancelButton1) > 0)
        game.click(on_gui(*game.world().first(type::objCancelButton1)));  // a phone has no keys
    } else if (room == rm_privacy) {
      game.tap(Key::right);  // an age on the wheel, or the adult's button
      game.tap(Key::enter);
    } else if (room == rm_language) {
      game.tap(Key::enter);
    } else if (room == rm_intro && count(type::objSkipIntro) > 0) {
      const Point ring = on_gui(*game.world().first(type::objSkipIntro));
      game.pointer_down(ring);
      game.step(kSkipRingSteps);
      game.pointer_up(ring);
    } else if (room == rm_menu) {
      game.tap(Key::space);
    } else if (const CoopScreen* screen = shown_coop_screen(game)) {
      // Its last button leads back, or says no.
      click_button(game, *screen, static_cast<int>(screen->labels().size()) - 1);
    } else if (count(type::obj_back_to_main) > 0) {
      game.click(on_gui(*game.world().first(type::obj_back_to_main)));
    }
    game.step(kScreenWait);
  }
  return is_play_room(game.room_id());
}

}  // namespace corvaleth
