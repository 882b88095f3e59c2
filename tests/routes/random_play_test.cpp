#include <array>

#include "core/hero/player.h"
#include "core/settings/key_bindings.h"
#include "net/coop/menus/coop_screen.h"
#include "routes/play_rooms.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

constexpr int kMashingSteps = 1200;
constexpr int kRecoveryRounds = 80;
constexpr int kRoundSteps = 20;

// A key, and the chance in each step that it goes down or comes up.
struct Habit {
  Key key;
  double press;
  double release;
};

constexpr Habit kHabits[] = {{Key::right, 0.08, 0.02},  {Key::left, 0.02, 0.06},      {Key::up, 0.02, 0.1},
                             {Key::down, 0.02, 0.1},    {Key::space, 0.08, 0.07},     {Key{'Z'}, 0.04, 0.06},
                             {Key{'X'}, 0.02, 0.05},    {Key{'C'}, 0.03, 0.04},       {Key{'E'}, 0.2, 0.5},
                             {Key{'P'}, 0.002, 0.5},    {Key::backspace, 0.002, 0.5}, {Key::enter, 0.01, 0.5},
                             {Key::escape, 0.002, 0.5}, {Key{'T'}, 0.002, 0.5},       {Key::del, 0.01, 0.5}};
constexpr double kClickChance = 0.005;

// On the screens: the menus' keys, the title's R and M, the server lists' L and O, the chat's Y and U. Any
// other key leaves the title, so they are pressed more rarely than in play.
constexpr Habit kScreenHabits[] = {
    {Key::left, 0.02, 0.3},  {Key::right, 0.02, 0.3},      {Key::up, 0.02, 0.3},      {Key::down, 0.02, 0.3},
    {Key::enter, 0.01, 0.4}, {Key::space, 0.004, 0.4},     {Key{'Z'}, 0.01, 0.4},     {Key{'X'}, 0.01, 0.4},
    {Key::del, 0.005, 0.4},  {Key::backspace, 0.005, 0.3}, {Key::escape, 0.003, 0.5}, {Key{'R'}, 0.003, 0.5},
    {Key{'M'}, 0.003, 0.5},  {Key{'L'}, 0.003, 0.5},       {Key{'O'}, 0.003, 0.5},    {Key{'Y'}, 0.002, 0.5},
    {Key{'U'}, 0.002, 0.5},  {Key{'P'}, 0.002, 0.5},       {Key{'T'}, 0.002, 0.5}};

struct PadHabit {
  PadButton button;
  double press;
  double release;
};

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

// Each screen has runs until they add up to a good while. The first starts from an empty save folder, the
// others on what the one before left. A run waits a little at first, as the title wants, and ends once the
// game has been in play for a while. Runs take turns with keys and mouse, a pad besides, or the mouse alone,
// and the systems take turns too, for their screens differ.
constexpr int kScreenMashingBudget = 40000;
constexpr int kScreenMashingSteps = 1500;
constexpr int kLongestHesitation = 240;
constexpr int kPlayStepsAfterScreens = 120;
constexpr SystemType kSystems[] = {SystemType::gnu_linux, SystemType::android, SystemType::ios};

// A player leaving the screens acts, then looks.
constexpr int kMostScreenActions = 300;
constexpr int kScreenWait = 10;
constexpr int kSkipRingSteps = 64 + 2;

class RandomInput : public FlowTest, public testing::WithParamInterface<RoomId> {
 protected:
  void mash(Random& dice) {
    for (int steps = 0; steps < kMashingSteps && !game().ended(); ++steps) {
      for (const Habit& habit : kHabits) {
        if (dice.real(0, 1) < habit.release) release(habit.key);
        if (dice.real(0, 1) < habit.press) hold(habit.key);
      }
      const Size gui = game().screen().gui;
      if (dice.real(0, 1) < kClickChance) click({dice.real(0, gui.width), dice.real(0, gui.height)});
      step();
    }
    for (const Habit& habit : kHabits) release(habit.key);
  }

