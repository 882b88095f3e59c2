#include "catalog/fonts.h"
#include "catalog/sounds.h"
#include "core/flow/transitions.h"
#include "core/localization.h"
#include "core/settings/key_bindings.h"
#include "core/settings/volumes.h"
#include "frontend/pause/key_names.h"
#include "frontend/pause/menu.h"
#include "runtime/ini.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

class PauseMenu : public FlowTest {
 protected:
  void open() {
    step(60);
    tap(Key{'P'});
    ASSERT_EQ(count(type::menu), 1);
    step(30);
  }
  void open_in_hall() {
    enter_hall();
    open();
  }
  // Confirms those rows, one page after the other.
  void choose(std::initializer_list<int> rows) {
    for (const int row : rows) {
      for (int tries = 0; tries < 6 && the<menu>().selection() != row; ++tries) tap(the<menu>().keys.down);
      tap(Key::enter);
    }
  }
  bool closes() {
    return step_until([&] { return count(type::menu) == 0; }, 31);
  }
  Point label(int row) { return {140, layout().row_y(row)}; }
  MenuLayout layout() {
    return {game().screen().gui, static_cast<int>(the<menu>().shown_page().rows.size())};
  }
};

TEST_F(PauseMenu, OpensOnlyInCalmPlayAndFreezesTheRoom) {
  enter_hall();
  tap(Key{'P'});
  EXPECT_EQ(count(type::menu), 0) << "the room has only just begun";
  step(60);
  game().input().capture_keyboard(true);
  for (const Key key : {Key::backspace, Key{'P'}}) {
    tap(key);
    EXPECT_EQ(count(type::menu), 0) << "the chat line has the keys";
  }
  game().input().capture_keyboard(false);

  const objPlayer& frozen = hero();
  click(on_gui(the(type::objPause)));
  hold(Key::right);
  step(40);
  EXPECT_EQ(frozen.x, 40);
  EXPECT_EQ(count(type::obj_engine_settings), 1);
  tap(Key{'X'});
  ASSERT_TRUE(closes());
  step(10);
  EXPECT_GT(hero().x, 40);
}

// The button wakes a second after the room begins: P in its sixtieth step opens the menu, a step sooner
// nothing.
TEST_F(PauseMenu, ThePauseButtonWakesInTheRoomsSixtiethStep) {
  for (const auto& [steps_before, opens] : {std::pair{57, false}, std::pair{58, true}}) {
    restart();
    enter_hall();
    step(steps_before);
    hold(Key{'P'});
    step();
    EXPECT_EQ(count(type::menu), opens) << "pressed after " << steps_before + 1 << " steps";
    release(Key{'P'});
  }
}

// Of the keys, only P and Backspace open it.
TEST_F(PauseMenu, NoOtherKeyOpensIt) {
  enter_hall();
  step(60);
  for (const Key key : {Key{'Q'}, Key{'O'}, Key::escape, Key::tab, Key::enter}) {
    tap(key);
    EXPECT_EQ(count(type::menu), 0) << static_cast<int>(key);
  }
}

// Once the room is being left, neither the button nor the keys open the menu.
TEST_F(PauseMenu, NothingOpensItWhileTheRoomFadesOut) {
  enter_hall();
  step(60);
  leave_screen_for(game(), rm_level3);
  step();
  tap(Key{'P'});
  tap(Key::backspace);
  click(on_gui(the(type::objPause)));
  EXPECT_EQ(count(type::menu), 0);
}

TEST_F(PauseMenu, BackspaceOpensItOnlyWithoutAPad) {
  machine().window.connect_pad(0);
  enter_hall();
  step(60);
  tap(Key::backspace);
  EXPECT_EQ(count(type::menu), 0) << "a pad is in use";
  tap(Key{'P'});
  EXPECT_EQ(count(type::menu), 1);
}

TEST_F(PauseMenu, POpensItAndSwitchesTheFoesPathsInOneStep) {
  open_in_hall();
  EXPECT_TRUE(global(game()).draw_paths);
  tap(Key::backspace);
  ASSERT_TRUE(closes());
  step(60);
  tap(Key{'P'});
  EXPECT_EQ(count(type::menu), 1);
  EXPECT_FALSE(global(game()).draw_paths);
}

TEST_F(PauseMenu, APadOpensWorksAndClosesIt) {
  machine().window.connect_pad(2);
  enter_hall();
  tap(PadButton::start, 2);
  machine().window.pad_axis(2, PadAxis::left_y, 1);
  step(19);
  EXPECT_EQ(the<menu>().selection(), 1);
  step();
  machine().window.pad_axis(2, PadAxis::left_y, 0);
  tap(PadButton::face1, 2);
  EXPECT_EQ(the<menu>().page(), PageId::character);
  tap(PadButton::select, 2);
  EXPECT_TRUE(closes());
}

