// The host's record of the shared world, and the file that keeps it.

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "coop/coop_test.h"
#include "core/coop/coop_hooks.h"
#include "foes/enemy.h"
#include "net/coop/session.h"
#include "net/coop/world/requests.h"
#include "net/coop/world/room_contents.h"
#include "net/coop/world/saved_worlds.h"
#include "net/matchmaking/byte_string.h"
#include "net/matchmaking/connection_handler.h"
#include "platform/memory_folder.h"
#include "runtime/text.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

// Fixture for tests that run a host and guests in one process. The saved file is a flat JSON list
// of names and data in turn, so the helpers that read the save see only what was written, while
// row_of() and data() see the record in play.
class SharedWorld : public CoopTest {
 protected:
  // A missing file reads as empty text here, which saved_world() then fails to parse.
  std::string file() { return host.machine().saves().read("Worlds.txt").value_or(""); }
  // Index 1 is the data of the first world in the list, the name being at index 0. value() throws
  // if the import refuses the data, so a broken save fails the test at once.
  WorldData saved_world() {
    return scr_Multiplayer_Import_World_Data(Json::parse(file()).at(1).get<std::string>(),
                                             host.game().catalog())
        .value();
  }
  // Counts in the file and not in the host's record, which shows whether a save has been made
  // since a take.
  std::size_t saved_takes() {
    std::size_t takes = 0;
    for (const RoomRow& row : saved_world().rows) takes += row.taken.size();
    return takes;
  }
  // Where several of a kind are placed, each call destroys one of them. The half second gives the
  // removal time to reach the other players before a test looks at their rooms.
  void smash(Driver& peer, TypeId kind) {
    the<Instance>(peer, kind).destroy();
    party.step(kSecond / 2);
  }
};

// Three fates in one room: a plain box comes back because restocking clears the removals, a
// once-only box stays away because takes are kept, and a gem that merely expired was never a take.
TEST_F(SharedWorld, AnEmptyRoomIsRestockedButForWhatIsOnceOnlyAndKeepsItsDrops) {
  meet_in_hall("put objBox 300 185\nput objBox_Once 340 185\nput objGem_Once 500 186");
  smash(guest, type::objBox);
  smash(guest, type::objBox_Once);
  EXPECT_EQ(count(host, type::objBox), 0);
  ASSERT_TRUE(soon([&] { return count(host, type::objGem_Once) == 0; }, 11));

  // While somebody is in it, it is not restocked, even if he holds it no longer.
  enter(guest, rm_town);
  host.tap(Key{'P'});
  // Longer than the ten seconds after which an empty room is restocked, so the box would be back
  // if the host did not count as being in the room.
  party.step(12 * kSecond);
  enter(guest, rm_level2);
  EXPECT_EQ(count(guest, type::objBox), 0);
  coop_hooks(guest.game()).scr_Multiplayer_INSTANCE_CREATE(400, 150, type::objGoldLarge);
  enter(guest, rm_town);
  host.tap(Key::enter);
  party.step(kSecond);
  enter(host, rm_town);

  // Now the room is really empty, and eleven seconds take it past its ten-second countdown.
  party.step(11 * kSecond);
  enter(guest, rm_level2);
  EXPECT_EQ(count(guest, type::objBox), 1);
  EXPECT_EQ(count(guest, type::objBox_Once), 0);
  EXPECT_EQ(count(guest, type::objGem_Once), 1) << "it expired, and nobody took it";
  EXPECT_EQ(the<Instance>(guest, type::objGoldLarge).x, 400) << "a stored drop is not thrown again";
}

// Foes that the rooms place and whose loot waits on the room's owner alone: when the one who comes back
// before the room is restocked is given it, their deaths are replayed for him, and must leave no second
// handful.
class ReplayedDeath : public SharedWorld, public testing::WithParamInterface<const char*> {};

