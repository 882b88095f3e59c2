/*
 * Plays the co-op menus by clicks and key taps, through creating worlds, hosting, joining and
 * leaving, and checks what a player would see: the buttons on offer, the entry and the selected
 * button. Both games start in rm_coop. As click fails when a label is missing, a list of buttons
 * also states which screen must follow which. Where a screen sets a connection going, the tests
 * read the connection handler's flags or step the party until the outcome shows. Timing is counted
 * in steps, sixty to the second.
 */
#include <array>
#include <set>

#include "catalog/sprites/net.h"
#include "coop/coop_test.h"
#include "core/globals.h"
#include "net/coop/menus/connection_screens.h"
#include "net/coop/menus/world_screens.h"
#include "net/coop/session.h"
#include "net/coop/world/saved_worlds.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"

namespace corvaleth {
namespace {

class Menus : public CoopTest {
 protected:
  Menus() {
    host.enter(rm_coop);
    guest.enter(rm_coop);
  }
};

TEST_F(Menus, AFriendCodeIsSixDigitsAnyOfWhichMayBeAnyDigitAndNoSeedFixesIt) {
  std::array<std::set<char>, 6> digits_seen;
  std::set<std::string> codes;
  for (int code_count = 0; code_count < 400; ++code_count) {
    // If the generator kept this seed, all 400 codes would be the same.
    host.game().random().seed(1);
    const std::string code = scr_mp_generate_uniq_id(host.game(), IdForm::digits);
    ASSERT_EQ(code.size(), 6u) << code;
    for (std::size_t place = 0; place < code.size(); ++place) {
      ASSERT_TRUE(code[place] >= '0' && code[place] <= '9') << code;
      digits_seen[place].insert(code[place]);
    }
    codes.insert(code);
  }
  for (const std::set<char>& seen : digits_seen) EXPECT_EQ(seen.size(), 10u);
  // Repeats are allowed for: 400 draws from a million codes give about 400 * 399 / 2 / 1,000,000 =
  // 0.08 equal pairs, so more than 390 different codes is a loose bound.
  EXPECT_GT(codes.size(), 390u) << "each call reseeds, whatever seed came before";
}

TEST_F(Menus, ArrowsWrapAtTheEndsAndLettersAreTappedOut) {
  click(host, {"HOST", "New"});
  host.tap(Key::right);
  host.tap(Key::up);
  EXPECT_EQ(coop_screen(host).buttonSelected, 11);
  host.tap(Key::down);
  // Three presses on ABC offer A, B, then C, which is taken after a second. Four more presses go
  // past C and round to A, and pressing DEF takes that A, so the entry reads CAD with the D still
  // on offer.
  for (int press = 0; press < 3; ++press) host.tap(Key{'Z'});
  party.step(kSecond);
  for (int press = 0; press < 4; ++press) host.tap(Key{'X'});
  host.tap(Key::right);
  host.tap(Key::enter);
  EXPECT_EQ(coop_screen(host).entry(), "CAD");
  click(host, {"YZ0", "YZ0"});
  party.step(kSecond);
  click(host, {"SPACE", "SPACE", "BACK"});
  EXPECT_EQ(coop_screen(host).entry(), "CADZ ");
}

TEST_F(Menus, WorldsAreCreatedLeafedThroughAndDeleted) {
  // With no world yet, selecting, leafing and deleting must all be harmless, and hosting must not
  // start.
  click(host, {"HOST", "SELECT", "Prev.", "Delete", "YES", "New", "BACK"});
  EXPECT_EQ(coop_screen(host).entry(), "There is no spo.. world");
  EXPECT_FALSE(connection_handler(host.game()).GameHost);

  // This makes NoName, A and D, and leaves D selected, so Next wraps round to the first and Prev.
  // goes back to D.
  click(host, {"New", "CREATE", "New", "ABC", "CREATE", "New", "DEF", "CREATE", "Next"});
  EXPECT_EQ(coop_screen(host).entry(), "NoName");
  click(host, {"Prev.", "Delete", "NO"});
  EXPECT_EQ(coop_screen(host).entry(), "D");
  click(host, {"Delete", "YES"});
  EXPECT_EQ(coop_screen(host).entry(), "A");
  EXPECT_EQ(host.machine().saves().read("Worlds.txt"), R"(["NoName","","A",""])");

  click(host, {"SELECT", "BACK", "Back", "BACK"});
  EXPECT_TRUE(soon([&] { return host.room_id() == rm_menu; }));
  EXPECT_EQ(count(host, type::obj_nexo), 0);
}

TEST_F(Menus, AWrongCodeFindsNothingTheRightOneLeadsToTownAndTheExitRowOut) {
  click(host, {"HOST", "New", "CREATE", "SELECT"});
  const auto& hosting = connection_handler(host.game());
  EXPECT_TRUE(hosting.GameHost && hosting.ConnectHost && !hosting.GameJoin);
  click(host, {"CREATING HOST#PLEASE WAIT..."});
  click(guest, {"JOIN", "1", "JOIN", "PLEASE WAIT#JOINING..."});
  ASSERT_TRUE(soon([&] { return offers(guest, "JOIN"); }, 15));
  // The failed try leaves its 1 in the entry, which has to go before the six digits are typed.
  click(guest, {"BACK"});
  for (const char digit : MP_unique_id(host.game())) click(guest, {std::string(1, digit)});
  click(guest, {"JOIN"});
  ASSERT_TRUE(soon([&] { return offers(guest, "OK") && offers(host, "OK"); }, 10));
  click(host, {"OK"});
  click(guest, {"OK"});
  ASSERT_TRUE(soon([&] { return guest.room_id() == rm_town && !remote_main_avatars(guest.game()).empty(); }));

  choose_exit_row(guest);
  click(guest, {"BACK"});
  ASSERT_TRUE(soon([&] { return guest.room_id() == rm_town && !remote_main_avatars(guest.game()).empty(); }));
  EXPECT_FALSE(global(guest.game()).pause);

  choose_exit_row(host);
  click(host, {"DISCONNECT", "BACK"});
  EXPECT_TRUE(soon([&] { return !is_connected(guest.game()); }));
  EXPECT_NE(the<obj_Multiplayer_Enviroment_Saver>(host).selected()->data, "");
  // Seven seconds, because the disconnecting screen stays up for six.
  EXPECT_TRUE(soon([&] { return host.room_id() == rm_menu; }, 7));
  EXPECT_EQ(count(guest, type::objPlayer), 1) << "the guest plays on alone";
}

TEST_F(Menus, TheJoiningScreensBackTakesBackTheLastDigitAndWhileJoiningLeaves) {
  click(guest, {"JOIN", "1", "2", "3", "BACK"});
  EXPECT_EQ(coop_screen(guest).entry(), "12");
  click(guest, {"0", "JOIN", "4"});
  EXPECT_EQ(coop_screen(guest).entry(), "1204");
  EXPECT_EQ(MP_unique_id(guest.game()), "120") << "digits typed while joining change only what is shown";
  click(guest, {"BACK"});
  EXPECT_TRUE(offers(guest, "HOST"));
  EXPECT_FALSE(connection_handler(guest.game()).GameJoin);
}

TEST_F(Menus, DisconnectingWaitsSixSecondsDeafToConfirmsButNotToArrows) {
  meet_in_hall();
  choose_exit_row(guest);
  click(guest, {"DISCONNECT"});
  ASSERT_TRUE(offers(guest, "PLEASE#WAIT..."));
  EXPECT_FALSE(connection_handler(guest.game()).GameJoin);
  guest.tap(Key::down);
  EXPECT_EQ(coop_screen(guest).buttonSelected, 1) << "the arrows still move the selection";
  guest.tap(Key::enter);
  guest.tap(Key{'Z'});
  click(guest, {"BACK"});
  // Counted from the end of the click on DISCONNECT. Three taps and a click have used nine steps,
  // so the loop must add 351 to reach 360; its cap of 720 ends it if the screen never changes.
  int waited = 2 + 2 + 2 + 3;  // a tap takes two steps, a click three
  while (offers(guest, "PLEASE#WAIT...") && waited < 2 * 360) {
    party.step();
    ++waited;
  }
  EXPECT_EQ(waited, 360) << "six seconds, and BACK was not heard meanwhile";
  EXPECT_TRUE(soon([&] { return guest.room_id() == rm_menu; }));
}

// A press of a letter key is taken a second after it: a second press within it offers the next letter.
TEST_F(Menus, ALetterIsTakenASecondAfterItsKeyWasPressed) {
  click(host, {"HOST"});
  // The first tap itself takes two steps. A wait of 57 therefore puts the second press 59 steps
  // after the first, still within the second, and gives B; a wait of 58 makes it 60, when the A is
  // already taken, and gives AA.
  for (const auto& [wait, name] : {std::pair{57, "B"}, std::pair{58, "AA"}}) {
    click(host, {"New"});
    host.tap(Key::enter);
    party.step(wait);
    host.tap(Key::enter);
    party.step(kSecond);
    EXPECT_EQ(coop_screen(host).entry(), name) << "the second press " << wait << " steps after the first";
    while (!offers(host, "New")) click(host, {"BACK"});
  }
}

TEST_F(Menus, CreateTakesOnlyWhatIsTypedAndBackSparesALetterStillOnOffer) {
  click(host, {"HOST", "New", "ABC"});
  party.step(kSecond);
  // A letter on offer is dropped here because an A is already typed. With nothing typed it becomes
  // the name, as the other tests show with New, ABC, CREATE.
  click(host, {"DEF", "CREATE"});
  EXPECT_EQ(coop_screen(host).entry(), "A") << "the D was still on offer";

  click(host, {"New", "GHI", "BACK"});
  ASSERT_TRUE(offers(host, "CREATE")) << "BACK leaves only when nothing is typed or on offer";
  EXPECT_EQ(coop_screen(host).entry(), "G");
}

TEST_F(Menus, ArrowsStepByTheColumnsAndWrapOncePastEitherEnd) {
  const auto arrows = [&](std::initializer_list<Key> keys) {
    for (const Key key : keys) host.tap(key);
    return coop_screen(host).buttonSelected;
  };
  EXPECT_EQ(arrows({Key::right, Key::left, Key::right}), 0) << "a column has no sideways";
  EXPECT_EQ(arrows({Key::up}), 2);
  EXPECT_EQ(arrows({Key::down}), 0);
  click(host, {"HOST"});
  // Gives the arrows a known start, whatever the click left selected.
  coop_screen(host).buttonSelected = 0;
  EXPECT_EQ(arrows({Key::right}), 1);
  // Past an end the selection goes to the very last or first of the six buttons and does not keep
  // its column.
  EXPECT_EQ(arrows({Key::up}), 5) << "from 1, up is past the top";
  EXPECT_EQ(arrows({Key::left}), 4);
  EXPECT_EQ(arrows({Key::down}), 0) << "from 4, down is past the end";
  EXPECT_EQ(arrows({Key::left}), 5);
}

// A button takes a click within its picture, up to a pixel short of its edge.
TEST_F(Menus, AButtonTakesAClickUpToItsEdge) {
  const Sprite& button = host.game().sprites()[sprCoopButton];
  const View& view = host.game().view();
  const Size gui = host.game().screen().gui;
  // With equal sizes, taking off the view's corner is enough to turn a point of the room into one
  // of the screen; otherwise it would need scaling.
  ASSERT_EQ(gui.width, view.width);
  ASSERT_EQ(gui.height, view.height);
  const auto click_off_centre = [&](double right, double down) {
    const Point at = coop_screen(host).button_centre(1);
    host.click({at.x - view.x + right, at.y - view.y + down});
  };
  // The edges in turn: right, bottom, left, top. sign gives 0 for the other axis, so the second
  // click lies one pixel further in along the tested axis alone.
  for (const auto& [right, down] :
       {std::pair{button.width / 2.0, 0.0}, std::pair{0.0, button.height / 2.0},
        std::pair{-button.width / 2.0, 0.0}, std::pair{0.0, -button.height / 2.0}}) {
    click_off_centre(right, down);
    EXPECT_TRUE(offers(host, "HOST")) << right << ", " << down << " is off the button";
    click_off_centre(right - sign(right), down - sign(down));
    EXPECT_TRUE(offers(host, "1")) << right << ", " << down << " is on it";
    click(host, {"BACK"});
  }
}

TEST_F(Menus, DeletingTheLastWorldSelectsTheOneBeforeIt) {
  click(host, {"HOST", "New", "CREATE", "New", "ABC", "CREATE"});
  ASSERT_EQ(coop_screen(host).entry(), "A");
  click(host, {"Delete", "YES"});
  EXPECT_EQ(coop_screen(host).entry(), "NoName");
}

TEST_F(Menus, TheJoiningScreensLanLinkFollowsItsKeyButNotWhileJoining) {
  click(guest, {"JOIN", "1", "JOIN"});
  guest.tap(Key{'L'});
  // The wait gives the key time to show an effect, if it had one.
  party.step(kSecond);
  EXPECT_TRUE(offers(guest, "PLEASE WAIT#JOINING...")) << "no lists while a join is under way";
  // BACK leaves the joining screen, so this JOIN is the one on the first screen.
  click(guest, {"BACK", "JOIN"});
  guest.tap(Key{'L'});
  EXPECT_TRUE(soon([&] { return guest.room_id() == rm_lan_lobby; }));
}

}  // namespace
}  // namespace corvaleth
