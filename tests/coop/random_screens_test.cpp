#include "coop/coop_test.h"
#include "core/settings/key_bindings.h"
#include "core/worlds.h"
#include "net/coop/session.h"
#include "net/matchmaking/friend_code.h"
#include "runtime/random.h"
#include "support/coop_screens.h"
#include "support/random_hands.h"

namespace corvaleth {
namespace {

constexpr int kMashingSteps = 1500;
constexpr int kRuns = 24;

// Random input on the screens that only a friend brings: the one that tells both that they are connected, and
// the pause menu's question whether to leave the game that they share. Both games are mashed at once, keys
// and mouse, a pad besides, or the mouse alone by turns; then each player must get on into play, and start
// the game again if he left it by its menu. If the mashing has parted them, they connect again by the menus,
// so that every run comes to the question.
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

  // As players who lost each other would: back to the co-op select screen, the host hosts again and the guest
  // joins again, and both go on into the game.
  void reconnect() {
    for (Driver* peer : {&host, &guest}) ASSERT_NO_FATAL_FAILURE(back_to_coop_select(*peer));
    ASSERT_NO_FATAL_FAILURE(connect());
    click(host, {"OK"});
    click(guest, {"OK"});
    ASSERT_TRUE(soon([&] { return is_play_room(host.room_id()) && is_play_room(guest.room_id()); }, 5));
    ASSERT_TRUE(is_connected(host.game()) && is_connected(guest.game()));
  }

  // The pause menu's exit row leaves the co-op game that he is in, if he thinks he is in one, and then the
  // title shows; alone, it ends the game, which he starts again. From the title, Multiplayer.
  void back_to_coop_select(Driver& peer) {
    party.step(2 * kSecond);
    peer.tap(Key{'P'});
    party.step(kSecond / 2);
    peer.tap(key_bindings(peer.game()).up);
    peer.tap(Key::enter);
    ASSERT_TRUE(soon(
        [&] { return peer.game().ended() || (shown_coop_screen(peer) && offers(peer, "DISCONNECT")); }, 3))
        << "the exit row, in " << peer.game().catalog().rooms.name(peer.room_id());
    if (peer.game().ended()) {
      peer.restart();
    } else {
      click(peer, {"DISCONNECT"});
    }
    ASSERT_TRUE(soon([&] { return peer.room_id() == rm_menu; }, 10));
    peer.tap(Key{'M'});
    ASSERT_TRUE(soon([&] { return shown_coop_screen(peer) && offers(peer, "HOST"); }));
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

  if (!is_connected(host.game()) || !is_connected(guest.game())) {
    ASSERT_NO_FATAL_FAILURE(reconnect());
  }
  Driver& asked = GetParam() % 2 == 0 ? host : guest;
  choose_exit_row(asked);
  mash({&host_hands, &guest_hands});
  expect_both_go_on("the question whether to leave");
}

INSTANTIATE_TEST_SUITE_P(Runs, RandomCoop, testing::Range(0, kRuns));

}  // namespace
}  // namespace corvaleth