TEST_P(ReplayedDeath, LeavesNoLootAgainForWhoComesBackBeforeTheRoomIsRestocked) {
  meet_in_hall(fmt::format("put {} 500 150", GetParam()));
  // The foe is killed by damage and not by destroy(), so that it dies as it does in play and
  // leaves its loot.
  the<objEnemy>(host).take_damage = 1e7;
  ASSERT_TRUE(soon([&] { return count(host, type::objEnemy) == 0; }));
  party.step(kSecond / 2);
  // Counted once the drops have had half a second to reach the host's record. This is the number
  // that must stay the same after the replay.
  const std::size_t drops = row_of(rm_level2).dynamic.size();
  ASSERT_GT(drops, 0) << "its first death leaves loot";

  // Both leave and the guest returns at once, well inside the ten seconds, so the removals are
  // still recorded when he asks for the room.
  enter(guest, rm_town);
  enter(host, rm_town);
  enter(guest, rm_level2);
  // Without this the test could pass for nothing: the loot waits on the owner alone, so only an
  // owner's replay could throw it twice.
  ASSERT_TRUE(owns_room(guest));
  party.step(kSecond);
  EXPECT_EQ(count(guest, type::objEnemy), 0);
  EXPECT_EQ(row_of(rm_level2).dynamic.size(), drops) << "the host records no new drop";
  EXPECT_EQ(count(guest, type::objItem), drops) << "he finds the first loot, and no more";
}

INSTANTIATE_TEST_SUITE_P(Coop, ReplayedDeath,
                         testing::Values("objFireWisp", "objEarthWisp", "objFireWispUpDown",
                                         "objIceWispUpDown", "objPathfindingEnemy"),
                         [](const testing::TestParamInfo<const char*>& foe) {
                           // The foe's name becomes the end of the test's name. GoogleTest accepts
                           // only letters, digits and underscores there, and each name must be
                           // unique.
                           return std::string(foe.param);
                         });

// Players "a" and "b" ask for rooms that nobody in the game enters.
TEST_F(SharedWorld, ARoomGoesToItsFirstAskerAndEachRemovalAndTakeIsRecordedOnce) {
  meet_in_hall();
  auto& record = the<obj_Multiplayer_Enviroment>(host);
  // The answer starts with 1 if the asker now holds the room and 0 if not. A room asked for the
  // first time gives the bare digit; later answers add the recorded ids, the separator and the
  // drops.
  const auto ask = [&](const std::string& asker, RoomId room) {
    return record.scr_Multiplayer_Request_Enviroment(asker, room);
  };
  // Records for player "a". The last argument chooses between the takes (true) and the removals
  // (false), and the result tells whether the id was new in that list.
  const auto note = [&](InstanceId id, RoomId room, bool once) {
    return record.scr_Multiplayer_Save_In_DB_Enviroment("a", id, room, once);
  };
  const InstanceId box{5001}, pot{5002};

  EXPECT_EQ(ask("a", rm_level5), "1") << "a room asked for the first time";
  EXPECT_EQ(ask("b", rm_level5), "0-=D=-");
  EXPECT_EQ(ask("a", rm_level5), "1-=D=-") << "who asks again for his room keeps it";
  EXPECT_FALSE(note(box, rm_level7, false)) << "a room without a row records nothing";
  EXPECT_TRUE(note(box, rm_level5, false));
  EXPECT_FALSE(note(box, rm_level5, false));
  EXPECT_TRUE(note(pot, rm_level5, false));
  EXPECT_TRUE(note(box, rm_level5, true)) << "a take is apart from a removal";
  EXPECT_FALSE(note(box, rm_level5, true));
  // The box was already taken, so it is refused. The pot was only removed, which does not count as
  // a take, so it is granted.
  EXPECT_FALSE(record.scr_Multiplayer_Request_Once_Item("b", box));
  EXPECT_TRUE(record.scr_Multiplayer_Request_Once_Item("b", pot));

  const std::string held = ask("b", rm_level5);
  // One digit, three ids of four bytes and the five characters of the separator make 18. The text
  // must be decoded before counting, since a byte above 127, such as the low byte 0x89 of 5001
  // (0x1389), takes two bytes in UTF-8. The pot granted above adds nothing: asking does not
  // record.
  EXPECT_EQ(decode_utf8(held).size(), 1 + 3 * 4 + 5) << "two removals, one take";
  EXPECT_TRUE(held.starts_with("0") && held.ends_with("-=D=-"));

  // A player holds one room at a time. Level 5 loses its holder and starts its ten-second
  // countdown, but keeps its contents, so "b" can be given it next.
  EXPECT_EQ(ask("a", rm_level6), "1");
  EXPECT_EQ(row_of(rm_level5).holder, "") << "asking for another room lets go of the last";
  EXPECT_EQ(row_of(rm_level5).reset_counter, 10);
  EXPECT_TRUE(ask("b", rm_level5).starts_with("1"));
}

