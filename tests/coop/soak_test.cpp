// Four players mash their keys over a bad line.

#include <fmt/format.h>

#include "coop/coop_test.h"
#include "core/globals.h"
#include "core/save/save.h"
#include "net/coop/session.h"

namespace corvaleth {
namespace {

constexpr std::array kRooms{rm_level2, rm_level3, rm_level4};
// Right and Z stand here twice, so they are drawn twice as often as the others.
constexpr std::array kKeys{Key::left,  Key::right, Key::right, Key::up,
                           Key::space, Key{'Z'},   Key{'Z'},   Key{'X'}};

// A hall crowded with things to break, kill, ride and loot.
std::string playground(int variant) {
  std::string things = "put objMovingPlatform 200 150 hsp=1 vsp=0\nput objBigChest_Once 590 183\n";
  // The braces take the place across the hall, the number after them is the height. Fourteen
  // places take the seven kinds in turn, starting at the variant, so each room has every kind
  // twice but in another order.
  const std::array kinds{"objPot {} 185",         "objGoblin {} 189 hp=20", "objBox {} 185",
                         "objChest {} 184",       "objDirtBlock {} 176",    "objPot_Once {} 185",
                         "objFallingBlock {} 130"};
  for (int place = 0; place < 14; ++place) {
    things +=
        "put " + fmt::format(fmt::runtime(kinds[(place + variant) % kinds.size()]), 144 + 32 * place) + "\n";
  }
  return hall(things);
}

// The placed objects by their ids, the dynamic ones by their numbers.
std::set<int> shared_objects(Driver& peer) {
  // A sorted set, as the comparison in disagreement() needs its two ranges in order.
  std::set<int> numbers;
  for (const TypeId family : {type::objObject, type::objBlock}) {
    for (const SharedObject* object : World::cast<SharedObject>(peer.world().all(family))) {
      if (object->is_shared())
        numbers.insert(object->StateDynamic ? object->multiplayer_id : number_of(object->id()));
    }
  }
  return numbers;
}

class Soak : public CoopTest {
 protected:
  Soak() : CoopTest(kSeed) {}

  void fidget(Driver& peer) {
    // True once in so many steps on average: with 40 * kSecond a player pauses about every forty
    // seconds of play.
    const auto one_in = [this](int steps) { return dice.integer(1, steps) == 1; };
    if (global(peer.game()).pause) {
      for (const Key key : kKeys) peer.release(key);
      if (one_in(2 * kSecond)) resume(peer);
      return;
    }
    if (one_in(4)) peer.hold(dice.choose(kKeys));
    if (one_in(3)) peer.release(dice.choose(kKeys));
    if (one_in(40 * kSecond)) peer.tap(Key{'P'});
    // The pause is asked about again because the tap just above may have begun one.
    if (one_in(15 * kSecond) && !global(peer.game()).pause) peer.game().goto_room(dice.choose(kRooms));
  }

  static void resume(Driver& peer) { peer.tap(Key::backspace); }

  // The heroes stand still and take no harm.
  void rest() {
    for (Driver* peer : peers) {
      for (const Key key : kKeys) peer->release(key);
    }
    for (int step = 0; step < 8 * kSecond; ++step) {
      for (Driver* peer : peers) {
        // Once a second is enough: a tap on every step would leave the menu no time to answer the
        // last one.
        if (global(peer->game()).pause && step % kSecond == 0) resume(*peer);
        for (objPlayer* player : peer->world().all<objPlayer>()) player->hp = player->max_hp;
      }
      party.step();
    }
  }

  std::string disagreement() {
    // Names the first thing on which two players differ, or returns an empty string. Players are
    // compared just with those in the same room, themselves included, so that the owner count
    // takes in the player himself and must come to exactly one, while company leaves him out and
    // must match the avatars that he sees.
    for (Driver* peer : peers) {
      int owners = 0;
      std::size_t company = 0;
      for (Driver* other : peers) {
        if (other->room_id() != peer->room_id()) continue;
        owners += owns_room(*other);
        company += other != peer;
        std::vector<int> odd;
        std::ranges::set_symmetric_difference(shared_objects(*peer), shared_objects(*other),
                                              std::back_inserter(odd));
        if (!odd.empty()) return fmt::format("objects {}", fmt::join(odd, " "));
      }
      if (!is_connected(peer->game())) return "a lost connection";
      if (owners != 1) return fmt::format("{} owners", owners);
      if (remote_main_avatars(peer->game()).size() != company) return "who is in the room";
    }
    return "";
  }

  // The same seed goes to the base class and to the dice, so the mashing draws the same numbers in
  // every run.
  static constexpr std::uint64_t kSeed = 1;
  Random dice{kSeed};
  std::vector<Driver*> peers{&host, &guest};
};

TEST_F(Soak, AfterTenMinutesOnABadLineThoseInOneRoomAgreeOnWhatIsInIt) {
  for (const RoomId room : kRooms) define_room(room, playground(number_of(room)));
  start_hosting();
  join(guest);
  while (peers.size() < 4) peers.push_back(&add_guest());
  for (Driver* peer : peers) {
    Save(peer->game()).set(save_key::bow_unlocked, true);
    enter(*peer, kRooms[0]);
  }
  // The line turns bad after all four are in the first room, so joining is not part of what is
  // tried here.
  party.internet.conditions = {.loss = 0.1, .delay_milliseconds = 100, .jitter_milliseconds = 30};

  for (int minute = 1; minute <= 10; ++minute) {
    for (int step = 0; step < 60 * kSecond; ++step) {
      for (Driver* peer : peers) fidget(*peer);
      party.step();
    }
    rest();
    // The mashing may end with requests and answers still on their way, and one in ten is lost.
    // The heroes therefore rest first, and then the players have fifteen seconds to come to agree.
    ASSERT_TRUE(soon([&] { return disagreement().empty(); }, 15))
        << "minute " << minute << ": " << disagreement();
  }
  EXPECT_GT(the<obj_Multiplayer_Enviroment>(host).data().id_giver, 200)
      << "too little happened to prove anything";
}

}  // namespace
}  // namespace corvaleth
