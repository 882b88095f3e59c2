/*
 * Checks how instances are copied between games, from the whole path down to single datagrams. An
 * owner's changes go to the host, who keeps a backup, makes a copy of his own where the room calls
 * for one, and passes the update on. Driver games show the resulting copies, while a RawPeer sends
 * hand-made bytes and sees exactly what the host sends. Updates need steps to travel, and take
 * empties what a peer has heard, so the order of steps and takes decides what each check sees.
 */
#include <algorithm>
#include <cmath>

#include "net/engine/engine_test.h"

namespace corvaleth::engine_test {
namespace {

using Replicating = EngineTest;
using Lines = std::vector<std::string>;

TEST_F(Replicating, CopiesExistOnlyInTheOwnersRoomAndFollowEveryMove) {
  Driver& owner = add_client();
  Driver& watcher = add_client();
  Walker& original = add_walker(owner, 12.5);
  original.hat = 3;
  party.step(5);
  const auto seen_by = [&](Driver& peer) {
    return count(peer, kWalker) == 1 && walker(peer).x == original.x && walker(peer).hat == original.hat &&
           walker(peer).nexo_mp_id == original.nexo_mp_id;
  };
  EXPECT_TRUE(seen_by(host) && seen_by(watcher));

  move(owner, kAway);
  // Changed only after the owner has left, so whoever shows 4 later must have it from an update
  // sent in the other room.
  original.hat = 4;
  party.step(5);
  EXPECT_EQ(count(host, kWalker) + count(watcher, kWalker), 0);
  move(watcher, kAway);
  EXPECT_TRUE(seen_by(watcher));

  // The host makes its copy from the backup, without hearing from the owner.
  party.freeze(owner);
  // With the owner frozen, the hat of 4 can come only from the backup, which was kept up to date
  // while the host had no copy in his room.
  host.game().goto_room(kAway);
  party.step();
  EXPECT_TRUE(seen_by(host));
}

// The host's own walker leaves the sight of a player whom it leaves behind, and comes into the sight of one
// in the room that it enters.
TEST_F(Replicating, TheHostsOwnCopiesFollowItsMoves) {
  Driver& stayer = add_client();
  Driver& ahead = add_client();
  move(ahead, kAway);
  add_walker(host, 2);
  party.step(5);
  ASSERT_EQ(std::pair(count(stayer, kWalker), count(ahead, kWalker)), std::pair(1, 0));
  move(host, kAway);
  EXPECT_EQ(std::pair(count(stayer, kWalker), count(ahead, kWalker)), std::pair(0, 1));
}

TEST_F(Replicating, TheHostLearnsOfAnotherRoomsInstanceThroughOneTemporaryCopy) {
  Driver& owner = add_client();
  move(owner, kAway);
  add_walker(owner, 7).persistent = false;
  party.step(20);
  // The owner goes on for twenty steps, yet only one temporary copy is made and ended; its record
  // stays behind in replicas.
  EXPECT_EQ(diary(host), (Lines{"temporary copy", "temporary end"}));
  EXPECT_EQ(nexo(host).replication.replicas().size(), 1);
  // The walker is not persistent, so it ends with the room that its owner leaves, and the host
  // must drop the backup too.
  move(owner, kHome);
  EXPECT_TRUE(nexo(host).replication.replicas().empty());
}

TEST_F(Replicating, AStayAliveInstanceReachesEveryRoomEvenIfMadeBeforeTheGreeting) {
  Driver& owner = add_idle();
  move(owner, kAway);
  nexo(owner).nexo_clientStart("10.0.0.1", kPort);
  add_walker(owner, 0).discard();  // its groups must not hold up those behind them
  auto& record = static_cast<Record&>(owner.world().spawn(kRecord, 0, 0));
  record.image_alpha = 0.2;
  record.image_blend = kPurple;
  record.image_xscale = -2;
  record.set_velocity(3, -4);
  record.image_index = 3;
  record.image_speed = 0.5;
  record.image_yscale = 1.5;
  record.image_angle = 90;
  record.visible = false;
  record.gravity_direction = 180;

  Driver& late = add_client();
  auto& copy = static_cast<Record&>(*late.world().all(kRecord).at(0));
  EXPECT_EQ(copy.nexo_mp_player, nexo(owner).playerhash);
  EXPECT_EQ(std::tuple(copy.image_alpha, copy.image_blend, copy.image_xscale, copy.speed()),
            std::tuple(0.2, kPurple, -2, 5));
  EXPECT_EQ(std::tuple(copy.image_index, copy.image_speed, copy.image_yscale, copy.image_angle, copy.visible,
                       copy.gravity_direction, copy.hspeed(), copy.vspeed()),
            std::tuple(3, 0.5, 1.5, 90, false, 180, 3, -4));
  // No "text" has reached this copy yet, so the call gives back the fallback passed to it.
  EXPECT_EQ(copy.mp_map_syncOut("text", -1), -1);

  record.mp_map_syncIn("text", "second");
  // On the owner's side syncIn sets what is sent and syncOut does not read it back, so the
  // fallback "own" returns even though "second" has just been put in.
  EXPECT_EQ(record.mp_map_syncOut("text", "own"), "own");
  move(late, kAway);
  EXPECT_EQ(copy.mp_map_syncOut("text", ""), "second");
  record.mp_map_syncIn("text", "third");
  party.step(5);
  EXPECT_EQ(copy.mp_map_syncOut("text", ""), "second");
  // Five steps did not carry "third" across. Naming the group sends it without waiting for its own
  // time.
  nexo_syncGroupNow(owner.game(), {"Text"});
  party.step(3);
  EXPECT_EQ(copy.mp_map_syncOut("text", ""), "third");
}

// A room start brings back, from the backup, the copies that the host lost: a stay-alive one whatever room
// its owner is in, any other only in its owner's room.
TEST_F(Replicating, TheHostBringsBackALostStayAliveCopyWhereverItsOwnerIs) {
  Driver& owner = add_client();
  owner.world().spawn(kRecord, 0, 0);
  add_walker(owner, 8);
  party.step(5);
  ASSERT_EQ(count(host, kRecord), 1);
  // Only the host's copy goes; the owner's original and the backup remain, and the room start
  // below rebuilds the copy from the backup, its map text included.
  host.world().destroy_all(kRecord);
  party.step();
  move(host, kAway);
  ASSERT_EQ(count(host, kRecord), 1);
  EXPECT_EQ(static_cast<Record&>(*host.world().all(kRecord).at(0)).mp_map_syncOut("text", ""), "first");
  EXPECT_EQ(count(host, kWalker), 0);
}

TEST_F(Replicating, ASmartGroupSendsItsCountAndOnlyWhatChanged) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  Walker& original = add_walker(host, 1);
  party.step(2);
  guest.take();
  original.cloak = -2;
  party.step(10);