// On a Mac the pad's vertical axis reads the other way round.
TEST_F(PauseMenu, TheStickMovesTheSelectionItsWayOnEverySystem) {
  for (const auto& [system, row] : {std::pair{SystemType::gnu_linux, 5}, std::pair{SystemType::macos, 1}}) {
    machine().options.system = system;
    restart();
    machine().window.connect_pad(0);
    open_in_hall();
    machine().window.pad_axis(0, PadAxis::left_y, -1);
    step();
    machine().window.pad_axis(0, PadAxis::left_y, 0);
    step();
    EXPECT_EQ(the<menu>().selection(), row) << static_cast<int>(system);
  }
}

// Opening the menu takes the tutorial's hints away.
TEST_F(PauseMenu, OpeningItRemovesTheTutorialsHints) {
  enter_hall();
  world().spawn(type::objTutorialText, 100, 200);
  ASSERT_EQ(count(type::objTutorialText), 1);
  open();
  EXPECT_EQ(count(type::objTutorialText), 0);
}

// Start or Select on any of the four pads opens and closes the menu; the highest pad connected works it.
TEST_F(PauseMenu, EveryPadsStartOrSelectOpensAndClosesItAndTheHighestPadWorksIt) {
  for (const int pad : {0, 3}) {
    for (const auto& [opening, closing] :
         {std::pair{PadButton::start, PadButton::select}, std::pair{PadButton::select, PadButton::start}}) {
      restart();
      machine().window.connect_pad(pad);
      enter_hall();
      step(60);
      tap(opening, pad);
      ASSERT_EQ(count(type::menu), 1) << "pad " << pad;
      step(30);
      tap(closing, pad);
      EXPECT_TRUE(closes()) << "pad " << pad;
    }
  }
  restart();
  machine().window.connect_pad(0);
  machine().window.connect_pad(2);
  open_in_hall();
  tap(PadButton::down, 0);
  EXPECT_EQ(the<menu>().selection(), 0) << "pad 0 is not the menu's";
  tap(PadButton::down, 2);
  EXPECT_EQ(the<menu>().selection(), 1);
  tap(PadButton::up, 2);
  tap(PadButton::up, 2);
  EXPECT_EQ(the<menu>().selection(), 5);
}

TEST_F(PauseMenu, TravelsToUnlockedRoomsOnlyAndSavesNothing) {
  save(save_key::level_unlocked(9), true);
  clear_out(rm_level9);
  enter_hall(rm_level2, "", 2);
  hero().gold = 99;
  open();
  choose({1, 3});
  EXPECT_EQ(the<menu>().page(), PageId::travel1) << "world 2 is locked";
  choose({5, 2, 1});
  EXPECT_EQ(count(type::objGameOver), 0) << "so is world 5's second level";
  EXPECT_EQ(global(game()).level_spawn, 1) << "yet it points the way in";
  choose({0});
  ASSERT_TRUE(reaches(rm_level9, 61));
  step();
  EXPECT_EQ(hero().x, 40);
  EXPECT_EQ(hero().gold, 0);
  EXPECT_EQ(count(type::objControl), 1);

  restart();
  boot();
  tap(Key::space);
  ASSERT_TRUE(reaches(rm_level9, 25)) << "the next run resumes where the journey led";
  open();
  choose({1, 2, 1});
  EXPECT_TRUE(reaches(rm_level2, 61)) << "and still knows the way back";
}

// A restart puts the hero back where he came in.
TEST_F(PauseMenu, ARestartKeepsTheWayIn) {
  enter_hall(rm_level2, "", 2);
  step();
  EXPECT_EQ(hero().x, 600);
  open();
  choose({4});
  ASSERT_TRUE(step_until([&] { return count(type::objPlayer) == 0 || hero().x != 600; }, 120));
  ASSERT_TRUE(step_until([&] { return count(type::objPlayer) == 1; }, 60));
  step();
  EXPECT_EQ(room_id(), rm_level2);
  EXPECT_EQ(hero().x, 600) << "the restart came in by marker 2 again";
}

TEST_F(PauseMenu, TheTravelPagesLeadOnInARingAndEachBackRowOneStepBack) {
  open_in_hall();
  const std::pair<int, PageId> walk[] = {
      {1, PageId::travel1}, {5, PageId::travel2}, {5, PageId::travel3}, {3, PageId::travel1},
      {2, PageId::world1},  {5, PageId::travel1}, {5, PageId::travel2}, {5, PageId::travel3},
      {0, PageId::travel2}, {0, PageId::travel1}, {0, PageId::main},
  };
  for (const auto& [row, page] : walk) {
    choose({row});
    EXPECT_EQ(the<menu>().page(), page) << "after row " << row;
  }
}

