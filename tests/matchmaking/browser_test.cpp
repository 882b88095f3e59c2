/*
 * Opens worlds on several hosts and has a guest find and join one, first through the LAN lobby and
 * then through the online one, by pressing the buttons on screen. The tests tell which host was
 * reached by its index in `party`, which follows the order of the add_player calls, so adding a
 * player earlier shifts those indices.
 */
#include "matchmaking/internet_test.h"
#include "net/matchmaking/browser/lobby_buttons.h"

namespace corvaleth {
namespace {

class Browsers : public InternetTest {
 protected:
  // Names and codes count from 0 on each call, so a second call opens another "World 0".
  void open_worlds(int count, const std::string& settings) {
    for (int world = 0; world < count; ++world) {
      Driver& player = add_player(settings);
      handler(player).inputs.server_info = fmt::format("World {}", world);
      host(player, fmt::format("00000{}", world));
    }
  }

  static void press(Driver& player, TypeId button) {
    const Instance& pressed = *player.world().first(button);
    // The button's position is in the room and the click's on the screen, hence the view's corner
    // is taken off.
    player.click({pressed.x - player.game().view().x, pressed.y - player.game().view().y});
  }

  static std::string row(Driver& player, int index) {
    return player.world().all<obj_Lobby_button_parent>().at(index)->MyText;
  }
};

TEST_F(Browsers, TheLanBrowserPagesThroughTheHostsAndJoinsTheOnePressed) {
  party.internet.drop = nullptr;
  Driver& guest = add_player("GamePort=7000");
  guest.enter(rm_lan_lobby);
  open_worlds(5, "GamePort=7000");
  party.step(10);
  press(guest, type::obj_prev_servers);
  EXPECT_EQ(row(guest, 3), "World 3");

  press(guest, type::obj_next_servers);
  EXPECT_EQ(row(guest, 0), "World 4");
  EXPECT_EQ(row(guest, 1), "... Searching for server 6 ...");
  // Row 1 is still searching and has no host behind it, so pressing it must leave the guest in the
  // lobby.
  press(guest, type::obj_Lobby_button_2);
  EXPECT_EQ(guest.room_id(), rm_lan_lobby);
  press(guest, type::obj_Lobby_button_1);
  EXPECT_EQ(guest.room_id(), rm_coop);
  ASSERT_TRUE(gets_in(guest));
  EXPECT_TRUE(handler(party[5]).Connected);
}

TEST_F(Browsers, TheOnlineBrowserShowsTheNewestFirstAtEachRefreshAndJoins) {
  open_worlds(1, kWithPunch);
  Driver& guest = add_player(kWithPunch);
  guest.enter(rm_online_lobby);
  open_worlds(2, kWithPunch);
  party.step(10);
  EXPECT_EQ(row(guest, 0), "World 0");
  guest.tap(Key{'R'});
  party.step(10);
  EXPECT_EQ(row(guest, 0), "World 1");
  press(guest, type::obj_back_to_main);
  EXPECT_EQ(guest.room_id(), rm_menu);
  EXPECT_EQ(guest.machine().network.open_sockets(), 0);

  guest.enter(rm_online_lobby);
  party.step(10);
  press(guest, type::obj_Lobby_button_1);
  ASSERT_TRUE(gets_in(guest, 14));
  // Index 0 is the first host, 1 the guest, 2 and 3 the worlds opened after it, so 3 is the
  // newest.
  EXPECT_TRUE(handler(party[3]).Connected);
}

}  // namespace
}  // namespace corvaleth