  // Answers how many steps it took.
  int mash_screens(Random& dice) {
    const int hesitation = dice.integer(0, kLongestHesitation);
    for (int steps = 0; steps < hesitation; ++steps) {
      move_mouse(dice);
      step();
    }
    int steps = 0;
    for (int playing = 0; steps < kScreenMashingSteps && playing < kPlayStepsAfterScreens && !game().ended();
         ++steps) {
      if (keys_in_hand) press_keys(dice);
      if (pad_in_hand) press_pad(dice);
      if (keys_in_hand && dice.real(0, 1) < kTypingChance)
        machine().window.type(std::u32string(1, dice.choose(kLetters)));
      move_mouse(dice);
      if (dice.real(0, 1) < (mouse_held ? kLetGoChance : kPressChance)) {
        mouse_held = !mouse_held;
        mouse_held ? pointer_down(mouse_at) : pointer_up(mouse_at);
      }
      step();
      playing = is_play_room(room_id()) ? playing + 1 : 0;
    }
    let_go();
    return hesitation + steps;
  }

  bool walks() {
    const objPlayer* player = world().first<objPlayer>();
    return player && player->move_x != 0 && player->x != player->xprevious;
  }

  // Goes on from a screen, closes what is open, as a player would, and waits out what must pass. Answers
  // whether the hero obeys then.
  bool can_go_on() {
    for (int round = 0; round < kRecoveryRounds && !game().ended(); ++round) {
      if (!is_play_room(room_id()) && !leave_screens()) break;
      // Back, back and Enter: that climbs out of any page, and ends the capture of a key.
      if (count(type::menu) > 0) tap(round % 3 == 2 ? Key::enter : Key::backspace);
      if (count(type::obj_textbox) > 0) tap(count(type::objCancelTextBox) > 0 ? Key::del : Key{'E'});

      // With a pad in hand, he walks by that.
      const bool leftwards = round % 2 == 0;
      const Key way = leftwards ? key_bindings(game()).left : key_bindings(game()).right;
      const PadButton pad_way = leftwards ? PadButton::left : PadButton::right;
      hold(way);
      if (pad_in_hand) machine().window.pad_button(0, pad_way, true);
      const bool walked = step_until([this] { return walks(); }, kRoundSteps);
      release(way);
      if (pad_in_hand) machine().window.pad_button(0, pad_way, false);
      if (walked) return true;
    }
    return game().ended();  // by the menu's exit
  }

  // What the mashing uses besides the mouse.
  bool keys_in_hand = true;
  bool pad_in_hand = false;  // as pad 0

 private:
  void press_keys(Random& dice) {
    for (const Habit& habit : kScreenHabits) {
      if (dice.real(0, 1) < habit.release) release(habit.key);
      if (dice.real(0, 1) < habit.press) hold(habit.key);
    }
  }

  void press_pad(Random& dice) {
    for (std::size_t index = 0; index < std::size(kPadHabits); ++index) {
      const PadHabit& habit = kPadHabits[index];
      if (dice.real(0, 1) < (pad_held[index] ? habit.release : habit.press)) {
        pad_held[index] = !pad_held[index];
        machine().window.pad_button(0, habit.button, pad_held[index]);
      }
    }
  }

  void let_go() {
    for (const Habit& habit : kScreenHabits) release(habit.key);
    for (std::size_t index = 0; index < std::size(kPadHabits); ++index) {
      if (std::exchange(pad_held[index], false))
        machine().window.pad_button(0, kPadHabits[index].button, false);
    }
    if (std::exchange(mouse_held, false)) pointer_up(mouse_at);
  }

  // Anywhere, to anything in the room, or to a button.
  void move_mouse(Random& dice) {
    if (dice.real(0, 1) >= kMoveChance) return;
    std::vector<Instance*> things = world().all(type::objButton);
    std::ranges::copy(world().all(type::objButton1), std::back_inserter(things));
    if (things.empty() || dice.integer(0, 1) == 0) things = world().everything();
    const Size gui = game().screen().gui;
    mouse_at = things.empty() || dice.integer(0, 2) == 0
                   ? Point{dice.real(0, gui.width), dice.real(0, gui.height)}
                   : on_gui(*dice.choose(things));
    pointer_move(mouse_at);
  }

