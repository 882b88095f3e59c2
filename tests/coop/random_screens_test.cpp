#include "coop/coop_test.h"
#include "net/coop/session.h"
#include "net/matchmaking/friend_code.h"
#include "runtime/random.h"
#include "support/random_hands.h"

namespace corvaleth {
namespace {

constexpr int kMashingSteps = 1500;
constexpr int kRuns = 24;

// Random input on the screens that only a friend brings: the one that tells both that they are connected, and
// the pause menu's question whether to leave the game that they share. Both games are mashed at once, keys
// and mouse, a pad besides, or the mouse alone by turns; then each player must get on into play, or have left
// the game by its menu.
class RandomCoop : public CoopTest, public testing::WithParamInterface<int> {
 protected:
  RandomCoop() {
    host.enter(rm_coop);
    guest.enter(rm_coop);
    for (RandomHands* hands : {&host_hands, &guest_hands}) {
      hands->keys_in_hand = GetParam() % 3 != 2;
      hands->pad_in_hand = GetParam() % 3 == 1;
    }
    if (host_hands.pad_in_hand) {
      host.machine().window.connect_pad(0);
      guest.machine().window.connect_pad(0);
    }
  }

  void connect() {
    click(host, {"HOST", "New", "CREATE", "SELECT", "CREATING HOST#PLEASE WAIT..."});
    click(guest, {"JOIN"});
    for (const char digit : MP_unique_id(host.game())) click(guest, {std::string(1, digit)});
    click(guest, {"JOIN"});
    ASSERT_TRUE(soon([&] { return offers(guest, "OK") && offers(host, "OK"); }, 10));
  }

  void mash(std::initializer_list<RandomHands*> mashing) {
    for (int steps = 0; steps < kMashingSteps; ++steps) {
      for (RandomHands* hands : mashing) hands->act_on_screens(dice);
      party.step();
    }
    for (RandomHands* hands : mashing) hands->let_go();
  }

  void expect_both_go_on(std::string_view after) {
    const auto room = [](Driver& peer) { return peer.game().catalog().rooms.name(peer.room_id()); };
    EXPECT_TRUE(host_hands.can_go_on()) << "the host, after " << after << ", in " << room(host);
    EXPECT_TRUE(guest_hands.can_go_on()) << "the guest, after " << after << ", in " << room(guest);
  }

  Random dice{static_cast<std::uint64_t>(GetParam())};
  RandomHands host_hands{host};
  RandomHands guest_hands{guest};
};

TEST_P(RandomCoop, CrashesNothingAndStrandsNeitherPlayer) {
  connect();
  mash({&host_hands, &guest_hands});
  expect_both_go_on("the screen of the connection");

  if (!is_connected(host.game()) || !is_connected(guest.game())) return;
  Driver& asked = GetParam() % 2 == 0 ? host : guest;
  choose_exit_row(asked);
  mash({&host_hands, &guest_hands});
  expect_both_go_on("the question whether to leave");
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomCoop, testing::Range(0, kRuns));

}  // namespace
}  // namespace corvaleth
