#include "routes/play_rooms.h"
#include "runtime/random.h"
#include "support/flow_test.h"
#include "support/random_hands.h"

namespace corvaleth {
namespace {

// Each screen has runs until they add up to a good while. The first starts from an empty save folder, the
// others on what the one before left. Runs take turns with keys and mouse, a pad besides, or the mouse alone,
// and the systems take turns too, for their screens differ.
constexpr int kScreenMashingBudget = 40000;
constexpr SystemType kSystems[] = {SystemType::gnu_linux, SystemType::android, SystemType::ios};

class RandomInput : public FlowTest, public testing::WithParamInterface<RoomId> {
 protected:
  RandomHands hands{*this};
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
    hands.mash_play(dice);
    EXPECT_TRUE(hands.can_go_on()) << "on difficulty " << difficulty << ", in " << name_of(room_id()) << ":\n"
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
    hands.keys_in_hand = run % 3 != 2;
    hands.pad_in_hand = run % 3 == 1;
    if (hands.pad_in_hand) machine().window.connect_pad(0);
    if (GetParam() != roomStart) enter(GetParam());

    Random dice(static_cast<std::uint64_t>(number_of(GetParam())) << 16 | run);
    steps += hands.mash_screens(dice);
    const std::string left_in = name_of(room_id());
    EXPECT_TRUE(hands.can_go_on())
        << "in run " << run << ", left in " << left_in << ", now in " << name_of(room_id()) << ":\n"
        << run_script("show objPlayer\nshow menu\nshow obj_textbox\nshow objQuestionPanel");
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RandomFrontEnd, testing::ValuesIn(rooms_where([](RoomId room) {
                           return !is_play_room(room) && room != roomEnd;  // which ends the game at once
                         })),
                         name_of_test);

}  // namespace
}  // namespace corvaleth