// Backspace, X, Z and the pad's second button lead each page back up the tree, whatever the bindings: where
// its Back row leads.
TEST_F(PauseMenu, TheBackKeysLeadEachPageToTheOneAboveIt) {
  using enum PageId;
  const std::pair<PageId, PageId> cases[] = {
      {travel1, main},        {world1, travel1},    {world2, travel1},          {world3, travel1},
      {travel2, travel1},     {world4, travel2},    {world5, travel2},          {world6, travel2},
      {world7, travel2},      {travel3, travel2},   {world8, travel3},          {world9, travel3},
      {character, main},      {settings, main},     {audio, settings},          {language, settings},
      {graphics, settings},   {controls, settings}, {direction_keys, controls}, {action_keys, controls},
      {difficulty, settings}, {scale, settings},
  };
  enter_hall();
  save_key_binding(game(), &KeyBindings::melee, Key{'X'});
  save_key_binding(game(), &KeyBindings::down, Key{'Z'});
  machine().window.connect_pad(1);
  open();
  const std::function<void()> backs[] = {[&] { tap(Key::backspace); }, [&] { tap(Key{'X'}); },
                                         [&] { tap(Key{'Z'}); }, [&] { tap(PadButton::face2, 1); }};
  for (const auto& [page, above] : cases) {
    for (const auto& back : backs) {
      the<menu>().show(page);
      back();
      EXPECT_EQ(the<menu>().page(), above) << static_cast<int>(page);
    }
  }
}

// The dim of three quarters goes by a fortieth a step.
TEST_F(PauseMenu, ResumingFadesTheDimForThirtyStepsAndRestartOrTravelSilencesAll) {
  open_in_hall();
  choose({0});
  int fading = 0;
  for (; count(type::menu) > 0 && fading < 60; ++fading) step();
  EXPECT_EQ(fading, 29) << "after the step of the press";

  for (const std::initializer_list<int> rows : {std::initializer_list<int>{4}, {1, 1}}) {
    open_in_hall();
    game().audio().play(sndSongForest, {.loop = true});
    choose(rows);
    EXPECT_TRUE(machine().mixer.playing().empty()) << *rows.begin();
  }
}

TEST_F(PauseMenu, ExitEndsTheGameAndAClosingMenuTakesNoMoreOrders) {
  open_in_hall();
  choose({5});
  tap(Key::up);
  tap(Key::enter);
  EXPECT_EQ(count(type::objGameOver), 1);
  step(62);
  EXPECT_TRUE(game().ended());
}

TEST_F(PauseMenu, EachHeroKeepsHisGoldAndGainsWhatThePausePaid) {
  enter_hall();
  hero().gold = 10;
  auto& second = static_cast<objPlayer&>(world().spawn(type::objAdventurer, 100, 287));
  second.gold = 500;
  open();
  the<menu>().gold += 5;
  choose({0});
  ASSERT_TRUE(closes());
  EXPECT_EQ(hero().gold, 15);
  EXPECT_EQ(second.gold, 505);
}

TEST_F(PauseMenu, TheCharacterPageShowsThePotionsShare) {
  save(save_key::potion, true);
  save(save_key::melee, 1);
  open_in_hall();
  choose({2, 0});
  EXPECT_TRUE(shows("160 + 32"));
  EXPECT_TRUE(shows("44 + 8.80"));
  tap(Key{'Z'});
  tap(Key::down);
  EXPECT_EQ(the<menu>().selection(), 3) << "leaving the page ended the adjustment";
}

TEST_F(PauseMenu, TheCharacterPageCountsDifficultyAndEveryUpgrade) {
  struct Case {
    int difficulty, armor, melee, ranged, special;
    bool potion;
    std::vector<std::string> figures;
  };
  constexpr int kHasPotionText = 501, kNoPotionText = 502;
  for (const Case& hero : {Case{1, 2, 3, 2, 1, true, {"240 + 48", "52 + 10.40", "24 + 4.80", "95 + 19"}},
                           Case{3, 1, 0, 0, 0, false, {"125", "40", "20", "80"}},
                           Case{0, 0, 2, 5, 4, false, {"190", "48", "30", "140"}},
                           Case{2, 3, 0, 1, 0, false, {"228", "40", "22", "80"}}}) {
    restart();
    save(save_key::difficulty, hero.difficulty);
    save(save_key::armor, hero.armor);
    save(save_key::melee, hero.melee);
    save(save_key::ranged, hero.ranged);
    save(save_key::special, hero.special);
    save(save_key::potion, hero.potion);
    restart();
    open_in_hall();
    choose({2});
    const std::vector<MenuRow>& rows = the<menu>().shown_page().rows;
    for (std::size_t row = 0; row < hero.figures.size(); ++row) {
      EXPECT_EQ(rows[row].options.at(0), hero.figures[row])
          << "difficulty " << hero.difficulty << ", row " << row;
    }
    EXPECT_EQ(rows[4].options.at(0), localized_label(game(), hero.potion ? kHasPotionText : kNoPotionText));
  }
}