  const auto head = [&](const char* group, int datatype) {
    ByteWriter start =
        message(105).text(original.nexo_mp_id).text(nexo(host).playerhash).u16(number_of(kHome));
    return start.text(group).u16(number_of(kWalker)).u8(0).f32(0).u16(datatype);
  };
  std::vector<Bytes> sent = guest.take();
  // The position group repeats although nothing moved, at least three times in ten steps. Taking
  // those out leaves only what the change of cloak caused.
  EXPECT_GE(std::erase(sent, head("Pos", 102).u8(1).f32(1).u8(1).f32(0).bytes()), 3);
  // The 2 is the group's count and not the number of values that follow, as only cloak changed and
  // only cloak is sent. Unlike the position, it goes in a numbered message.
  EXPECT_EQ(sent, std::vector<Bytes>{numbered(3, head("Looks", 4).u8(2).text("cloak").s16(-2)).bytes()});
}

// A group's three seconds have run out 180 steps after a send, and it goes out on the next.
TEST_F(Replicating, AGroupGoesOutAtOnceAndThenEveryIntervalAndAStep) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  add_walker(host, 1).mp_add("Beat", "hat", ValueType::s16, 3);
  const std::string name = "Beat";
  std::vector<int> heard;
  for (int step = 0; step < 7 * kSecond; ++step) {
    party.step();
    for (const Bytes& datagram : guest.take()) {
      if (!std::ranges::search(datagram, name).empty()) heard.push_back(step);
    }
  }
  ASSERT_FALSE(heard.empty());
  // This is 181 steps, so the third send comes 362 steps after the first. The loop's 420 steps
  // have room for it, but not for a fourth at 543.
  constexpr int kGap = 3 * kSecond + 1;
  EXPECT_EQ(heard, (std::vector{heard[0], heard[0] + kGap, heard[0] + 2 * kGap}));
}

