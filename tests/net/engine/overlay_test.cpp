/*
 * Checks the debug overlay in two ways. Key tests tap function keys on a running game and judge
 * the open page by the commands or letters in its frame; the others call the page builders
 * directly and compare the text of their rows. The overlay takes keys only while
 * settings.debugoverlay is set, and the open page outlasts a tap, so each expectation depends on
 * the keys before it.
 */
#include "net/engine/engine_test.h"
#include "net/engine/overlay/pages.h"

namespace corvaleth::engine_test {
namespace {

class DeveloperOverlay : public EngineTest {
 protected:
  // Counts from 1, so 12 gives f1 + 11, which relies on the function keys having consecutive
  // values.
  static Key function_key(int number) { return static_cast<Key>(static_cast<int>(Key::f1) + number - 1); }
  static std::size_t drawn(Driver& driver) { return driver.game().frame().commands.size(); }
  // The page number that the paging line shows, read off the letters drawn; spaces draw none.
  static int page_shown(Driver& driver) {
    std::string letters;
    for (const DrawCommand& command : driver.game().frame().commands) {
      if (const auto* glyph = std::get_if<GlyphCommand>(&command))
        letters += static_cast<char>(glyph->letter);
    }
    const std::string line = "PAGEDOWN-Page";
    const std::size_t at = letters.find(line);
    // The number is read up to the first character that is not a digit. Page 0 is a number that a
    // test expects, so a missing line gives -1000, which cannot be mistaken for it.
    return at == std::string::npos ? -1000 : std::stoi(letters.substr(at + line.size()));
  }
  static bool says(const PageText& page, const std::string& text) {
    return page.rows.find(text) != std::string::npos;
  }
};

TEST_F(DeveloperOverlay, DrawsNothingAndTakesNoKeysUntilSwitchedOn) {
  Driver& client = add_client();
  Driver& idle = add_idle();
  party.step();
  const std::size_t without = drawn(client);
  EXPECT_EQ(without, drawn(idle));
  client.tap(function_key(11));
  EXPECT_EQ(drawn(client), without);
  EXPECT_TRUE(nexo(client).started);

  nexo(client).settings.debugoverlay = true;
  add_walker(client, 5);
  for (int page = 1; page <= 10; ++page) {
    client.tap(function_key(page));
    EXPECT_GT(drawn(client), without + 12);
  }
  client.tap(function_key(11));
  EXPECT_FALSE(nexo(client).started);
}

// Each page draws its own amount, so the amount tells which page is up.
TEST_F(DeveloperOverlay, APagesKeyPressedAgainReturnsToTheMainPageAndF12Collapses) {
  nexo(host).settings.debugoverlay = true;
  const auto after = [&](std::initializer_list<int> keys) {
    for (const int key : keys) host.tap(function_key(key));
    return drawn(host);
  };
  host.step();
  const std::size_t collapsed = drawn(host);
  const std::size_t main_page = after({12});
  const std::size_t players = after({3});
  const std::size_t cache = after({5});
  // The set is four long only if all four amounts differ; otherwise the comparisons below could
  // not tell the pages apart.
  EXPECT_EQ(std::set({collapsed, main_page, players, cache}).size(), 4);
  EXPECT_EQ(after({5}), main_page);
  // From the main page the first F3 opens the players and the second closes them. A different
  // page's key, as in the last line, switches over directly.
  EXPECT_EQ(after({3, 3}), main_page);
  EXPECT_EQ(after({3, 12}), collapsed);
  EXPECT_EQ(after({12, 5, 3}), players);
}

TEST_F(DeveloperOverlay, ListsPlayersChannelsAndSentPacketsInTheirOwnWords) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  Nexo& engine = nexo(host);
  engine.admission.nexo_serverDisconnect(guest.hash);
  OverlayChoice choice;
  const std::string players = nexo_doPlayers(engine, choice).rows;
  EXPECT_EQ(players,
            fmt::format("Player 1 : {} - (SERVER) (LOCAL)\nROOM: rm_town\nPress SHIFT+1 for instance list\n\n"
                        "{}\nPlayer 2 : {} - IP: 10.0.9.1:7000\nROOM: rm_town\n"
                        "Press SHIFT+2 for instance list\nPress STRG+2 TO KICK\n"
                        "Will be KICKED in 10 steps.\n{}\n\n",
                        engine.playerhash, kLongRule, guest.hash, kLongRule));