TEST_F(PauseMenu, ACaptureWritesItsOwnKeyAndTheDefaultsRowAllEight) {
  open_in_hall();
  choose({3, 2, 1, 2});
  tap(Key{'Q'});
  EXPECT_EQ(machine().memory_saves.read("controls.ini"), "[save1]\ninteraction=\"81\"\n");
  tap(Key::enter);
  the<menu>().show(PageId::controls);
  choose({2});
  EXPECT_EQ(
      machine().memory_saves.read("controls.ini"),
      "[save1]\ndown=\"40\"\ninteraction=\"67\"\njump=\"32\"\nleft=\"37\"\nmelee=\"90\"\nranged=\"88\"\n"
      "right=\"39\"\nup=\"38\"\n");
  EXPECT_TRUE(closes());
}

TEST_F(PauseMenu, VolumesAreSetByKeysAndByDraggingAndSurviveARestart) {
  open_in_hall();
  choose({3, 0, 0});
  hold(Key::left);
  step(50);
  release(Key::left);
  EXPECT_EQ(volumes(game()).master, 1);
  tap(Key::backspace);
  EXPECT_NEAR(volumes(game()).master, 0.5, 1e-9);

  pointer_down({layout().value_x() + 60, layout().row_y(2)});
  step();
  pointer_move({layout().value_x() + 16, layout().row_y(0)});
  step();
  pointer_up({layout().value_x() + 16, layout().row_y(0)});
  step();
  EXPECT_NEAR(machine().mixer.last("sndSongPalace")->gain, 0.125, 1e-6);
  click({layout().value_x() + 48, layout().row_y(1)});

  restart();
  open_in_hall();
  EXPECT_NEAR(machine().mixer.last("sndSongPalace")->gain, 0.125, 1e-6);
  choose({3, 0});
  for (const char* percent : {"50%", "75%", "25%"}) EXPECT_TRUE(shows(percent)) << percent;
}

TEST_F(PauseMenu, DraggingABarMovesItsVolumeButNotTheSelection) {
  open_in_hall();
  choose({3, 0});
  tap(the<menu>().keys.down);
  const Point bar{layout().value_x() + 16, layout().row_y(2)};
  pointer_down(bar);
  step();
  pointer_up(bar);
  step();
  EXPECT_EQ(the<menu>().selection(), 1);
  EXPECT_NEAR(volumes(game()).music, 0.25, 1e-9);
  EXPECT_EQ(volumes(game()).sfx, 1) << "the selected row keeps its level";
}

// A bar is grabbed from 8 left of its start to 16 past its end, within half a pitch of its row; held, it
// follows the finger from 64 left of its start to 64 past its end and six pitches up or down. What it shows
// at the release is saved.
TEST_F(PauseMenu, ABarIsGrabbedNearItAndFollowsTheFingerWithinItsReach) {
  struct Case {
    Point down, to;  // from the bar's start on the master volume's row
    double master;
  };
  open_in_hall();
  const double h = game().screen().gui.height;
  const double p = h < 225 ? std::ceil(32 * h / 224) : 32;
  // A finger that comes down beside the bar and slides onto it grabs it there, so the misses stay put or
  // slide only where a held bar would follow. Inside edges are a tenth of a pixel in.
  const Case cases[] = {
      {{-8, 0}, {-8, 0}, 0},
      {{-8.5, 0}, {-8.5, 0}, 1},
      {{80, 0}, {-32, 0}, 0},
      {{80.5, 0}, {-32, 0}, 1},
      {{16, -p / 2}, {16, -p / 2}, 0.25},
      {{16, -p / 2 - 0.5}, {16, -p / 2 - 0.5}, 1},
      {{32, 0}, {127.9, 6 * p - 0.1}, 1},
      {{32, 0}, {128.5, 0}, 0.5},
      {{32, 0}, {-63.9, 0}, 0},
      {{32, 0}, {-64.5, 0}, 0.5},
      {{32, 0}, {16, 6 * p - 0.1}, 0.25},
      {{32, 0}, {16, 6 * p + 0.5}, 0.5},
  };
  for (const auto& [down, to, master] : cases) {
    save_volume(game(), &Volumes::master, 1);
    restart();
    open_in_hall();
    choose({3, 0});
    ASSERT_EQ(layout().pitch, p);
    const Point start{layout().value_x(), layout().row_y(0)};
    pointer_down({start.x + down.x, start.y + down.y});
    step();
    pointer_move({start.x + to.x, start.y + to.y});
    step();
    pointer_up({start.x + to.x, start.y + to.y});
    step();
    EXPECT_NEAR(volumes(game()).master, master, 1e-9)
        << "down at " << down.x << ", " << down.y << ", then to " << to.x << ", " << to.y;
    EXPECT_NEAR(the<menu>().shown_page().rows[0].value, master, 1e-9) << "as the bar shows it";
  }
}

