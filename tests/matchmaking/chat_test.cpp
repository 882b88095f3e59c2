/*
 * Drives the chat of a gathered match from the keyboard and reads the result from each player's
 * chat handler: the lines kept, the text above the speaker and the panel. A line is opened with a
 * key, typed, and sent by holding Backspace long enough, so the step counts of those holds decide
 * what happens. The last test skips the keyboard and calls the receiving script directly, to show
 * what the receiver itself refuses or cuts.
 */
#include <set>

#include "matchmaking/match_test.h"
#include "net/engine/rpc/endpoint.h"
#include "net/matchmaking/chat/chat_handler.h"

namespace corvaleth {
namespace {

using Lines = std::deque<std::string>;

obj_chat_handler& chat(Driver& player) { return *player.world().first<obj_chat_handler>(); }

class Chat : public MatchTest {
 protected:
  // The steps after the release run for every player, which gives a line just sent time to arrive
  // before the caller checks it.
  void hold_backspace(Driver& player, int steps) {
    player.hold(Key::backspace);
    party.step(steps);
    player.release(Key::backspace);
    party.step(5);
  }

  // Y opens a line for everybody and U one for the speaker's room. A hold of 61 steps sends the
  // text whole, while one of 60 only deletes.
  void say(Driver& player, std::string_view text, char key = 'Y') {
    player.tap(static_cast<Key>(key));
    player.type_text(text);
    hold_backspace(player, 61);
  }
};

TEST_F(Chat, ALineReachesEverybodyOnceInAnyRoomAndFades) {
  gather(3);
  party[2].enter(rm_menu);
  say(party[1], "héllo");
  // This line leaves nothing behind on any machine, so the lists below hold the first one alone.
  say(party[0], "?!");
  for (const int index : {0, 1, 2}) {
    EXPECT_EQ(chat(party[index]).ChatMessages, Lines{"P2:héllo"});
    EXPECT_EQ(chat(party[index]).Display_Over_Player.size(), 1U);
  }
  party.step(seconds(10));
  EXPECT_TRUE(chat(party[1]).Display_Over_Player.empty());
  EXPECT_EQ(chat(party[1]).Chat_Show_Counter, 0);
}

// What a line leaves behind lasts ten seconds: above the speaker from the step on which it is sent, above him
// on the other side from the step after it arrives, and on the panel of whoever reads it.
TEST_F(Chat, ALineStaysTenSecondsAboveItsSpeaker) {
  gather(2);
  Driver& speaker = party[1];
  Driver& listener = party[0];
  speaker.tap(Key{'Y'});
  speaker.type_text("hi");
  speaker.hold(Key::backspace);
  int over_speaker = 0;
  int over_listener = 0;
  int listeners_panel = 0;
  // Backspace stays down throughout, so the line is sent during the loop; twelve seconds leave
  // room for that hold and the full ten seconds after it. Each sum counts the steps on which its
  // condition held.
  for (int step = 0; step < seconds(12); ++step) {
    party.step();
    over_speaker += !chat(speaker).Display_Over_Player.empty();
    over_listener += !chat(listener).Display_Over_Player.empty();
    listeners_panel += chat(listener).Chat_Show_Counter > 0;
  }
  EXPECT_EQ(over_speaker, seconds(10));
  EXPECT_EQ(over_listener, seconds(10) + 1);
  EXPECT_EQ(listeners_panel, seconds(10) - 1);
}

// The cursor shows for 31 steps and is then gone for 31, leaving the line as it was typed.
TEST_F(Chat, TheCursorBlinksOnAndOffEveryThirtyOneSteps) {
  gather(2);
  Driver& typist = party[1];
  typist.tap(Key{'Y'});
  typist.type_text("hi");
  std::vector<std::pair<std::string, int>> runs;  // what the typed line ends in, and for how many steps
  for (int step = 0; step < 130; ++step) {
    party.step();
    const std::string text = chat(typist).panel_text();
    // When there is no colon, rfind gives npos, and adding 1 wraps to 0, so the whole text is
    // taken.
    const std::string line = text.substr(text.rfind(':') + 1);
    if (runs.empty() || runs.back().first != line) runs.emplace_back(line, 0);
    ++runs.back().second;
  }
  // The first and last runs may be cut short by the loop's bounds, so only the second and third
  // are measured; a fourth run proves that the third had ended.
  ASSERT_GE(runs.size(), 4u);
  EXPECT_EQ((std::set<std::string>{runs[1].first, runs[2].first}), (std::set<std::string>{"hi", "hi_"}));
  EXPECT_EQ(runs[1].second, 31);
  EXPECT_EQ(runs[2].second, 31);
}

TEST_F(Chat, AWhisperStaysInTheRoom) {
  gather(3);
  party[2].enter(rm_menu);
  party.step(10);
  say(party[1], "psst", 'U');
  for (const int index : {0, 1}) EXPECT_EQ(chat(party[index]).ChatMessages, Lines{"P2:psst"});
  EXPECT_EQ(chat(party[2]).ChatMessages, Lines{});
}

TEST_F(Chat, BackspaceDeletesClosesAndSendsAndNobodyElseSeesAKey) {
  gather(2);
  Driver& typist = party[1];
  typist.hold(Key{'Y'});
  // The opening key's own letter must not enter the line: the text sent at the end holds nothing
  // but the letter a.
  typist.type_text("y");
  bool leaked = false;
  party.after_step = [&] {
    const Keyboard& keys = typist.game().input().keyboard();
    leaked |= keys.any_pressed() || keys.any_released() || keys.held(Key::backspace) || !keys.typed().empty();
  };
  typist.release(Key{'Y'});
  typist.tap(Key{'P'});
  typist.type_text(std::string(60, 'a'));
  hold_backspace(typist, 60);
  EXPECT_EQ(chat(typist).ChatString.size(), 49U);
  EXPECT_TRUE(scr_Connection_Handler_Chat_PAUSE(typist.game()));
  // The 49 letters left by the shorter hold go out unchanged, so a hold that sends takes no
  // further letter off.
  hold_backspace(typist, 90);
  EXPECT_EQ(chat(party[0]).ChatMessages, Lines{"P2:" + std::string(49, 'a')});

  typist.tap(Key{'U'});
  hold_backspace(typist, 1);
  EXPECT_FALSE(scr_Connection_Handler_Chat_PAUSE(typist.game()));
  EXPECT_FALSE(leaked);

  // The keyboard also comes back when the game ends under an open line.
  typist.tap(Key{'Y'});
  handler(party[0]).Disconnect = true;
  party.step(10);
  // With the match over, the same check that saw no key while a line was open must now see this
  // one.
  typist.tap(Key{'P'});
  EXPECT_TRUE(leaked);
}

TEST_F(Chat, ReceivedLinesAreCutFilteredAndFewAreKept) {
  gather(2);
  const auto send = [&](int team, const char* addressees, const std::string& text) {
    nexorpc_send(party[1].game(), "id", RemoteScript::scr_Connection_Handler_Chat_Received, "",
                 {team, addressees, 0, text});
    party.step(3);
  };
  chat(party[0]).scr_Connection_Handler_Chat_Set_Our_Team(1);
  send(2, "", "other team");
  send(-4, "1", "listed");
  send(1, "", std::string(5000, 'x'));
  EXPECT_EQ(chat(party[0]).ChatMessages, Lines{"P2:" + std::string(50, 'x')});
  for (int line = 1; line <= 8; ++line) send(-4, "", std::to_string(line));
  // The long line and these eight make nine; the front is now "1", so the oldest was dropped and
  // eight are kept. Above the speaker only one remains.
  EXPECT_EQ(chat(party[0]).ChatMessages.front(), "P2:1");
  EXPECT_EQ(chat(party[0]).Display_Over_Player.size(), 1U);
}

}  // namespace
}  // namespace corvaleth