// The guest is away while the block falls, so he can learn of it only from the host's record when
// he comes back.
TEST_F(SharedWorld, ABlockThatFellIsGoneForWhoComesInAfter) {
  meet_in_hall("put objFallingBlock 300 100");
  enter(guest, rm_town);
  // Just above the block's top at 100, so that the hero's weight sets it off.
  put_hero(host, {308, 99});
  ASSERT_TRUE(soon([&] { return count(host, type::objFallingBlock) == 0; }, 4));
  party.step(kSecond / 2);
  enter(guest, rm_level2);
  EXPECT_EQ(count(guest, type::objFallingBlock), 0);
}

// Ten seconds have run out only after the 601st step without anybody in the room.
TEST_F(SharedWorld, AnEmptyRoomIsRestockedTenSecondsAndAStepAfterItWasLeft) {
  meet_in_hall("put objBox 300 185");
  smash(guest, type::objBox);
  enter(host, rm_town);
  enter(guest, rm_town);
  // The removal has to be on record first, or the wait below would end at once and measure
  // nothing.
  ASSERT_FALSE(row_of(rm_level2).removed.empty());
  ASSERT_TRUE(soon([&] { return row_of(rm_level2).removed.empty(); }, 12));
  // The counter runs down from 10 and is read on the step that restocked the room. It stands one
  // step below zero by then, about -1/60, so 10 + 1/60 seconds were counted, which is 601 steps.
  // Rounding absorbs the error of adding up fractions.
  const double counted = 10 - row_of(rm_level2).reset_counter;
  EXPECT_EQ(std::lround(counted * kSecond), 10 * kSecond + 1);
}

// An answer that never comes is waited for until thirty seconds are past: the request is there for the step
// that sends it and for the 1800 counts that leave some time, and the 1801st count ends it.
TEST_F(SharedWorld, ARequestThatIsNeverAnsweredIsGivenUpThirtySecondsAndAStepLater) {
  start_hosting();
  join(guest);
  const std::string rpc = "RPC";
  const std::string guest_ip = guest.machine().network.address();
  // Loses only what goes to the guest and carries the text RPC. His request still gets out and
  // other traffic still flows, so he waits for an answer instead of losing the link.
  party.internet.drop = [&](const Endpoint& /*from*/, const Endpoint& to,
                            std::span<const std::uint8_t> data) {
    return to.ip == guest_ip && !std::ranges::search(data, rpc).empty();
  };
  guest.game().goto_room(rm_level2);
  int waited = 0;
  bool seen = false;
  // Counts the steps on which the request exists, from its first appearance until it is gone. The
  // limit of 32 seconds ends the loop if it never goes, and the count then comes out too high; if
  // it never appears, the count stays 0.
  for (int step = 0; step < 32 * kSecond; ++step) {
    party.step();
    const bool waits = count(guest, type::obj_mp_request_enviroment) > 0;
    if (seen && !waits) break;
    seen = seen || waits;
    waited += waits;
  }
  // The filter refers to local variables of this test, so it must be taken off before they end.
  party.internet.drop = nullptr;
  EXPECT_EQ(waited, 30 * kSecond + 1);
}

// The box is smashed while the newcomer is already entering but the guest does not know it yet, so
// the removal cannot depend on the guest seeing him.
TEST_F(SharedWorld, ARemovalReachesAPlayerWhoIsJustComingIn) {
  define_room(rm_level2, hall("put objBox 300 185"));
  start_hosting();
  join(guest);
  Driver& newcomer = add_guest();
  // Three steps are 50 milliseconds, half of this delay, so word of the newcomer cannot have
  // reached the guest when he smashes the box. The assertion on avatars confirms it.
  party.internet.conditions.delay_milliseconds = 100;
  enter(guest, rm_level2);
  newcomer.enter(rm_level2);
  party.step(3);
  ASSERT_TRUE(remote_main_avatars(guest.game()).empty());
  smash(guest, type::objBox);
  EXPECT_EQ(count(newcomer, type::objBox), 0);
}