TEST_F(PauseMenu, ATouchTakesTheRowWhoseBandHoldsItEdgesIncluded) {
  open_in_hall();
  const MenuLayout rows = layout();
  const double left = rows.middle - 144, half = rows.pitch / 2;  // the column ends 16 left of the middle
  const int last = 5;
  const Point away{rows.middle + 1, rows.row_y(0)};
  struct Case {
    Point at;
    int row;
  };
  for (const auto& [at, row] :
       {Case{{left, rows.row_y(0) - half}, 0}, Case{{rows.label_x(), rows.row_y(1) + half}, 2},
        Case{{left, rows.row_y(last) + half}, last}}) {
    pointer_down(at);
    step();
    EXPECT_EQ(the<menu>().selection(), row) << at.x << ", " << at.y;
    pointer_move(away);
    step();
    pointer_up(away);
    step();
  }
  ASSERT_EQ(the<menu>().page(), PageId::main) << "a touch let go off the column confirms nothing";

  for (const double outside : {left - 1, rows.middle - 15}) {
    pointer_down({outside, rows.row_y(3)});
    step();
    EXPECT_EQ(the<menu>().selection(), last) << "beside the column at " << outside;
    pointer_up({outside, rows.row_y(3)});
    step();
  }

  // Below the last row the column reaches one pitch further: there a touch holds on, and beyond it lets go.
  for (const double below : {rows.pitch + half + 1, rows.pitch + half}) {
    pointer_down({left, rows.row_y(last)});
    step();
    pointer_move({left, rows.row_y(last) + below});
    step();
    pointer_up({left, rows.row_y(last) + below});
    step();
  }
  EXPECT_EQ(count(type::objGameOver), 1) << "the second touch chose the last row, the exit";
}

TEST_F(PauseMenu, EachVolumeRowWritesItsOwnKeyAlone) {
  machine().memory_saves.write("music.ini", "[save1]\nsfx volume=2\n");
  open_in_hall();
  choose({3, 0, 0});
  hold(Key::left);
  step(7);  // seven hundredths off, as the sums of doubles go: a shade less than 0.93
  release(Key::left);
  tap(Key::enter);
  const Ini file(machine().memory_saves.read("music.ini").value());
  EXPECT_EQ(file.number("save1", "master volume", 1), the<menu>().selected_row().value) << "to the last bit";
  EXPECT_EQ(file.find("save1", "music volume"), nullptr);
  EXPECT_EQ(*file.find("save1", "sfx volume"), "2") << "what the player wrote stands";
}

TEST_F(PauseMenu, DifficultyScaleAndLanguageSurviveARestart) {
  machine().window.display = {2160, 1080};
  open_in_hall();
  choose({3, 3, 2, 4, 4, 1});
  ASSERT_TRUE(closes());
  EXPECT_EQ(game().view().height, 196);
  open();
  choose({3, 1, 3});
  EXPECT_TRUE(closes()) << "a language closes the menu";
  restart();
  boot();
  EXPECT_EQ(global(game()).difficulty, 2);
  EXPECT_EQ(global(game()).language, Language::korean);
  EXPECT_EQ(game().view().height, 196);
}

TEST_F(PauseMenu, ACaptureBindsRealKeysAloneTheLastOfThemHolding) {
  open_in_hall();
  choose({3, 2, 0});
  click(label(2));
  step(3);
  EXPECT_EQ(key_bindings(game()).right, Key::right);
  tap(Key{'X'});
  tap(Key{'D'});
  click(label(1));
  tap(Key::enter);
  tap(Key{'Z'});
  EXPECT_EQ(the<menu>().page(), PageId::controls);
  EXPECT_EQ(key_bindings(game()).left, Key::left);

  the<menu>().close();
  ASSERT_TRUE(closes());
  hold(Key{'D'});
  step(20);
  EXPECT_GT(hero().x, 50);
  release(Key{'D'});

  restart();
  open_in_hall();
  EXPECT_EQ(key_bindings(game()).right, Key{'D'});
  choose({3, 2, 2});
  restart();
  EXPECT_EQ(key_bindings(game()).right, Key::right);
}

