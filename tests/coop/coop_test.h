#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "catalog/rooms.h"
#include "core/hero/player.h"
#include "net/coop/room/avatar.h"
#include "net/coop/world/world_record.h"
#include "support/party.h"

namespace corvaleth {

inline constexpr int kSecond = 60;

// A room of 640 x 224 with its floor's top at y 192; marker 1 is at x 40 and marker 2 at x 104. `things` are
// further lines of the room.
std::string hall(const std::string& things = "");

// The first of that family in a game. Throws, and so fails the test, if there is none.
template <class T>
T& the(Driver& peer, TypeId family = type_of<T>) {
  Instance* found = peer.world().first(family);
  if (!found) throw std::runtime_error("no " + std::string(peer.game().catalog().types.name(family)));
  return static_cast<T&>(*found);
}

inline objPlayer& hero(Driver& peer) { return the<objPlayer>(peer); }
inline int count(Driver& peer, TypeId family) { return peer.world().count(family); }
bool owns_room(Driver& peer);
// The other player, as this peer sees him.
obj_MultiplayerPlayer& friend_of(Driver& peer);
void put_hero(Driver& peer, Point at);
// Has it skip the first run's screens and the story.
void make_veteran(Driver& peer);

class CoopScreen;
// The co-op screen that shows. Throws, and so fails the test, if none does.
CoopScreen& coop_screen(Driver& peer);
bool offers(Driver& peer, std::string_view label);
// Clicks those buttons of the co-op screen, one after the other.
void click(Driver& peer, std::initializer_list<std::string_view> buttons);

// Whole games on a simulated network with some delay, connected as the menus would connect them.
class CoopTest : public testing::Test {
 protected:
  explicit CoopTest(std::uint64_t seed = 1);

  // Builds that room from the text, in every game there is or will be.
  void define_room(RoomId room, const std::string& text);
  // Hosts the selected world, or a new one if there is none.
  void start_hosting();
  void join(Driver& peer);
  Driver& add_guest();
  // Enters the room, and waits for the host's answer.
  void enter(Driver& peer, RoomId room, int marker = 1);
  // Connects the two and brings them into a hall, which the host owns.
  void meet_in_hall(const std::string& things = "");
  // Opens the pause menu's exit row, which asks whether to leave the co-op game.
  void choose_exit_row(Driver& peer);

  // Whether it comes to hold within that many seconds.
  bool soon(const std::function<bool()>& condition, int seconds = 2) {
    return party.step_until(condition, seconds * kSecond);
  }
  const RoomRow& row_of(RoomId room);

  Party party;
  Driver& host = party.add();
  Driver& guest = party.add();

 private:
  void prepare(Driver& peer);

  std::map<RoomId, std::string> rooms;
};

}  // namespace corvaleth