TEST_F(Replicating, ToleranceHoldsSmallMovesAndNamesMayStandForNumbers) {
  Driver& owner = add_client();
  nexo(host).settings.use_string_as_id = nexo(owner).settings.use_string_as_id = true;
  Walker& original = add_walker(owner, 10);
  original.mp_tolerance("Pos", 2);
  // The difference is taken from the value that the host holds, not from the last step. 12 is 2
  // away from 10 and is held back; 13 is 3 away and goes through, although it is only 1 away from
  // 12.
  for (const auto& [at, seen] : {std::pair{10, 10}, {12, 10}, {13, 13}}) {
    original.x = at;
    party.step(5);
    EXPECT_EQ(walker(host).x, seen);
  }
}

// The host passes on what it hears from its own room; a room without it must be asked to send it all again.
TEST_F(Replicating, AMoveIntoARoomWithoutTheHostAsksThatRoomToResend) {
  RawPeer first(party, "10.0.9.1");
  RawPeer second(party, "10.0.9.2");
  first.join();
  second.join();
  const auto asked = [](RawPeer& peer) {
    return std::ranges::count_if(peer.take(), [](const Bytes& datagram) {
      // A numbered message without content: 125, four bytes of number, then the code 117 that asks
      // for everything again.
      return datagram.size() == 6 && datagram[0] == 125 && datagram[5] == 117;
    });
  };
  const struct {
    RawPeer& mover;
    RoomId room;
    int first_asked, second_asked;
  } moves[] = {{second, kAway, 0, 0}, {first, kAway, 0, 1}, {first, kHome, 0, 0}, {second, kHome, 0, 0}};
  // Each row starts from the rooms that the rows before it left. Second enters an empty room, so
  // nobody is asked. First then joins him where the host is absent, so second is asked once. Both
  // returns lead to the host's room, and nobody is asked.
  for (const auto& [mover, room, first_asked, second_asked] : moves) {
    mover.send(message(108).u16(number_of(room)));
    EXPECT_EQ(asked(first), first_asked) << (&mover == &first) << number_of(room);
    EXPECT_EQ(asked(second), second_asked) << (&mover == &first) << number_of(room);
  }
}

// A player who has not named its room yet has its groups sent in room 65535, which only stay-alive copies
// pass.
TEST_F(Replicating, APlayerWithoutARoomHasItsGroupsSentInNoRoom) {
  RawPeer roomless(party, "10.0.9.1");
  roomless.send(message(116).u16(1301).text(kGameName));
  // Skips the five bytes of the numbered header and the code byte behind them, to reach the hash
  // that the host has given this player.
  roomless.hash = ByteReader(ByteView(roomless.take().at(0)).subspan(6)).text();
  const auto record_update = [&](int room) {
    return message(105)
        .text("recordAB")
        .text(roomless.hash)
        .u16(room)
        .text("Text")
        .u16(number_of(kRecord))
        .u8(1);
  };
  roomless.send(record_update(number_of(kHome)).f32(0).u16(11).u8(1).text("text").text("hi"));
  ASSERT_EQ(count(host, kRecord), 1);

  RawPeer newcomer(party, "10.0.9.2");
  newcomer.send(message(116).u16(1301).text(kGameName));
  newcomer.take();
  newcomer.send(message(108).u16(number_of(kHome)));
  // Equal to the update sent above except for the room, which was kHome there. The header is left
  // out of the comparison, so the message's number does not matter.
  const ByteWriter resent = record_update(65535).f32(0).u16(11).u8(1).text("text").text("hi");
  const auto carries_it = [&](const Bytes& datagram) {
    return datagram.size() > kSignedHeaderSize && datagram[0] == 125 &&
           std::ranges::equal(ByteView(datagram).subspan(kSignedHeaderSize), resent.bytes());
  };
  EXPECT_EQ(std::ranges::count_if(newcomer.take(), carries_it), 1);
}

