/*
 * Sets up what the co-op tests share: a room written as text, helpers that read and steer one
 * peer, and the steps that connect whole games. meet_in_hall runs them in the order they need: the
 * room is defined, the host starts hosting, the guest joins under the host's id, and the host
 * enters before the guest so that it becomes the owner. The connecting steps set a flag and then
 * step the party until the result shows, so that the next one can build on it.
 */
#include "coop/coop_test.h"

#include "core/coop/coop_hooks.h"
#include "core/save/save.h"
#include "net/coop/menus/coop_screen.h"
#include "net/coop/world/saved_worlds.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"
#include "support/coop_screens.h"

namespace corvaleth {

// The grid starts at row 9 with five rows of 16-pixel cells: two of walls, one with the markers,
// two of floor. So the floor's top is 12 * 16 = 192, and marker 2 in column 6 lies at 6 * 16 + 8 =
// 104.
std::string hall(const std::string& things) {
  const std::string floor = "\n" + std::string(40, '#');
  const std::string walls = "\n#" + std::string(38, '.') + "#";
  return "include legend.inc\nsize 640 224\nlayer Text depth=-100\nput objLevel 40 160\n" + things +
         "\ngrid 0 9" + walls + walls + "\n#.1...2" + std::string(32, '.') + "#" + floor + floor + "\nend\n";
}

bool owns_room(Driver& peer) {
  const obj_MultiplayerPlayer* avatar = local_main_avatar(peer.game());
  return avatar && avatar->Enviroment;
}

obj_MultiplayerPlayer& friend_of(Driver& peer) { return *remote_main_avatars(peer.game()).at(0); }

void put_hero(Driver& peer, Point at) {
  hero(peer).x = at.x;
  hero(peer).y = at.y;
}

CoopScreen& coop_screen(Driver& peer) {
  CoopScreen* shown = shown_coop_screen(peer);
  if (!shown) throw std::runtime_error("no co-op screen shows");
  return *shown;
}

bool offers(Driver& peer, std::string_view label) {
  return std::ranges::count(coop_screen(peer).labels(), label) > 0;
}

// The screen and its labels are read anew for each button, since a click may bring up another
// screen. A failed ASSERT_TRUE leaves only this helper, not the test that called it.
void click(Driver& peer, std::initializer_list<std::string_view> buttons) {
  for (const std::string_view label : buttons) {
    ASSERT_TRUE(offers(peer, label)) << label;
    const std::vector<std::string_view> labels = coop_screen(peer).labels();
    click_button(peer, coop_screen(peer),
                 static_cast<int>(std::ranges::find(labels, label) - labels.begin()));
  }
}

void make_veteran(Driver& peer) {
  constexpr int kStoryTold = 1000;
  Save save(peer.game());
  save.set(save_key::dialogue, kStoryTold);
  save.set(save_key::first_game, false);
}

CoopTest::CoopTest(std::uint64_t seed) : party(seed) {
  party.internet.conditions.delay_milliseconds = 30;
  make_veteran(host);
  make_veteran(guest);
}

// The text is also kept, so that prepare can give it to a peer that is added later.
void CoopTest::define_room(RoomId room, const std::string& text) {
  rooms[room] = text;
  host.game().replace_room(room, text);
  guest.game().replace_room(room, text);
}

void CoopTest::prepare(Driver& peer) {
  for (const auto& [room, text] : rooms) peer.game().replace_room(room, text);
  peer.boot();
}

void CoopTest::start_hosting() {
  prepare(host);
  auto& worlds = the<obj_Multiplayer_Enviroment_Saver>(host);
  if (!worlds.selected()) worlds.scr_Multiplayer_Create_World("HOME");
  connection_handler(host.game()).ConnectHost = true;
  ASSERT_TRUE(soon([&] { return count(host, type::obj_Multiplayer_Enviroment) == 1; }));
}

// Needs a host that is already up: the guest borrows its id, and the wait fails after 15 seconds
// if no connection comes about.
void CoopTest::join(Driver& peer) {
  prepare(peer);
  MP_unique_id(peer.game()) = MP_unique_id(host.game());
  connection_handler(peer.game()).ConnectJoin = true;
  ASSERT_TRUE(soon([&] { return count(peer, type::obj_server_handler) == 1; }, 15));
  party.step(kSecond / 4);
}

Driver& CoopTest::add_guest() {
  Driver& peer = party.add();
  make_veteran(peer);
  join(peer);
  return peer;
}

void CoopTest::enter(Driver& peer, RoomId room, int marker) {
  peer.enter(room, marker);
  ASSERT_TRUE(soon([&] { return count(peer, type::obj_mp_request_enviroment) == 0; }));
  party.step(kSecond / 3);
}

void CoopTest::choose_exit_row(Driver& peer) {
  party.step(2 * kSecond);
  peer.tap(Key{'P'});
  party.step(kSecond / 2);
  peer.tap(Key::up);
  peer.tap(Key::enter);
  ASSERT_TRUE(soon([&] { return count(peer, type::obj_Multiplayer_Disconnect) == 1; }, 3));
}

void CoopTest::meet_in_hall(const std::string& things) {
  define_room(rm_level2, hall(things));
  start_hosting();
  join(guest);
  enter(host, rm_level2, 1);
  enter(guest, rm_level2, 2);
  ASSERT_TRUE(owns_room(host));
  ASSERT_FALSE(owns_room(guest));
}

// Looks in the host's table, whichever peer is in the room.
const RoomRow& CoopTest::row_of(RoomId room) {
  for (const RoomRow& row : the<obj_Multiplayer_Enviroment>(host).data().rows) {
    if (row.room == room) return row;
  }
  throw std::runtime_error("the room has no row");
}

}  // namespace corvaleth