// The guest takes a gem and the host breaks a chest, then the world goes through the file. Both
// the takes and the loot still lying about must come back from it.
TEST_F(SharedWorld, TheHostQuitsAndReloadsAndWhatWasTakenOnceIsStillGone) {
  meet_in_hall("put objGem 300 186\nput objChest_Once 500 184");
  put_hero(guest, {300, 191});
  ASSERT_TRUE(soon([&] { return hero(guest).gold > 0; }));
  smash(host, type::objChest_Once);
  // The chest's loot must be on record before the restart, or it would be missing from the save
  // and from the count.
  ASSERT_TRUE(soon([&] { return !row_of(rm_level2).dynamic.empty(); }));
  const std::size_t drops = row_of(rm_level2).dynamic.size();

  host.restart();
  // The guest has to notice that the old link is gone before he can join the new game.
  ASSERT_TRUE(soon([&] { return !is_connected(guest.game()); }));
  start_hosting();
  enter(host, rm_level2);
  EXPECT_EQ(count(host, type::objChest_Once), 0);
  // A gem placed again or loot thrown again would raise the number of items above the recorded
  // drops.
  EXPECT_EQ(count(host, type::objItem), drops)
      << "alone, he must get neither the gem nor the chest's loot again";

  join(guest);
  enter(guest, rm_level2);
  EXPECT_EQ(count(guest, type::objChest_Once), 0);
  EXPECT_EQ(count(guest, type::objItem), row_of(rm_level2).dynamic.size());
}

// Three once-only boxes serve as markers: one is smashed before each kind of save, and the number
// of takes in the file tells which saves have happened.
TEST_F(SharedWorld, ItIsSavedEachMinuteWhenTheLastGuestLeavesAndWhenHostingEnds) {
  meet_in_hall("put objBox_Once 300 185\nput objBox_Once 340 185\nput objBox_Once 380 185");
  const WorldTime began = the<obj_Multiplayer_Enviroment>(host).data().server_time;
  smash(host, type::objBox_Once);
  // One second past the minute, so both the save and the clock's step have happened and the guest
  // has been sent the new time.
  party.step(61 * kSecond);
  EXPECT_EQ(saved_takes(), 1);
  EXPECT_EQ(the<obj_server_handler>(guest).ServerTime,
            scr_Multiplayer_DateTime_To_String(began + std::chrono::minutes(1)));

  smash(host, type::objBox_Once);
  party.step(kSecond / 2);
  EXPECT_EQ(saved_takes(), 1) << "nothing is saved between the minutes";
  // The only guest leaves. The next save by the minute is still far off, so the second take can
  // have reached the file only because of his leaving.
  connection_handler(guest.game()).Disconnect = true;
  party.step(kSecond);
  EXPECT_EQ(saved_takes(), 2);

  join(guest);
  smash(host, type::objBox_Once);
  // Hosting ends, and two steps are enough for the save, so the minute cannot account for it
  // either.
  connection_handler(host.game()).Disconnect = true;
  party.step(2);
  EXPECT_EQ(saved_takes(), 3);
}

// The clock goes on by a minute once 60 seconds are past, and keeps what was over.
TEST_F(SharedWorld, TheClockMovesAMinuteEverySixtySeconds) {
  meet_in_hall();
  // A reference to the live record, so the clock is seen to move as the party is stepped.
  const WorldData& world = the<obj_Multiplayer_Enviroment>(host).data();
  const auto steps_to_next_minute = [&] {
    const WorldTime now = world.server_time;
    int steps = 0;
    // Two minutes is the limit, so that a clock that stands still fails the test instead of
    // hanging it.
    while (world.server_time == now && steps < 2 * 60 * kSecond) {
      party.step();
      ++steps;
    }
    EXPECT_EQ(world.server_time, now + std::chrono::minutes(1));
    return steps;
  };
  // This call starts somewhere within a minute, so its count means nothing and is thrown away. The
  // next two start on the change itself.
  steps_to_next_minute();
  // Because the remainder is carried over, each minute is 3600 steps. A counter that began afresh
  // each time would take 3601, as the save does in the next test.
  EXPECT_EQ(steps_to_next_minute(), 60 * kSecond);
  EXPECT_EQ(steps_to_next_minute(), 60 * kSecond);
}

