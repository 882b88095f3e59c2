#include "core/hero/player.h"
#include "core/settings/key_bindings.h"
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

class RandomPlay : public FlowTest, public testing::WithParamInterface<RoomId> {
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

  bool walks() {
    const objPlayer* player = world().first<objPlayer>();
    return player && player->move_x != 0 && player->x != player->xprevious;
  }

  // Closes what is open, as a player would, and waits out what must pass. Answers whether the hero obeys
  // then.
  bool can_go_on() {
    for (int round = 0; round < kRecoveryRounds && !game().ended(); ++round) {
      if (count(type::menu) > 0) tap(round % 2 == 0 ? Key::backspace : Key::enter);
      if (count(type::obj_textbox) > 0) tap(count(type::objCancelTextBox) > 0 ? Key::del : Key{'E'});

      const Key way = round % 2 == 0 ? key_bindings(game()).left : key_bindings(game()).right;
      hold(way);
      const bool walked = step_until([this] { return walks(); }, kRoundSteps);
      release(way);
      if (walked) return true;
    }
    return game().ended();  // by the menu's exit
  }
};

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

}  // namespace
}  // namespace corvaleth
