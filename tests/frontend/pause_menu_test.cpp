#include "catalog/fonts.h"
#include "catalog/sounds.h"
#include "core/localization.h"
#include "core/settings/volumes.h"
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
    int difficulty, armor, melee, special;
    bool potion;
    std::vector<std::string> figures;
  };
  for (const Case& hero : {Case{1, 2, 3, 1, true, {"240 + 48", "52 + 10.40", "20 + 4", "95 + 19"}},
                           Case{3, 1, 0, 0, false, {"125", "40", "20", "80"}}}) {
    restart();
    save(save_key::difficulty, hero.difficulty);
    save(save_key::armor, hero.armor);
    save(save_key::melee, hero.melee);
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

TEST_F(PauseMenu, ATouchTakesTheRowWhoseBandHoldsItEdgesIncluded) {
  open_in_hall();
  const MenuLayout rows = layout();
  const double left = rows.label_x() - MenuLayout::kLabelWidth, half = rows.pitch / 2;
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

TEST_F(PauseMenu, ACaptureBindsOnlyARealKeyPressedDuringIt) {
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

}  // namespace
}  // namespace corvaleth