// Each row of the two bindings pages captures its own move: up, left, right and down; sword, bow, interaction
// and jump. The others keep their keys.
TEST_F(PauseMenu, EachBindingRowCapturesItsOwnMove) {
  struct Case {
    PageId page;
    int row;
    Binding binding;
  };
  const Case cases[] = {
      {PageId::direction_keys, 0, &KeyBindings::up},       {PageId::direction_keys, 1, &KeyBindings::left},
      {PageId::direction_keys, 2, &KeyBindings::right},    {PageId::direction_keys, 3, &KeyBindings::down},
      {PageId::action_keys, 0, &KeyBindings::melee},       {PageId::action_keys, 1, &KeyBindings::ranged},
      {PageId::action_keys, 2, &KeyBindings::interaction}, {PageId::action_keys, 3, &KeyBindings::jump},
  };
  const Key captured{'Q'};
  for (const auto& [page, row, binding] : cases) {
    save_default_key_bindings(game());
    restart();
    open_in_hall();
    the<menu>().show(page);
    choose({row});
    tap(captured);
    tap(Key::enter);
    KeyBindings expected;
    expected.*binding = captured;
    const KeyBindings bound = key_bindings(game());
    for (const Binding each :
         {&KeyBindings::up, &KeyBindings::down, &KeyBindings::left, &KeyBindings::right, &KeyBindings::jump,
          &KeyBindings::melee, &KeyBindings::ranged, &KeyBindings::interaction}) {
      EXPECT_EQ(bound.*each, expected.*each) << "page " << static_cast<int>(page) << ", row " << row;
      EXPECT_EQ(the<menu>().keys.*each, expected.*each)
          << "page " << static_cast<int>(page) << ", row " << row;
    }
  }
}

// Q sizes the window and P opens the menu, but a press that a capture binds does nothing else, nor does the
// Enter that ends the capture.
TEST_F(PauseMenu, APressThatACaptureBindsDoesNothingElse) {
  machine().window.display = {352 * 3, 198 * 3};
  open_in_hall();
  const Size surface = game().screen().surface;
  the<menu>().show(PageId::action_keys);
  choose({3});
  tap(Key{'Q'});
  EXPECT_EQ(key_bindings(game()).jump, Key{'Q'});
  tap(Key{'P'});
  tap(Key::enter);
  EXPECT_EQ(key_bindings(game()).jump, Key{'P'});
  EXPECT_EQ(game().screen().surface, surface) << "Q sized the window";
  EXPECT_EQ(count(type::menu), 1);
  EXPECT_EQ(the<menu>().page(), PageId::action_keys);

  // With the capture over, the keys that no move has taken work again.
  tap(Key{'Q'});
  EXPECT_NE(game().screen().surface, surface);
}

// The bindings pages show the arrows by name and a letter or digit as itself; other keys by a readable name.
TEST_F(PauseMenu, TheBindingsPagesNameEachKey) {
  open_in_hall();
  choose({3, 2, 0});
  for (const char* shown : {"UP KEY", "LEFT KEY", "RIGHT KEY", "DOWN KEY"})
    EXPECT_TRUE(shows(shown)) << shown;
  the<menu>().show(PageId::action_keys);
  step();
  for (const char* shown : {"Z", "X", "C", "SPACE"}) EXPECT_TRUE(shows(shown)) << shown;

  const std::pair<Key, std::string_view> names[] = {
      {Key{'A'}, "A"},     {Key{'0'}, "0"},         {Key{'9'}, "9"},     {Key::f1, "F1"},
      {Key::f12, "F12"},   {Key::numpad0, "NUM 0"}, {Key{105}, "NUM 9"}, {Key{106}, "NUM *"},
      {Key{107}, "NUM +"}, {Key{109}, "NUM -"},     {Key{110}, "NUM ."}, {Key::escape, "ESC"},
  };
  for (const auto& [key, name] : names) EXPECT_EQ(key_name(key), name) << number_of(key);
}

TEST_F(PauseMenu, EveryLabelExistsAndFitsInEveryLanguage) {
  boot();
  constexpr int kRoom = 352 / 2 - 16 - 8;
  for (int language = 0; language < kLanguages; ++language) {
    global(game()).language = static_cast<Language>(language);
    for (const auto& [page, table] : create_menu_pages(game())) {
      for (const MenuRow& row : table.rows) {
        EXPECT_LE(text_width(font3, row.label), kRoom) << row.label;
        EXPECT_EQ(row.label.find("No String"), std::string::npos);
      }
    }
  }
}

