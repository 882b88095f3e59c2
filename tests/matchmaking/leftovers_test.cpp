// The card battle's leftovers, which nothing in the game reaches but which must still do as they say.

#include "matchmaking/match_test.h"
#include "net/matchmaking/byte_string.h"
#include "net/matchmaking/one_shot_calls.h"

namespace corvaleth {
namespace {

using Leftovers = MatchTest;

TEST(ByteString, EachByteIsTheCharacterOneAbove) {
  // The pieces are split because a hex escape swallows every hex digit after it: "\x01B" would be
  // one character. Byte 65 is "A" and gives "B", and 255 gives U+0100, which no longer fits one
  // byte.
  EXPECT_EQ(Network_Recorder_Buffer_To_String(Bytes{0, 65, 255}),
            "\x01"
            "B"
            "\u0100");
}

TEST_F(Leftovers, AHostWithoutAJoinerSendsNobodyToTheBattleRoom) {
  Driver& alone = add_player();
  host(alone);
  party.step(seconds(1));
  // The target differs from the room the player is in, so that still being in rm_coop below proves
  // nobody was sent.
  alone.world().spawn<obj_mp_make_p2_go_to_battle_room>(0, 0).room_to_go_to = rm_menu;
  party.step(2);
  EXPECT_TRUE(alone.machine().log.mentions("P2 DISCONNECTED!"));
  EXPECT_FALSE(alone.world().exists(type::obj_mp_make_p2_go_to_battle_room));
  EXPECT_EQ(alone.room_id(), rm_coop);
}

TEST_F(Leftovers, TheWaitScreenLeavesForTheMenuWhenTheClientFailsOrOnEscape) {
  Driver& waiting = add_player();
  join(waiting);
  party.step(seconds(2));
  waiting.world().spawn(type::obj_waitForClient, 0, 0);
  party.step(2);
  EXPECT_EQ(waiting.room_id(), rm_coop);
  waiting.tap(Key::escape);
  party.step(2);
  EXPECT_EQ(waiting.room_id(), rm_menu);
  EXPECT_EQ(waiting.machine().services.count("show_message"), 0);

  // This player never asked to join, so the wait screen ends by itself and with a message, unlike
  // the escape above.
  Driver& alone = add_player();
  alone.world().spawn(type::obj_waitForClient, 0, 0);
  party.step(2);
  EXPECT_EQ(alone.machine().services.count("show_message Connection with server failed!"), 1);
  EXPECT_EQ(alone.room_id(), rm_menu);
}

}  // namespace
}  // namespace corvaleth