  engine.chat.nexo_chatAddChannel("quiet");
  engine.chat.nexo_chatSend("talk", "hello", "", engine.playerhash);
  EXPECT_EQ(nexo_doChat(engine).rows,
            fmt::format("CHANNEL quiet\nUnprocessed incoming messages: 0\nFirst message: <none>\n{0}\n"
                        "CHANNEL talk\nUnprocessed incoming messages: 2\nFirst message: {1}\\x1fhello\n{0}\n",
                        kLongRule, engine.playerhash));

  // Base64 lines of 29 letters, then 28.
  engine.chat.nexo_chatSend("talk", std::string(60, 'a'), "", guest.hash);
  const std::string sent = nexo_doSignedPacketsSent(engine).rows;
  const std::size_t last = sent.rfind("2: CHAT_API\n");
  ASSERT_NE(last, std::string::npos);
  std::vector<std::size_t> lengths;
  // Starts behind the heading, which is 12 characters long with its line break, and goes from line
  // to line until an empty one ends the packet. The five lengths add up to 120 letters, enough for
  // 90 bytes.
  for (std::size_t at = last + 12; sent[at] != '\n'; at = sent.find('\n', at) + 1)
    lengths.push_back(sent.find('\n', at) - at);
  EXPECT_EQ(lengths, (std::vector<std::size_t>{29, 28, 28, 28, 7}));
}

TEST_F(DeveloperOverlay, PageDownTurnsToTheNextPageAndAnotherPageStartsAtTheFirst) {
  nexo(host).settings.debugoverlay = true;
  host.tap(function_key(1));
  EXPECT_EQ(page_shown(host), 1);
  host.tap(Key::page_up);
  EXPECT_EQ(page_shown(host), 0);
  for (int twice = 0; twice < 2; ++twice) host.tap(Key::page_down);
  EXPECT_EQ(page_shown(host), 2);
  // The number belongs to the page just opened, so F2 shows 1 although the page before it stood at
  // 2.
  host.tap(function_key(2));
  EXPECT_EQ(page_shown(host), 1);
}

TEST_F(DeveloperOverlay, ShowsCachedInstancesAndWaitingPacketsAndKicks) {
  Driver& client = add_client();
  move(client, kAway);
  const std::string hash = add_walker(client, 5).nexo_mp_id;
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  // Number 2 comes while the host still wants 0, so it waits in the inbox, where the page lists
  // it.
  guest.send(numbered(2, message(113)));

  OverlayChoice choice;
  EXPECT_TRUE(
      says(nexo_doDrawInstanceTable(nexo(host), choice, "", InstanceKind::cached), hash + " (CACHED)"));
  EXPECT_FALSE(says(nexo_doDrawInstanceTable(nexo(host), choice, "", InstanceKind::invisible), hash));
  choice.dbgcntx2 = hash;
  EXPECT_TRUE(says(nexo_doDrawInstanceTable(nexo(host), choice, "", InstanceKind::all), "\nx: 5\n"));
  EXPECT_TRUE(says(nexo_doSignedPacketsInbox(nexo(host)), "WE NEED NEXT: 0\n\n2: CLIENT_BYE\nfQIAAABx\n"));

  nexo(host).settings.debugoverlay = true;
  host.tap(function_key(3));
  host.hold(Key::control);
  // Control stays held for both digits. Player 1 is the host himself, who stays; player 2 is the
  // client, who came before the guest.
  host.tap(Key{'1'});
  host.tap(Key{'2'});
  EXPECT_EQ(nexo(host).playerlist, (std::vector{nexo(host).playerhash, guest.hash}));
}

}  // namespace
}  // namespace corvaleth::engine_test