// Every world page, as the travel pages name and lock them: four levels by the world's name and number, then
// its boss, each leading to its own room and opened by the flag of the level that the room is named for.
TEST_F(PauseMenu, EachWorldPageNamesItsRoomsAndOpensThemByTheirOwnFlags) {
  struct World {
    PageId page, travel;
    int entrance_row, name_text, boss_text;
    std::array<int, 4> levels;
  };
  const World worlds[] = {
      {PageId::world1, PageId::travel1, 2, 512, 513, {1, 2, 3, 4}},
      {PageId::world2, PageId::travel1, 3, 514, 548, {5, 6, 7, 8}},
      {PageId::world3, PageId::travel1, 4, 515, 549, {13, 14, 15, 16}},
      {PageId::world4, PageId::travel2, 1, 516, 550, {17, 18, 19, 20}},
      {PageId::world5, PageId::travel2, 2, 517, 551, {9, 10, 11, 12}},
      {PageId::world6, PageId::travel2, 3, 518, 552, {21, 22, 23, 24}},
      {PageId::world7, PageId::travel2, 4, 519, 553, {25, 26, 27, 28}},
      {PageId::world8, PageId::travel3, 1, 520, 554, {29, 30, 31, 32}},
      {PageId::world9, PageId::travel3, 2, 521, 555, {33, 34, 35, 36}},
  };
  // Every third level and every odd boss is open; level 1 is open on every save.
  const auto level_open = [](int level) { return level == 1 || level % 3 == 0; };
  for (int level = 2; level <= 36; ++level) save(save_key::level_unlocked(level), level_open(level));
  for (int world = 1; world <= 9; ++world) save(save_key::boss_unlocked(world), world % 2 == 1);
  boot();
  const std::map<PageId, MenuPage> pages = create_menu_pages(game());
  for (int world = 1; world <= 9; ++world) {
    const World& expected = worlds[world - 1];
    SCOPED_TRACE(fmt::format("world {}", world));
    const std::vector<MenuRow>& rows = pages.at(expected.page).rows;
    ASSERT_EQ(rows.size(), 6u);
    const std::string name = localized_label(game(), expected.name_text);
    for (int row = 0; row < 5; ++row) {
      const bool boss = row == 4;
      // World 3's second row is written without a space before its dash.
      const char* dash = world == 3 && row == 1 ? "- " : " - ";
      EXPECT_EQ(rows[row].label, boss ? localized_label(game(), expected.boss_text)
                                      : fmt::format("{}{}{}", name, dash, row + 1));
      EXPECT_EQ(rows[row].room, static_cast<RoomId>(7 + 5 * (world - 1) + row)) << row;
      EXPECT_EQ(rows[row].unlocked, boss ? world % 2 == 1 : level_open(expected.levels[row])) << row;
    }
    EXPECT_EQ(rows[5].target, expected.travel);
    const MenuRow& entrance = pages.at(expected.travel).rows.at(expected.entrance_row);
    EXPECT_EQ(entrance.target, expected.page);
    EXPECT_EQ(entrance.unlocked, level_open(expected.levels[0]));
  }
}

// The labels of the other pages, by the text that each row shows.
TEST_F(PauseMenu, EachSettingsPageShowsItsRowsInOrder) {
  const std::pair<PageId, std::vector<int>> cases[] = {
      {PageId::main, {503, 504, 505, 506, 507, 508}},
      {PageId::travel1, {509, 510, 556, 557, 558, 511}},
      {PageId::travel2, {509, 559, 560, 561, 562, 511}},
      {PageId::travel3, {509, 563, 564, 511}},
      {PageId::character, {522, 523, 524, 525, 526, 509}},
      {PageId::settings, {527, 528, 529, 530, 531, 509}},
      {PageId::audio, {532, 533, 534, 509}},
      {PageId::controls, {910, 911, 912, 509}},
      {PageId::direction_keys, {913, 914, 915, 916, 509}},
      {PageId::action_keys, {917, 918, 919, 920, 509}},
      {PageId::difficulty, {539, 540, 541, 542, 509}},
      {PageId::scale, {543, 544, 509}},
  };
  boot();
  const std::map<PageId, MenuPage> pages = create_menu_pages(game());
  for (const auto& [page, texts] : cases) {
    std::vector<std::string> expected, shown;
    for (const int text : texts) expected.push_back(localized_label(game(), text));
    for (const MenuRow& row : pages.at(page).rows) shown.push_back(row.label);
    EXPECT_EQ(shown, expected) << static_cast<int>(page);
  }

  // On a phone the controls row opens the layout editor.
  machine().options.system = SystemType::android;
  restart();
  boot();
  const std::map<PageId, MenuPage> phone = create_menu_pages(game());
  std::vector<std::string> settings;
  for (const MenuRow& row : phone.at(PageId::settings).rows) settings.push_back(row.label);
  EXPECT_EQ(settings.at(2), localized_label(game(), 529));
  EXPECT_EQ(settings.at(3), localized_label(game(), 530));
  EXPECT_EQ(phone.at(PageId::settings).rows.at(2).kind, RowKind::menu_action_script);
}

// The top row is taken by touch as every other: a tap on Resume, with the selection elsewhere, closes the
// menu.
TEST_F(PauseMenu, ATapOnTheTopRowTakesItFromAnyOther) {
  open_in_hall();
  tap(the<menu>().keys.down);
  tap(the<menu>().keys.down);
  click(label(0));
  EXPECT_TRUE(closes());
}