// The host passes a plain update on plainly and as it came, also where its tolerance keeps the value it
// holds.
TEST_F(Replicating, APlainUpdateIsPassedOnAsItCameWhateverTheHostKeeps) {
  RawPeer owner(party, "10.0.9.1");
  RawPeer watcher(party, "10.0.9.2");
  owner.join();
  watcher.join();
  watcher.take();
  const auto position = [&](double x) {
    return message(105)
        .text("walkerAB")
        .text(owner.hash)
        .u16(number_of(kHome))
        .text("Pos")
        .u16(number_of(kWalker))
        .u8(0)
        .f32(5)
        .u16(102)
        .u8(1)
        .f32(x)
        .u8(1)
        .f32(0);
  };
  // 3 is 2 away from the held 1, so the host keeps 1, while -5 is 6 away and replaces it. The
  // watcher must get the same bytes in all three rows, so the relay may not be built from the
  // host's copy.
  for (const auto& [x, kept] : {std::pair{1, 1}, {3, 1}, {-5, -5}}) {
    owner.send(position(x));
    EXPECT_EQ(walker(host).x, kept) << x;
    EXPECT_EQ(watcher.take(), std::vector<Bytes>{position(x).bytes()}) << x;
  }
}

// A client's own instances exist already, so a server that sends it one of them is not believed.
TEST_F(Replicating, AClientMakesNoCopyOfWhatClaimsToBeItsOwn) {
  Driver& client = add_idle();
  RawPeer server(party, "10.0.9.1");
  nexo(client).nexo_clientStart("10.0.9.1", 7000);
  server.target = {"10.0.0.2", client.machine().network.local_port(nexo(client).socketOrServer)};
  server.send(message(102));
  server.send(numbered(0, message(103).text("mineMINE-2")));
  // The rows below depend on this hash: the first update names it as owner and makes no copy, the
  // second names another and makes one.
  ASSERT_EQ(nexo(client).playerhash, "mineMINE-2");

  for (const auto& [owner, copies] : {std::pair{"mineMINE-2", 0}, {"theirsXY-3", 1}}) {
    server.hash = owner;
    server.send(server.update(owner, kWalker, 102).u8(1).f32(5).u8(0));
    EXPECT_EQ(count(client, kWalker), copies) << owner;
  }
}

TEST_F(Replicating, TheHostNeitherAppliesNorRelaysAnUnsoundUpdate) {
  RawPeer cheat(party, "10.0.9.1");
  RawPeer witness(party, "10.0.9.2");
  cheat.join();
  witness.join();
  witness.send(witness.update("theirs", kWalker, 102).u8(1).f32(5).u8(0));
  RawPeer impostor(party, "10.0.9.3");
  // The impostor never joins and sends nothing himself. He only builds a datagram under the
  // witness's hash, which the cheat then sends from his own address.
  impostor.hash = witness.hash;

  // The first three name kinds of object that a client may not hold here. Then come a coordinate
  // that is not a number, an update cut off before its last flag, an unknown data type and a value
  // one byte short. The last three reach for the witness: his instance, his hash, and a message
  // 106 about his instance.
  for (const ByteWriter& unsound : {
           cheat.update("a", type::objControl, 102).u8(0).u8(0),
           cheat.update("a", type::obj_server_handler, 102).u8(0).u8(0),
           cheat.update("a", type::obj_homehost_handler, 102).u8(0).u8(0),
           cheat.update("a", kWalker, 102).u8(1).f32(std::nan("")).u8(0),
           cheat.update("a", kWalker, 102).u8(1).f32(1),
           cheat.update("a", kWalker, 13).u8(0),
           cheat.update("a", kWalker, 4).u8(1).text("hat").u8(1),
           cheat.update("theirs", kWalker, 102).u8(1).f32(9).u8(0),
           impostor.update("a", kWalker, 102).u8(0).u8(0),
           message(106).text("theirs"),
       }) {
    cheat.send(unsound);
  }
  EXPECT_TRUE(witness.take().empty());
  // One replica is the witness's own, so none of the updates for "a" left anything behind.
  EXPECT_EQ(nexo(host).replication.replicas().size(), 1);
  EXPECT_EQ(walker(host).x, 5);

  // A home host lets a client hold the server record. An update that waited is still relayed reliably.
  host.world().spawn(type::obj_homehost_handler, 0, 0);
  const ByteWriter sound = cheat.update("a", type::obj_server_handler, 4).u8(3).text("hat").u16(1);
  // Number 1 arrives before number 0 and has to wait for it.
  cheat.send(numbered(1, sound));
  cheat.send(numbered(0, message(0)));
  witness.take();
  cheat.send(numbered(0, message(0)));
  // Only what comes after the second 0 is compared, as the take before it drops the rest. The
  // relay carries 3, the host's own count towards the witness, and not the 1 that the cheat gave
  // it.
  EXPECT_EQ(witness.take(), std::vector<Bytes>{numbered(3, sound).bytes()});
}

}  // namespace
}  // namespace corvaleth::engine_test