// While a guest plays, the world is saved once 60 seconds have run out: on the 3601st step of 1/60 s.
TEST_F(SharedWorld, AGuestsWorldIsSavedEveryMinuteToTheStep) {
  meet_in_hall();
  // The memory folder counts its writes, which shows a save even if the text did not change. The
  // cast to a reference throws if the folder is of another kind.
  const auto& folder = dynamic_cast<const MemoryFolder&>(host.machine().saves());
  const auto steps_to_next_save = [&] {
    const int writes = folder.writes();
    int steps = 0;
    while (folder.writes() == writes && steps < 2 * 60 * kSecond) {
      party.step();
      ++steps;
    }
    return steps;
  };
  steps_to_next_save();
  EXPECT_EQ(steps_to_next_save(), 60 * kSecond + 1);
  EXPECT_EQ(steps_to_next_save(), 60 * kSecond + 1);
}

// Each text is put in place before a start, which must move it to the next free number, from 1 to
// 7, and begin with an empty list. The cases are no text, a text cut short, a name without data,
// data that is not text, an object instead of a list, and the two extremes below.
TEST_F(SharedWorld, AnUnreadableFileIsKeptAside) {
  int number = 0;
  // Well-formed JSON, but about a million lists deep, which could exhaust the stack of a reader
  // that recurses.
  const std::string nested = std::string(1 << 20, '[') + std::string(1 << 20, ']');
  // Well formed too, and a list of a name and its data; only its 20 MiB make it unreadable.
  const std::string too_big = Json{"HOME", std::string(20 << 20, ' ')}.dump();
  for (const std::string& damaged :
       {std::string(), std::string(R"(["HOME","{\"id)"), std::string(R"(["HOME"])"),
        std::string(R"(["HOME",5])"), std::string("{}"), nested, too_big}) {
    host.machine().saves().write("Worlds.txt", damaged);
    host.restart();
    host.boot();
    EXPECT_EQ(file(), "[]");
    EXPECT_EQ(host.machine().saves().read(fmt::format("Worlds.damaged{}.txt", ++number)), damaged);
  }
}

// The data of HOME is valid JSON but lacks nearly all the keys that a world needs, so the import
// refuses it. The file must stay the same to the byte, the other world included.
TEST_F(SharedWorld, ADamagedWorldIsPlayedAfreshAndNeverSavedOver) {
  const std::string before = Json{"HOME" + std::string(1000, '!'), R"({"id_giver":7})", "OTHER", ""}.dump();
  host.machine().saves().write("Worlds.txt", before);
  meet_in_hall("put objBox_Once 300 185");
  smash(guest, type::objBox_Once);
  // Quitting ends the hosting, which is when a world is otherwise saved, so this is where the
  // damaged data would be overwritten.
  host.restart();
  EXPECT_EQ(file(), before);
  ASSERT_FALSE(host.machine().log.warnings.empty());
  EXPECT_LT(host.machine().log.warnings.back().size(), 200u) << "the world's name is shortened";
}

// Worlds that fill the file almost to what the game reads: a save that would take it past that is not
// made, so that all of them are still there at the next start.
TEST_F(SharedWorld, AFileIsNeverWrittenLargerThanTheGameReadsBack) {
  // A hundred bytes short of 16 MiB: the file can still be read with HOME empty, but not with
  // HOME's lists added.
  const std::string other(16 * 1024 * 1024 - 100, 'w');
  host.machine().saves().write("Worlds.txt", Json{"HOME", "", "OTHER", other}.dump());
  meet_in_hall("put objBox_Once 300 185");
  smash(guest, type::objBox_Once);
  host.restart();
  // Compared inside EXPECT_TRUE because a failed EXPECT_EQ would print both texts of 16 MiB.
  EXPECT_TRUE(Json::parse(file()) == (Json{"HOME", "", "OTHER", other})) << "left as it was";
  ASSERT_FALSE(host.machine().log.warnings.empty());
  EXPECT_NE(host.machine().log.warnings.back().find("Worlds.txt would grow larger"), std::string::npos);
  host.boot();
  EXPECT_FALSE(host.machine().saves().exists("Worlds.damaged1.txt"));
}

// Written by hand or by another program, a counter may be 0 or -0: no drop has been numbered yet.
TEST_F(SharedWorld, AWorldWhoseCounterIsMinusZeroIsHosted) {
  meet_in_hall("put objBox_Once 300 185");
  smash(guest, type::objBox_Once);
  host.restart();
  WorldData world = saved_world();
  ASSERT_EQ(saved_takes(), 1u);
  // The drops must go along with the counter: a world with a drop numbered higher than its counter
  // is refused as damaged.
  for (RoomRow& row : world.rows) row.dynamic.clear();
  world.id_giver = 0;
  std::string data = scr_Multiplayer_Export_World_Data(world);
  const std::size_t counter = data.find(R"("id_giver":0)");
  ASSERT_NE(counter, std::string::npos);
  // Puts the minus sign straight after the colon, so the text reads "id_giver":-0. It is done in
  // the text because an int has no minus zero to export.
  data.insert(counter + std::string_view(R"("id_giver":)").size(), "-");
  Json worlds = Json::parse(file());
  worlds[1] = data;
  host.machine().saves().write("Worlds.txt", worlds.dump());

  start_hosting();
  enter(host, rm_level2);
  EXPECT_EQ(count(host, type::objBox_Once), 0) << "the world is the saved one";
  // A stored zero must give the same counter as a new world has, so that numbering starts as
  // usual.
  EXPECT_EQ(the<obj_Multiplayer_Enviroment>(host).data().id_giver, WorldData{}.id_giver);
  EXPECT_FALSE(host.machine().saves().exists("Worlds.damaged1.txt"));
}

TEST_F(SharedWorld, AFileThatCannotBeOpenedIsLeftAsItIsAndNoWorldIsSaved) {
  const std::string before = Json{"HOME", ""}.dump();
  host.machine().saves().write("Worlds.txt", before);
  // The lock stays on from the first start until after the restart, so both the reading and the
  // save at the end of hosting meet it. It is lifted only to let the test read the file.
  host.machine().memory_saves.lock("Worlds.txt");
  meet_in_hall("put objBox_Once 300 185");
  smash(guest, type::objBox_Once);
  host.restart();
  host.machine().memory_saves.unlock("Worlds.txt");
  EXPECT_EQ(file(), before);
  EXPECT_FALSE(host.machine().saves().exists("Worlds.damaged1.txt"));
}

TEST_F(SharedWorld, AOnceOnlyChestThatIsAskedForIsRecordedAsTaken) {
  meet_in_hall("put objChest_Once 500 184");
  const InstanceId chest = the<Instance>(guest, type::objChest_Once).id();
  // Stands in for the guest's touch: the request object is made by hand and given the chest's id,
  // and the host must remove the chest and record the take.
  guest.world().spawn<obj_mp_request_once_chest>(0, 0).id_ = chest;
  EXPECT_TRUE(soon([&] { return count(host, type::objChest_Once) == 0; }));
  EXPECT_EQ(row_of(rm_level2).taken, std::vector{chest});
  // The chest is on the list of takes now, so a second asker is refused.
  EXPECT_FALSE(the<obj_Multiplayer_Enviroment>(host).scr_Multiplayer_Request_Once_Item("", chest));
}

// Other versions of the game read these bytes, from the wire and from their files.
TEST(WorldText, KeepsItsLayout) {
  // The bytes of the ids all differ, so a wrong order would show: 0x01020304 is written as 4, 3,
  // 2, 1, lowest byte first. The second id has a zero byte and one above 127, the two kinds that
  // text handles worst.
  const InstanceId box{0x0102'0304}, chest{0x0001'9709};
  const Enviroment_Dynamic_Record gem{9, type::objGem, -2, 300, "x"};
  const std::string removed = Network_Recorder_Buffer_To_String(Bytes{4, 3, 2, 1});
  const std::string taken = Network_Recorder_Buffer_To_String(Bytes{9, 0x97, 1, 0});
  // Four numbers of four bytes and a text closed by a zero: id 9, the gem's kind as 5, then -2 as
  // 254, 255, 255, 255 and 300 as 44, 1, 0, 0 (44 + 256).
  const std::string drop =
      Network_Recorder_Buffer_To_String(Bytes{9, 0, 0, 0, 5, 0, 254, 255, 255, 255, 44, 1, 0, 0, 'x', 0});

  EXPECT_EQ((EnviromentAnswer{false, {box, chest}, {gem}}.encoded()), "0" + removed + taken + "-=D=-" + drop);
  EXPECT_EQ(EnviromentAnswer{true}.encoded(), "1-=D=-");

  const WorldData world{.id_giver = 9, .rows = {{rm_level, "H", {box}, 4.5, {chest}, {gem}}}};
  // Each list in the export has one cell per room, here one. Json::array is needed because braces
  // around a single Json value may copy it instead of wrapping it, depending on the compiler.
  const auto row = [](const Json& cell) { return Json::array({cell}); };
  // Removals, takes and drops each appear twice, as packed bytes and as plain values, and both
  // forms belong to the layout.
  EXPECT_EQ(Json::parse(scr_Multiplayer_Export_World_Data(world)),
            (Json{{"id_giver", 9},
                  {"server_time", "1970:1:1:0:0:0"},
                  {"Room_list", row(rm_level)},
                  {"Hash_list", row("H")},
                  {"Enviroment_list", row(removed)},
                  {"Enviroment_list_fast_check", row(row(box))},
                  {"Enviroment_Reset_Counter_list", row(4.5)},
                  {"Enviroment_Once_list", row(taken)},
                  {"Enviroment_Once_global_list", row(chest)},
                  {"Enviroment_Dynamic_list", row(drop)},
                  {"Enviroment_Dynamic_update_list", row({9, type::objGem, -2, 300, "x", drop})}}));
}

TEST(WorldText, RefusesWhatIsNestedOrLongBeyondAnyWorld) {
  const WorldData world{.id_giver = 9, .rows = {{rm_level, "", {InstanceId{7}}, 4.5, {}, {}}}};
  // Shows first that an ordinary world passes, so that the refusals below are not due to the
  // export or the catalog.
  ASSERT_TRUE(scr_Multiplayer_Import_World_Data(scr_Multiplayer_Export_World_Data(world), game_catalog()));
  const std::string head = R"({"id_giver":7,"Room_list":)";
  for (const std::string& damaged :
       {head + std::string(1 << 20, '['), head + "[" + std::string(2 << 20, ',')}) {
    EXPECT_FALSE(scr_Multiplayer_Import_World_Data(damaged, game_catalog()));
  }
}

TEST(WorldText, ReadsBackAndRefusesEveryKindOfDamage) {
  const Enviroment_Dynamic_Record gem{9, type::objGem, -4, 70, "x"};
  // The ids again have bytes above 127 (80000255 is 0x04C4B4FF), the gem lies at a negative
  // position, and the date is written without leading zeros.
  const WorldData world{
      .id_giver = 9,
      .server_time = scr_Multiplayer_DateTime_To_Date("2024:3:7:9:5:0").value(),
      .rows = {{rm_level, "ABCDEFGH-2", {InstanceId{80'000'255}}, 4.5, {InstanceId{104'201}}, {gem}}}};
  const Json sound = Json::parse(scr_Multiplayer_Export_World_Data(world));
  EXPECT_EQ(sound.size(), 11);
  EXPECT_EQ(sound["server_time"], "2024:3:7:9:5:0");
  const auto load = [](const Json& text) {
    return scr_Multiplayer_Import_World_Data(text.dump(), game_catalog());
  };

  const WorldData loaded = load(sound).value();
  // The file keeps the last number given out, 9, and loading goes on to the next, so a new drop
  // cannot share the stored gem's number.
  EXPECT_EQ(loaded.id_giver, 10);
  EXPECT_TRUE(load(Json::parse(scr_Multiplayer_Export_World_Data(WorldData{}))))
      << "a world with no drop yet";
  // The stored holder is dropped, since nobody is in any room when a world is loaded.
  EXPECT_EQ(loaded.rows.at(0).holder, "");
  EXPECT_EQ(loaded.rows.at(0).removed, world.rows[0].removed);
  EXPECT_EQ(loaded.rows.at(0).taken, world.rows[0].taken);
  EXPECT_EQ(loaded.rows.at(0).dynamic, std::vector{gem});

  // Takes out each of the eleven keys in turn: none is optional.
  for (const auto& [key, value] : sound.items()) {
    Json lacking = sound;
    lacking.erase(key);
    EXPECT_FALSE(load(lacking)) << key;
  }
  // Each entry replaces one value of a sound world. Among them are a counter too large for an int,
  // one below the gem's number 9, a 29 February outside a leap year, a date without a time, two
  // cells for one room, three bytes where ids take four, and a character (257) that is no byte.
  const std::pair<const char*, Json> damage[] = {
      {"id_giver", 1e300},
      {"id_giver", 8},
      {"id_giver", -1},
      {"server_time", "2023:2:29:0:0:0"},
      {"server_time", "2024:3:7"},
      {"Room_list", {9999}},
      {"Hash_list", {"", ""}},
      {"Enviroment_list", {"abc"}},
      {"Enviroment_list", {5}},
      {"Enviroment_Once_list", {"abc\u0101"}},
      {"Enviroment_Dynamic_list", {"abcdefghijklmnop"}},
  };
  for (const auto& [key, value] : damage) {
    Json damaged = sound;
    damaged[key] = value;
    EXPECT_FALSE(load(damaged)) << key << value;
  }
}

// The numbers of the drops that a world stores: each kind comes back as itself.
TEST(WorldText, NumbersEveryKindOfDropBothWays) {
  for (const TypeId kind : {type::objBomb, type::objBigChestOpen, type::objHealthPotion, type::objGoldSmall,
                            type::objGoldLarge, type::objGem, type::objGemSmall}) {
    const std::optional<int> number = scr_Multiplayer_ObjectToNumber(kind);
    ASSERT_TRUE(number);
    EXPECT_EQ(scr_Multiplayer_NumberToObject(*number), kind);
  }
  // A foe is no drop, so it has no number.
  EXPECT_FALSE(scr_Multiplayer_ObjectToNumber(type::objGoblin));
}

// A coin that this game made itself, as it does while its link is down: its id names nothing that the others
// have, and perhaps something else on the host. Touched in a co-op game, it pays at once and is no concern of
// the host's.
TEST_F(SharedWorld, ACoinThatOnlyThisGameHasPaysAtOnceAndTheHostRecordsNothing) {
  meet_in_hall();
  const int gold = hero(guest).gold;
  // Made in the guest's world alone and within the hero's reach, so the host has no such coin.
  guest.world().spawn(type::objGoldSmall, hero(guest).x, hero(guest).y - 4);
  EXPECT_TRUE(soon([&] { return hero(guest).gold > gold; }, 1));
  // Time for a request to reach the host, if one had wrongly been sent.
  party.step(kSecond / 2);
  EXPECT_TRUE(row_of(rm_level2).taken.empty());
}

// The engine learns that a message was lost only from the next one. A take whose request is the last word
// for a while must not wait thirty seconds for it and then be dropped, with the coin gone and never paid.
TEST_F(SharedWorld, ATakeWhoseRequestIsLostIsPaidAMomentLater) {
  meet_in_hall("put objGem 300 186");
  // The closing quote belongs to the search, so a longer function name that begins the same way
  // does not match.
  const std::string take = "scr_Multiplayer_Request_Object\"";
  bool lost = false;
  party.internet.drop = [&](const Endpoint& /*from*/, const Endpoint& /*to*/, ByteView data) {
    // Loses the first request only; the assignment below also returns true for it. Whatever is
    // sent again gets through.
    if (lost || std::ranges::search(data, take).empty()) return false;
    return lost = true;
  };
  const int gold = hero(guest).gold;
  put_hero(guest, {300, 191});
  // Two seconds are far less than the thirty after which a request is given up, so only a repeated
  // request can pay in time.
  EXPECT_TRUE(soon([&] { return hero(guest).gold > gold; }, 2));
  party.internet.drop = nullptr;
  // Proves that a request really was lost; otherwise the payment above would show nothing.
  EXPECT_TRUE(lost);
  EXPECT_EQ(count(host, type::objGem), 0);
}

}  // namespace
}  // namespace corvaleth