// A bar held by key goes a hundredth a step and stops at its ends; a choice stops at its last option.
TEST_F(PauseMenu, AdjustmentsStopAtTheirEnds) {
  open_in_hall();
  choose({3, 0, 0});
  hold(Key::right);
  step(5);
  release(Key::right);
  EXPECT_EQ(the<menu>().selected_row().value, 1);
  tap(Key::enter);
  EXPECT_EQ(volumes(game()).master, 1);

  choose({1});
  hold(Key::left);
  step(120);
  release(Key::left);
  EXPECT_TRUE(shows("0%"));
  EXPECT_FALSE(shows("1%"));
  tap(Key::enter);
  EXPECT_EQ(volumes(game()).sfx, 0);

  tap(Key::enter);
  hold(Key::right);
  step(30);
  release(Key::right);
  EXPECT_TRUE(shows("30%")) << "and goes back from there at once";
  tap(Key::enter);
  EXPECT_NEAR(volumes(game()).sfx, 0.3, 1e-9);

  the<menu>().show(PageId::main);
  choose({2, 0});
  tap(Key::right);
  EXPECT_EQ(the<menu>().selected_row().value, 0) << "a figure has one option";
  tap(Key::left);
  EXPECT_EQ(the<menu>().selected_row().value, 0);
}

// While a key is captured every key but Enter is bound, the menu's back keys and arrows too; Space is bound
// and also ends the capture, as it confirms.
TEST_F(PauseMenu, ACaptureBindsEveryKeyButEnterAndSpaceEndsIt) {
  open_in_hall();
  choose({3, 2, 1, 3});
  for (const Key key : {Key::backspace, Key{'X'}, Key{'Z'}, Key::left, Key::escape, Key{'7'}}) {
    tap(key);
    EXPECT_EQ(key_bindings(game()).jump, key) << number_of(key);
  }
  EXPECT_EQ(the<menu>().page(), PageId::action_keys);
  tap(Key::space);
  EXPECT_EQ(key_bindings(game()).jump, Key::space);
  tap(Key{'K'});
  EXPECT_EQ(key_bindings(game()).jump, Key::space) << "Space ended the capture";
}

// Held, the stick moves the selection at once and then every twentieth step; the other way waits its turn.
TEST_F(PauseMenu, AHeldStickMovesOneRowAtOnceThenOneEveryTwentySteps) {
  machine().window.connect_pad(0);
  open_in_hall();
  struct Case {
    double x, y;
    int steps, moved;
  };
  for (const auto& [x, y, steps, moved] :
       {Case{0, 0.6, 1, 1}, Case{0, 0.6, 19, 1}, Case{0, 0.6, 20, 2}, Case{0, 0.6, 40, 3},
        Case{0.9, 0.6, 41, 3}, Case{0, -0.6, 20, -2}, Case{0, 0.5, 30, 0}, Case{0.9, 0, 30, 0}}) {
    for (int tries = 0; tries < 6 && the<menu>().selection() != 0; ++tries) tap(the<menu>().keys.up);
    machine().window.pad_axis(0, PadAxis::left_x, x);
    machine().window.pad_axis(0, PadAxis::left_y, y);
    step(steps);
    EXPECT_EQ(the<menu>().selection(), (moved + 6) % 6) << x << ", " << y << " for " << steps;
    machine().window.pad_axis(0, PadAxis::left_x, 0);
    machine().window.pad_axis(0, PadAxis::left_y, 0);
    step();
  }
}

// A capture binds the last key that went down, also one that went down before it began: begun with Space it
// binds Space at once, begun with the pad the key pressed last on the keyboard, and the next key replaces
// either. Begun with Enter it binds nothing until a key.
TEST_F(PauseMenu, ACaptureBindsAtOnceTheLastKeyPressedBeforeIt) {
  machine().window.connect_pad(0);
  open_in_hall();
  choose({3, 2, 0});
  tap(the<menu>().keys.down);
  tap(Key::space);
  EXPECT_EQ(key_bindings(game()).left, Key::space);
  tap(Key{'A'});
  EXPECT_EQ(key_bindings(game()).left, Key{'A'});
  tap(Key::enter);

  tap(the<menu>().keys.down);
  tap(PadButton::face1, 0);
  EXPECT_EQ(key_bindings(game()).right, Key::down);
  tap(Key{'D'});
  EXPECT_EQ(key_bindings(game()).right, Key{'D'});
  tap(Key::enter);

  tap(the<menu>().keys.down);
  tap(Key::enter);
  step(3);
  EXPECT_EQ(key_bindings(game()).down, Key::down);
  EXPECT_EQ(key_bindings(game()).left, Key{'A'});
}

}  // namespace
}  // namespace corvaleth