  // From a screen into play, as a player would: answers whether that came about.
  bool leave_screens() {
    for (int action = 0; action < kMostScreenActions && !is_play_room(room_id()); ++action) {
      if (game().ended()) return false;
      if (count(type::objQuestionPanel) > 0) {
        if (count(type::objCancelButton1) > 0)
          click(on_gui(the(type::objCancelButton1)));  // a phone has no keys
      } else if (room_id() == rm_privacy) {
        tap(Key::right);  // an age on the wheel, or the adult's button
        tap(Key::enter);
      } else if (room_id() == rm_language) {
        tap(Key::enter);
      } else if (room_id() == rm_intro && count(type::objSkipIntro) > 0) {
        const Point ring = on_gui(the(type::objSkipIntro));
        pointer_down(ring);
        step(kSkipRingSteps);
        pointer_up(ring);
      } else if (room_id() == rm_menu) {
        tap(Key::space);
      } else if (const CoopScreen* screen = coop_screen()) {
        back_out_of(*screen);
      } else if (count(type::obj_back_to_main) > 0) {
        click(on_gui(the(type::obj_back_to_main)));
      }
      step(kScreenWait);
    }
    return is_play_room(room_id());
  }

  CoopScreen* coop_screen() {
    for (Instance* instance : world().everything()) {
      if (auto* screen = dynamic_cast<CoopScreen*>(instance)) return screen;
    }
    return nullptr;
  }
  // Its last button leads back, or says no.
  void back_out_of(const CoopScreen& screen) {
    const Point at = screen.button_centre(static_cast<int>(screen.labels().size()) - 1);
    const View& view = game().view();
    const Size gui = game().screen().gui;
    click({(at.x - view.x) * gui.width / view.width, (at.y - view.y) * gui.height / view.height});
  }

  std::array<bool, std::size(kPadHabits)> pad_held{};
  bool mouse_held = false;
  Point mouse_at;
};

class RandomPlay : public RandomInput {};

TEST_P(RandomPlay, CrashesNothingAndNeverStrandsThePlayer) {
  for (int difficulty = 0; difficulty <= kHardestDifficulty; ++difficulty) {
    restart();
    for (const auto& ability :
         {save_key::bow_unlocked, save_key::dash_unlocked, save_key::jump_attack_unlocked,
          save_key::triple_arrow_unlocked, save_key::fire_arrow_unlocked, save_key::magnet}) {
      save(ability, true);
    }
    save(save_key::difficulty, difficulty);
    enter(GetParam(), 1 + difficulty % 2);

    Random dice(static_cast<std::uint64_t>(number_of(GetParam())) << 8 | difficulty);
    mash(dice);
    EXPECT_TRUE(can_go_on()) << "on difficulty " << difficulty << ", in " << name_of(room_id()) << ":\n"
                             << run_script("show objPlayer\nshow menu\nshow obj_textbox");
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RandomPlay, testing::ValuesIn(rooms_where(is_play_room)), name_of_test);

// The screens before and beside play. The boot room stands for a run as it comes, from its first step. The
// machine's network is simulated, so hosting and the server lists reach no one outside.
class RandomFrontEnd : public RandomInput {};

TEST_P(RandomFrontEnd, CrashesNothingAndNeverStrandsThePlayer) {
  for (int run = 0, steps = 0; steps < kScreenMashingBudget; ++run) {
    machine().options.system = kSystems[run / 3 % std::size(kSystems)];
    restart();
    keys_in_hand = run % 3 != 2;
    pad_in_hand = run % 3 == 1;
    if (pad_in_hand) machine().window.connect_pad(0);
    if (GetParam() != roomStart) enter(GetParam());

    Random dice(static_cast<std::uint64_t>(number_of(GetParam())) << 16 | run);
    steps += mash_screens(dice);
    const std::string left_in = name_of(room_id());
    EXPECT_TRUE(can_go_on()) << "in run " << run << ", left in " << left_in << ", now in "
                             << name_of(room_id()) << ":\n"
                             << run_script(
                                    "show objPlayer\nshow menu\nshow obj_textbox\nshow objQuestionPanel");
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RandomFrontEnd, testing::ValuesIn(rooms_where([](RoomId room) {
                           return !is_play_room(room) && room != roomEnd;  // which ends the game at once
                         })),
                         name_of_test);

}  // namespace
}  // namespace corvaleth
