#include "core/flow/display_manager.h"
#include "core/localization.h"
#include "frontend/panel/question_panel.h"
#include "frontend/reward/reward_button.h"
#include "frontend/reward/reward_card.h"
#include "frontend/screens/consent.h"
#include "frontend/screens/language_flags.h"
#include "frontend/screens/start_text.h"
#include "frontend/screens/title.h"
#include "frontend/store/store_settings.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

// ---- The first run.

class FirstRun : public FlowTest {
 protected:
  static constexpr int kSkipSteps = 64 + 25 + 2;

  Point accept_button() { return on_gui(*world().all(type::objPrivacyAccept).back()); }
  bool hears_the_first_chapter(const std::function<void()>& go_on) {
    for (int presses = 0; presses < 200 && count(type::obj_textbox) > 0; ++presses) go_on();
    return saved(save_key::dialogue) == 1;
  }
};

TEST_F(FirstRun, TheKeyboardAloneLeadsToTheTownAndTheNextRunResumesThere) {
  boot();
  tap(Key::enter);
  EXPECT_EQ(count(type::objTransitionOut), 0) << "no age is given yet";
  tap(Key::right);
  tap(Key::enter);
  tap(Key::enter);
  EXPECT_EQ(count(type::objTransitionOut), 1);
  ASSERT_TRUE(reaches(rm_language, 25));
  tap(Key::left);
  tap(Key::enter);
  ASSERT_TRUE(reaches(rm_intro, 25));
  ASSERT_TRUE(reaches(rm_town, 6000));
  EXPECT_TRUE(hears_the_first_chapter([&] { tap(Key::enter); }));

  restart();
  boot();
  EXPECT_EQ(global(game()).language, Language::russian);
  tap(Key::space);
  EXPECT_TRUE(reaches(rm_town, 25));
}

TEST_F(FirstRun, TheMouseAloneLeadsToTheTown) {
  boot();
  click(on_gui(*world().all(type::objPrivacyAge).back()));
  EXPECT_TRUE(saved(save_key::privacy));
  pointer_down({10, 150});
  step();
  pointer_up(accept_button());
  step();
  EXPECT_EQ(count(type::objTransitionOut), 0) << "the press began elsewhere";
  click(accept_button());
  ASSERT_TRUE(reaches(rm_language, 25));
  click(on_gui(*world().all(type::objLanguageFlags).back()));
  ASSERT_TRUE(reaches(rm_intro, 25));
  EXPECT_EQ(saved(save_key::language), Language::french);
  step(200);
  const Point ring = on_gui(the(type::objSkipIntro));
  pointer_down(ring);
  ASSERT_TRUE(reaches(rm_town, kSkipSteps));
  pointer_up(ring);
  EXPECT_TRUE(hears_the_first_chapter([&] { click({176, 60}); }));

  restart();
  boot();
  click({176, 100});
  EXPECT_TRUE(reaches(rm_town, 25));
}

TEST_F(FirstRun, APadAloneLeadsToTheTownOnEverySystem) {
  for (const SystemType system : {SystemType::gnu_linux, SystemType::android, SystemType::ios}) {
    machine().options.system = system;
    save(save_key::first_game, true);
    save(save_key::dialogue, 0);
    restart();
    machine().window.connect_pad(1);
    boot();
    tap(PadButton::right, 1);
    tap(PadButton::face1, 1);
    ASSERT_TRUE(reaches(rm_language, 25));
    // Where there is a wheel the pad turns it, and only an age button writes "privacy".
    EXPECT_EQ(saved(save_key::privacy), system == SystemType::ios) << static_cast<int>(system);
    EXPECT_EQ(saved(save_key::personalized_ads), system == SystemType::ios)
        << "the wheel turned to 1 is a child's age; on iOS the pad took the 16+ button";
    tap(PadButton::face1, 1);
    ASSERT_TRUE(reaches(rm_intro, 25));
    run_script("pad hold face1 1");
    ASSERT_TRUE(reaches(rm_town, kSkipSteps));
    run_script("pad release face1 1");
    EXPECT_TRUE(hears_the_first_chapter([&] { tap(PadButton::face1, 1); }));

    restart();
    machine().window.connect_pad(1);
    boot();
    tap(PadButton::face1, 1);
    EXPECT_TRUE(reaches(rm_town, 25));
  }
}

// Every button of the consent screen sounds as the pointer comes onto it and as it leaves, also Accept and
// Policy while they are hidden.
TEST_F(FirstRun, ThePointerSoundsAsItComesOntoAButtonAndLeavesIt) {
  boot();
  const std::vector<Instance*> buttons = world().all(type::objPrivacyAge);
  std::vector<Instance*> all = buttons;
  for (Instance* hidden : world().all(type::objPrivacyAccept)) all.push_back(hidden);
  ASSERT_EQ(all.size(), 4u);
  const Point aside{10, 10};
  pointer_move(aside);
  step();
  for (const Instance* button : all) {
    const int hovers = machine().mixer.count("sndHover"), leaves = machine().mixer.count("sndLeave");
    pointer_move(on_gui(*button));
    step();
    EXPECT_EQ(machine().mixer.count("sndHover") - hovers, 1);
    pointer_move(aside);
    step();
    EXPECT_EQ(machine().mixer.count("sndLeave") - leaves, 1);
  }
  EXPECT_EQ(count(type::objTransitionOut), 0);
}

TEST_F(FirstRun, TheAgeShownOnTheWheelDecides) {
  struct Case {
    int turns, shown;
    bool adult;
  };
  const Case cases[]{{15, 15, false},  {16, 16, true},   {-1, 99, true}, {-90, 10, false},
                     {110, 10, false}, {100, 100, true}, {101, 1, false}};
  for (const auto& [turns, shown, adult] : cases) {
    restart();
    boot();
    for (int turn = 0; turn < std::abs(turns); ++turn) tap(turns > 0 ? Key::right : Key::left);
    EXPECT_EQ(the<objAgeSelector>().shown_age(), shown) << turns;
    tap(Key::enter);
    EXPECT_EQ(saved(save_key::personalized_ads), adult) << turns;
  }
}

TEST_F(FirstRun, TheWheelFollowsTapsAndDrags) {
  boot();
  const Point wheel = on_gui(the<objAgeSelector>());
  EXPECT_EQ(wheel.x, game().view().width / 2) << "in the middle of the view";
  click({wheel.x + 64, wheel.y});
  EXPECT_EQ(the<objAgeSelector>().shown_age(), 2);
  pointer_down({300, 170});
  step();
  pointer_move({160, 170});
  step(10);
  pointer_up({160, 170});
  step(30);
  EXPECT_EQ(the<objAgeSelector>().shown_age(), 16);

  // A flick coasts on, each step nine tenths of the last: ten times its last movement in all.
  pointer_down({300, 170});
  step();
  for (int x = 290; x >= 250; x -= 10) {
    pointer_move({1.0 * x, 170});
    step();
  }
  pointer_up({250, 170});
  step(120);
  EXPECT_EQ(the<objAgeSelector>().shown_age(), 16 + 5 + 10);

  // Each box is 32 wide: four taps on the fifth box to the right add twenty years.
  for (int tap = 0; tap < 4; ++tap) click({wheel.x + 5 * 32, wheel.y});
  EXPECT_EQ(the<objAgeSelector>().shown_age(), 31 + 20);
  click({wheel.x - 3 * 32, wheel.y + 16});
  EXPECT_EQ(the<objAgeSelector>().shown_age(), 31 + 17) << "the box's lower edge";
  click({wheel.x - 3 * 32, wheel.y + 16.5});
  EXPECT_EQ(the<objAgeSelector>().shown_age(), 31 + 17) << "below the boxes";
}

// Arrows and the pad's d-pad turn the choice among the first three languages only, and round.
TEST_F(FirstRun, TheArrowsTurnAmongTheFirstThreeLanguages) {
  struct Case {
    std::vector<int> turns;  // 1 right, -1 left
    Language chosen;
  };
  const Case cases[] = {
      {{1}, Language::spanish},  {{1, 1}, Language::russian},   {{1, 1, 1}, Language::english},
      {{-1}, Language::russian}, {{-1, -1}, Language::spanish}, {{1, -1}, Language::english},
  };
  machine().window.connect_pad(0);
  for (const auto& [turns, chosen] : cases) {
    restart();
    machine().window.connect_pad(0);
    enter(rm_language);
    step(2);
    const int hovers = machine().mixer.count("sndHover");
    for (const int turn : turns) {
      tap(turn > 0 ? Key::right : Key::left);
      tap(turn > 0 ? PadButton::right : PadButton::left);
      tap(turn > 0 ? Key::left : Key::right);
    }
    EXPECT_EQ(global(game()).language, chosen) << turns.size();
    EXPECT_EQ(machine().mixer.count("sndHover") - hovers, 3 * std::ssize(turns)) << "one sound a turn";
    const int selects = machine().mixer.count("sndSelect");
    tap(Key::enter);
    EXPECT_EQ(count(type::objTransitionOut), 1);
    EXPECT_EQ(machine().mixer.count("sndSelect") - selects, 1);
  }
}

// The pad's stick turns the language at once and then once every 25 steps while it is held.
TEST_F(FirstRun, TheStickTurnsTheLanguageAtOnceThenEveryTwentyFiveSteps) {
  machine().window.connect_pad(0);
  enter(rm_language);
  step(2);
  machine().window.pad_axis(0, PadAxis::left_x, 0.6);
  step(20);
  EXPECT_EQ(global(game()).language, Language::spanish);
  step(10);
  EXPECT_EQ(global(game()).language, Language::russian);
  machine().window.pad_axis(0, PadAxis::left_x, 0);
  step();
}

// A second flag tapped while the screen fades out still changes the language: the last one tapped is kept.
TEST_F(FirstRun, TheLastFlagTappedBeforeTheIntroIsKept) {
  enter(rm_language);
  step(2);
  std::vector<Instance*> flags = world().all(type::objLanguageFlags);
  ASSERT_EQ(flags.size(), 5u);
  click(on_gui(*flags.back()));
  EXPECT_EQ(count(type::objTransitionOut), 1);
  step(10);
  click(on_gui(*flags[1]));
  ASSERT_TRUE(reaches(rm_intro, 25));
  EXPECT_EQ(saved(save_key::language), Language::spanish);
}

// A count of the stick starts a rest of 25 steps that runs down whether the stick is held or not; only a lean
// past half way counts.
TEST_F(FirstRun, AfterEachTurnTheStickRestsTwentyFiveStepsHeldOrNot) {
  machine().window.connect_pad(0);
  enter(rm_language);
  step(2);
  const auto lean = [&](double x) { machine().window.pad_axis(0, PadAxis::left_x, x); };
  const auto chosen = [&] { return global(game()).language; };
  const int hovers = machine().mixer.count("sndHover");

  lean(0.5);
  step(30);
  EXPECT_EQ(chosen(), Language::english) << "half way is not a push yet";
  lean(0.51);
  step();
  EXPECT_EQ(chosen(), Language::spanish) << "at once";
  step(24);
  EXPECT_EQ(chosen(), Language::spanish) << "24 steps after the turn";
  step();
  EXPECT_EQ(chosen(), Language::russian) << "25 steps after the turn";
  lean(0);
  step(3);
  lean(-0.51);
  step(21);
  EXPECT_EQ(chosen(), Language::russian) << "let go and pushed the other way within the rest";
  step();
  EXPECT_EQ(chosen(), Language::spanish) << "as the rest ends";
  EXPECT_EQ(machine().mixer.count("sndHover") - hovers, 3);
  lean(0);
  step();
}

// The screens are laid out for 352 x 224 and shift by a hundred pixels for each unit of aspect they lack, to
// the nearest whole pixel.
TEST_F(FirstRun, TheScreensShiftByTheDisplaysShape) {
  const auto places = [&](Size display) {
    machine().window.display = display;
    save(save_key::first_game, true);
    restart();
    boot();
    step(2);
    std::vector<double> heights;
    for (const TypeId type : {type::objPrivacyAge, type::objPrivacyAccept}) {
      for (const Instance* element : world().all(type)) heights.push_back(element->y);
    }
    return heights;
  };
  const std::vector<double> laid_out = places({1408, 896});
  ASSERT_FALSE(laid_out.empty());
  const std::pair<Size, double> cases[] = {
      {{1920, 1080}, -21}, {{1024, 768}, 24}, {{2500, 1000}, -23}, {{1000, 1000}, 27}};
  for (const auto& [display, shift] : cases) {
    const std::vector<double> shifted = places(display);
    ASSERT_EQ(shifted.size(), laid_out.size());
    for (std::size_t element = 0; element < shifted.size(); ++element) {
      EXPECT_EQ(shifted[element] - laid_out[element], shift) << display.width << " x " << display.height;
    }
  }
}

// ---- The title and its daily reward.

class Title : public FlowTest {
 protected:
  static constexpr double kHour = 3600;

  void launch(double hours_later = 0) {
    save(save_key::first_game, false);
    machine().clock.advance_seconds(hours_later * kHour);
    restart();
    boot();
    step(150);
  }
  void open_rewards() {
    click(on_gui(the<objDailyRewardButton>()));
    step(120);
  }
  std::vector<int> offers() {
    std::vector<int> rewards;
    for (const objDailyReward* card : world().all<objDailyReward>()) rewards.push_back(card->reward);
    return rewards;
  }
};

TEST_F(Title, ResumesInTheLastRoomUnlessRIsPressedTwice) {
  save(save_key::last_level, rm_level7);
  save(save_key::spawn_point, 2);
  save(save_key::gold, 50);
  launch();
  EXPECT_TRUE(game().audio().is_playing(sndSongTitle));
  clear_out(rm_level7);
  tap(Key{'R'});
  EXPECT_TRUE(shows("Press R again to erase your save"));
  click({176, 100});
  tap(Key{'R'});
  ASSERT_TRUE(reaches(rm_level7, 25));
  EXPECT_EQ(saved(save_key::gold), 50);

  launch();
  tap(Key{'R'});
  tap(Key{'R'});
  ASSERT_TRUE(reaches(rm_town, 25));
  EXPECT_EQ(saved(save_key::gold), 0);
  EXPECT_EQ(global(game()).level_spawn, 1);
}

// The start text listens from the title's first steps, before the sword has come in.
TEST_F(Title, ATouchBeforeTheSwordLandsAlreadyStartsTheGame) {
  save(save_key::first_game, false);
  restart();
  boot();
  ASSERT_TRUE(step_until([&] { return count(type::objStart) > 0; }, 20));
  step(2);
  ASSERT_FALSE(the<objTitleSword>().start);
  click({176, 150});
  EXPECT_EQ(count(type::objTransitionOut), 1);
  EXPECT_TRUE(reaches(rm_town, 25));
}

TEST_F(Title, OffersTheErasureInThePlayersLanguage) {
  save(save_key::language, Language::spanish);
  launch();
  tap(Key{'R'});
  EXPECT_TRUE(shows("Pulsa R otra vez para borrar tu partida"));
}

TEST_F(Title, TheLogoSteadiesTheViewOnlyWhileItShrinks) {
  save(save_key::first_game, false);
  restart();
  boot();
  const auto logo = [&]() -> objTitle& { return the<objTitle>(); };
  for (int waited = 0; waited < 300 && (count(type::objTitle) == 0 || !logo().start); ++waited) step();
  step(50);  // the blow's jolts are over
  View& view = game().view();
  const auto knocked_then = [&](int steps) {
    view.x = view.y = 3;
    step(steps);
    return Point{view.x, view.y};
  };
  ASSERT_LT(logo().image_xscale, 1.07) << "it still grows";
  EXPECT_EQ(knocked_then(10).x, 3);

  double before = logo().image_xscale;
  for (int waited = 0; waited < 200 && at_least(logo().image_xscale, before); ++waited) {
    before = logo().image_xscale;
    step();
  }
  const Point steadied = knocked_then(10);
  EXPECT_NEAR(steadied.x, 2, 1e-9);
  const Point at_rest = knocked_then(40);
  EXPECT_EQ(at_rest.x, 0) << "it comes back to the room's top left corner and stays";
  EXPECT_EQ(at_rest.y, 0);
  EXPECT_LT(steadied.y, 2) << "the layers' own pan brings it down faster";
}

// The view comes down from a view height above the room, each logo layer closing a tenth of its gap in every
// step (19 % with both), while each layer drops 7 % of the way to the logo's height.
TEST_F(Title, TheViewPansDownAndTheLogosDropInByTheirShares) {
  save(save_key::first_game, false);
  restart();
  boot();
  ASSERT_TRUE(step_until([&] { return count(type::objTitle) > 0 && count(type::objTitle2) > 0; }, 100));
  const View& view = game().view();
  const double rest = the<objTitle2>().y + 0;  // before its first drop
  const double aspect = std::clamp(display_aspect(game()), 1.3, 2.5);
  const double logo_height = 0.44 * view.height - (352.0 / 224 - aspect) * 0.5;
  ASSERT_LT(view.y, -10);
  for (int steps = 1; steps <= 12; ++steps) {
    const double view_was = view.y, logo_was = the<objTitle2>().y;
    step();
    EXPECT_NEAR(view.y, view_was * 0.81, 1e-6) << "step " << steps;
    EXPECT_NEAR(the<objTitle2>().y, logo_was + 0.07 * (logo_height - logo_was), 1e-6) << "step " << steps;
  }
  EXPECT_LT(rest, 0) << "the logo starts above the room";
}

TEST_F(Title, TheLogoAndTheSwordComeToRestAtTheHeightOfTheDisplaysShape) {
  save(save_key::first_game, false);
  restart();
  boot();
  step(400);
  const double aspect = std::clamp(display_aspect(game()), 1.3, 2.5);
  const double height = 0.44 * game().view().height - (352.0 / 224 - aspect) * 0.5;
  EXPECT_NEAR(the<objTitle>().y, height, 1e-6);
  EXPECT_NEAR(the<objTitle2>().y, height, 1e-6);
  EXPECT_NEAR(the<objTitleSword>().y, height, 1e-6);
}

// The title clamps the display's shape to 1.3..2.5, or to 1.3..1.8 at the narrow scale setting. The start
// text, placed at 206 for 352 x 224, moves by a hundred pixels for each unit of aspect the display lacks (to
// the nearest pixel) and must still stand inside the view; the logo comes to rest at 0.44 of the view's
// height, half a pixel higher for each unit.
TEST_F(Title, TheStartTextAndTheLogoStandByTheDisplaysShapeAndThePromptShows) {
  struct Display {
    Size size;
    bool widest;    // the scale setting
    double aspect;  // clamped
    int view_height;
  };
  const Display displays[] = {
      {{2500, 1000}, true, 2.5, 141},           {{2500, 1000}, false, 1.8, 196},
      {{2340, 1080}, true, 2340.0 / 1080, 162}, {{2340, 1080}, false, 1.8, 196},
      {{1920, 1080}, true, 1920.0 / 1080, 198}, {{1024, 768}, true, 1024.0 / 768, 264},
      {{1000, 1000}, true, 1.3, 271},
  };
  for (const Display& display : displays) {
    SCOPED_TRACE(testing::Message() << display.size.width << " x " << display.size.height
                                    << (display.widest ? "" : ", narrow scale"));
    machine().window.display = display.size;
    save(save_key::first_game, false);
    save(save_key::scale, display.widest);
    restart();
    boot();
    step(400);
    const double shortfall = 352.0 / 224 - display.aspect;
    ASSERT_EQ(game().view().height, display.view_height);
    const objStart& prompt = the<objStart>();
    EXPECT_NEAR(prompt.y, 206 + shortfall * 100, 0.5);
    EXPECT_NEAR(the<objTitle>().y, 0.44 * display.view_height - shortfall * 0.5, 1e-6);

    ASSERT_TRUE(step_until([&] { return prompt.opacity() > 0.5; }, 80));
    ASSERT_TRUE(shows("Press any key"));
    const Frame& frame = game().frame();
    const double scale = 1.0 * frame.size.height / display.view_height;
    const double drawn_at = (prompt.y - game().view().y) * scale;
    int letters = 0;
    double top = frame.size.height, bottom = 0;
    for (const DrawCommand& command : frame.commands) {
      const auto* glyph = std::get_if<GlyphCommand>(&command);
      if (glyph == nullptr || std::abs(glyph->y - drawn_at) > scale) continue;
      ++letters;
      top = std::min<double>(top, glyph->y - glyph->size / 2);
      bottom = std::max<double>(bottom, glyph->y + glyph->size / 2);
    }
    ASSERT_GE(letters, 11) << "the prompt's letters are drawn";
    EXPECT_GE(top, 0) << "the prompt is cut off at the top";
    EXPECT_LE(bottom, frame.size.height) << "the prompt is cut off at the bottom";
  }
}

TEST_F(Title, TheCoopButtonAndItsKeysDoNotStartSinglePlay) {
  const std::function<void()> ways[]{[&] { click(on_gui(the(type::objMultiButton))); },
                                     [&] { tap(Key{'M'}); }, [&] { tap(PadButton::select); }};
  for (const auto& way : ways) {
    launch();
    machine().window.connect_pad(0);
    way();
    EXPECT_TRUE(reaches(rm_coop, 25));
  }
}

// A text button acts on a press that began on it and ends on it: the player counts set the number of players.
TEST_F(Title, EachPlayerCountButtonSetsItsNumberOnAClickBegunAndEndedOnIt) {
  launch();
  world().destroy_all(type::objStart);  // which would start the game on a press beside a button
  for (const auto& [type, players] :
       {std::pair{type::obj2PlayerButton, 2}, std::pair{type::obj3PlayerButton, 3},
        std::pair{type::obj4PlayerButton, 4}}) {
    global(game()).players = 1;
    Instance& button = world().spawn(type, 176, 150);
    step();
    const Point on = on_gui(button), off{on.x, on.y - 40};
    pointer_move(off);
    step();
    pointer_down(off);
    step();
    pointer_move(on);
    step();
    pointer_up(on);
    step();
    EXPECT_EQ(global(game()).players, 1) << "the press began beside it";
    pointer_down(on);
    step();
    pointer_move(off);
    step();
    pointer_up(off);
    step();
    EXPECT_EQ(global(game()).players, 1) << "the press ended beside it";
    click(on);
    EXPECT_EQ(global(game()).players, players);
    world().destroy_all(type);
  }
}

TEST_F(Title, TheRewardButtonWaitsHalfAViewAboveTheTopAndDropsIn) {
  machine().window.display = {2500, 1000};
  save(save_key::first_game, false);
  restart();
  boot();
  const objDailyRewardButton& button = the<objDailyRewardButton>();
  EXPECT_EQ(button.y, -0.5 * game().view().height);
  EXPECT_EQ(button.x, std::round(0.1 * game().view().width));
  step(150);
  EXPECT_NEAR(button.y - button.sprite_height() / 2, 2, 0.5) << "it stops clear of the lowest view's top";
}

TEST_F(Title, AClaimPaysOnceAndBringsInTheNextCard) {
  // Just so that the saved start is rounded up, into the future.
  machine().clock.advance_seconds(0.007 * 24 * kHour);
  launch();
  open_rewards();
  EXPECT_EQ(offers(), (std::vector{100, 300, 600}));
  const std::vector<objDailyReward*> cards = world().all<objDailyReward>();
  EXPECT_EQ(cards[1]->x - cards[0]->x, 90);
  EXPECT_EQ(cards[2]->x - cards[1]->x, 90);
  EXPECT_EQ(cards[1]->x, the<objQuestionPanel>().x) << "the second card stands in the middle";
  hold(Key::enter);
  ASSERT_TRUE(step_until([&] { return saved(save_key::gold) == 100; }, 2));
  release(Key::enter);
  const int coins = count(type::objMenuGold);
  EXPECT_TRUE(coins >= 60 && coins <= 90) << coins << " coins burst from the card";
  EXPECT_EQ(count(type::ObjectRipple), 1);
  // It fades by 0.05 a step, while its fade-in still adds 0.025 from the second step on.
  int fading = 1;
  for (; count(type::objDailyReward) == 3 && fading < 60; ++fading) step();
  EXPECT_EQ(fading, 39);
  const objDailyReward& next = *world().all<objDailyReward>().front();
  const double from = next.x;
  step();
  EXPECT_EQ(from - next.x, 5) << "the others slide left by 5 a step";
  step(60);
  EXPECT_EQ(saved(save_key::gold), 100);
  EXPECT_NEAR(saved(save_key::reward_last_date), now_in_days(game()), 0.01);
  EXPECT_EQ(offers(), (std::vector{300, 600, 1000}));
  std::vector<int> days;
  for (const objDailyReward* card : world().all<objDailyReward>()) days.push_back(card->when.day);
  EXPECT_EQ(days, (std::vector{2, 3, 4}));

  click(on_gui(the<objDailyReward>()));
  EXPECT_EQ(machine().mixer.count("sndRefusal"), 1);
  click(on_gui(the(type::objCancelButton1)));
  step(45);
  EXPECT_EQ(room_id(), rm_menu);
  EXPECT_EQ(count(type::objQuestionPanel), 0);
}

TEST_F(Title, AStickPushedAThirdOfTheWayTurnsTheRewardPanelsFocusEveryQuarterSecond) {
  launch();
  machine().window.connect_pad(0);
  open_rewards();
  const auto close_focused = [&] { return static_cast<objButton1&>(the(type::objCancelButton1)).focused; };
  ASSERT_FALSE(close_focused());
  machine().window.pad_axis(0, PadAxis::left_x, 0.3);
  step();
  EXPECT_TRUE(close_focused());
  step(14);
  EXPECT_TRUE(close_focused());
  step();
  EXPECT_FALSE(close_focused());
}

TEST_F(Title, ARewardPanelWithNoCardLeftHidesItsButtonsAndStaysOpen) {
  launch();
  open_rewards();
  EXPECT_TRUE(shows("Close") && shows("Claim"));
  world().destroy_all(type::objDailyReward);
  step();
  EXPECT_FALSE(shows("Close") || shows("Claim"));
  click(on_gui(the(type::objCancelButton1)));
  tap(Key::del);
  step(45);
  EXPECT_EQ(count(type::objQuestionPanel), 1);
}

// A card pays 100 x its day x the upgrades' factor x one and a half for each step of its picture.
TEST_F(Title, TheCardsPayByDayPictureAndUpgradesAndNoMoreThanTenThousand) {
  struct Case {
    int max_hp, melee, ranged, days_claimed;
    std::vector<int> offers;
  };
  const Case cases[] = {
      {6, 1, 1, 0, {100, 300, 600}},   {8, 3, 1, 0, {100, 300, 600}},   {8, 3, 2, 0, {200, 600, 1200}},
      {12, 4, 2, 0, {300, 900, 1800}}, {6, 1, 1, 6, {2450, 800, 1350}}, {30, 1, 1, 10, {10000, 10000, 10000}},
  };
  for (const Case& series : cases) {
    SCOPED_TRACE(fmt::format("{} {} {} after day {}", series.max_hp, series.melee, series.ranged,
                             series.days_claimed));
    save(save_key::max_hp, series.max_hp);
    save(save_key::melee_damage, series.melee);
    save(save_key::ranged_damage, series.ranged);
    save(save_key::reward_day, series.days_claimed);
    save(save_key::reward_first_date, now_in_days(game()));
    launch();
    open_rewards();
    EXPECT_EQ(offers(), series.offers);
  }
}

TEST_F(Title, TheSeriesCountsDownRemindsOnceAndRestartsAfterAMissedDay) {
  launch();
  EXPECT_TRUE(machine().services.notifications.empty()) << "nothing to remind of while a reward is ready";
  save(save_key::reward_day, 1);
  launch(1);
  EXPECT_TRUE(shows("22:59:5"));
  ASSERT_EQ(machine().services.notifications.size(), 1u);
  EXPECT_NEAR(machine().services.notifications[0].utc_seconds - machine().clock.utc_seconds(), 23 * kHour,
              0.01 * 24 * kHour)
      << "it comes when day 2 is ready";
  EXPECT_EQ(machine().services.notifications[0].title, "Tarnwick");
  EXPECT_EQ(machine().services.notifications[0].text, "Your daily reward is ready! Time to fight some pigs!");
  EXPECT_EQ(machine().services.notifications[0].payload, "daily_reward");
  EXPECT_GE(saved(save_key::reward_sent), 1);
  EXPECT_LE(saved(save_key::reward_sent), 31);
  launch(1);
  EXPECT_EQ(machine().services.notifications.size(), 1u);

  launch(28);
  open_rewards();
  click(on_gui(the<objDailyReward>()));
  EXPECT_EQ(saved(save_key::gold), 300);

  launch(43);
  open_rewards();
  EXPECT_EQ(offers(), (std::vector{100, 300, 600}));
}

TEST_F(Title, APanelConfirmsAPurchaseThatTheGoldCovers) {
  for (const int gold : {29, 30, 100}) {
    launch();
    objQuestionPanel& panel = world().spawn<objQuestionPanel>(0, 0);
    panel.title = Question::confirm_purchase;
    panel.sale = {.gold = gold, .price = 30, .purchase = "Radar", .type = ItemKind::by_name};
    world().spawn(type::objQuestionPanel, 0, 0);
    EXPECT_EQ(count(type::objQuestionPanel), 1);
    step(2);
    tap(Key::space);
    EXPECT_EQ(saved(SaveKey<bool>{"crown bought today"}), gold >= 30);
    step(45);
    EXPECT_EQ(count(type::objQuestionPanel), 0) << "and it leaves for the first screen";
  }
  EXPECT_EQ(saved(save_key::gold), 70);
}

// A panel comes down from a view above, a tenth of the way a step, to the middle of the view, and builds a
// step later the buttons that its title names: two side by side below its middle, or one alone in the middle.
TEST_F(Title, APanelSlidesDownATenthOfItsWayEachStepAndBuildsTheButtonsOfItsTitle) {
  struct Button {
    TypeId type;
    std::string caption;
    int side;  // -1 left, 0 middle, 1 right
  };
  struct Case {
    Question title;
    std::vector<Button> buttons;
  };
  const Case cases[] = {
      {Question::not_enough_coins, {{type::objAcceptButton, "Yes", 1}, {type::objCancelButton1, "No", -1}}},
      {Question::confirm_purchase,
       {{type::objAcceptButton, "Confirm", 1}, {type::objCancelButton1, "Cancel", -1}}},
      {Question::first_things_first, {{type::objAcceptButton, "YES", 1}, {type::objCancelButton1, "NO", -1}}},
      {Question::privacy_policy,
       {{type::objAcceptButton, "Accept", 1}, {type::objCancelButton1, "Policy", -1}}},
      {Question::no_ads_available, {{type::objCancelButton1, "Accept", 0}}},
      {Question::video_not_completed, {{type::objCancelButton1, "Accept", 0}}},
      {Question::reward_ready, {{type::objCancelButton1, "Claim", 0}}},
  };
  for (const auto& [title, buttons] : cases) {
    SCOPED_TRACE(number_of(title));
    launch();
    const View& view = game().view();
    const double top = view.y - view.height, middle = std::round(view.y + view.height / 2);
    objQuestionPanel& panel = world().spawn<objQuestionPanel>(0, 0);
    panel.title = title;
    EXPECT_EQ(panel.y, top);
    EXPECT_EQ(panel.x, std::round(view.x + view.width / 2));
    EXPECT_EQ(count(type::objCancelButton1), 0);
    step();
    EXPECT_EQ(count(type::objCancelButton1), 1) << "its buttons come a step after it";
    EXPECT_NEAR(panel.y, top + 0.1 * (middle - top), 1e-9);
    EXPECT_NEAR(panel.backdrop(), 0.02, 1e-9);
    step(9);
    EXPECT_NEAR(panel.y, middle - std::pow(0.9, 10) * (middle - top), 1e-9);
    EXPECT_NEAR(panel.backdrop(), 0.2, 1e-9);
    EXPECT_EQ(count(type::objAcceptButton) + count(type::objCancelButton1) + count(type::objClaimButton),
              static_cast<int>(buttons.size()));
    double gap = 0;
    for (const Button& wanted : buttons) {
      ASSERT_EQ(count(wanted.type), 1);
      const auto& button = static_cast<const objButton1&>(the(wanted.type));
      EXPECT_EQ(button.text, wanted.caption);
      EXPECT_GT(button.y, panel.centre().y);
      const double across = button.x - panel.centre().x;
      EXPECT_EQ(across == 0 ? 0 : across > 0 ? 1 : -1, wanted.side) << wanted.caption;
      if (wanted.side != 0) {
        EXPECT_TRUE(gap == 0 || gap == std::abs(across)) << "the two stand alike about the middle";
        gap = std::abs(across);
      }
    }
  }
}

// What each answer of a panel does, by its title: what it saves, and whether the panel goes.
TEST_F(Title, EachAnswerOfAPanelDoesWhatItsTitleSays) {
  enum class Answer { accept, cancel };
  struct Case {
    Question title;
    Answer answer;
    std::optional<bool> ads, first_game;  // saved afterwards; nothing means left as it was
    bool leaves, opens_page;
    int least_coins, most_coins;
  };
  const Case cases[] = {
      {Question::first_things_first, Answer::accept, true, false, true, false, 0, 0},
      {Question::first_things_first, Answer::cancel, false, false, true, false, 0, 0},
      {Question::privacy_policy, Answer::accept, std::nullopt, false, true, false, 0, 0},
      {Question::privacy_policy, Answer::cancel, std::nullopt, std::nullopt, false, true, 0, 0},
      {Question::not_enough_coins, Answer::accept, std::nullopt, std::nullopt, true, false, 0, 0},
      {Question::not_enough_coins, Answer::cancel, std::nullopt, std::nullopt, true, false, 0, 0},
      {Question::no_ads_available, Answer::cancel, std::nullopt, std::nullopt, true, false, 0, 0},
      {Question::reward_ready, Answer::cancel, std::nullopt, std::nullopt, true, false, 40, 60},
  };
  for (const Case& asked : cases) {
    SCOPED_TRACE(fmt::format("title {}, answer {}", number_of(asked.title), static_cast<int>(asked.answer)));
    launch();
    game().service<StoreSettings>().privacy_policy = "the policy";
    save(save_key::first_game, true);
    const bool ads_before = !asked.ads.value_or(false);
    save(save_key::personalized_ads, ads_before);
    objQuestionPanel& panel = world().spawn<objQuestionPanel>(0, 0);
    panel.title = asked.title;
    step(60);
    const int pages = machine().services.count("open_web_page");
    tap(asked.answer == Answer::accept ? Key::enter : Key::del);
    EXPECT_EQ(saved(save_key::personalized_ads), asked.ads.value_or(ads_before));
    EXPECT_EQ(saved(save_key::first_game), asked.first_game.value_or(true));
    EXPECT_EQ(machine().services.count("open_web_page") - pages, asked.opens_page ? 1 : 0);
    const int coins = count(type::objMenuGold);
    EXPECT_TRUE(coins >= asked.least_coins && coins <= asked.most_coins) << coins << " coins";
    EXPECT_EQ(count(type::ObjectRipple), asked.most_coins > 0 ? 1 : 0);
    step(45);
    EXPECT_EQ(count(type::objQuestionPanel), asked.leaves ? 0 : 1);
  }
}

// A panel button clicks as it is pressed and again as it is let go over it.
TEST_F(Title, APanelButtonClicksAsItIsPressedAndAsItIsLetGo) {
  launch();
  objQuestionPanel& panel = world().spawn<objQuestionPanel>(0, 0);
  panel.title = Question::not_enough_coins;
  step(60);
  const Point button = on_gui(the(type::objCancelButton1));
  const int presses = machine().mixer.count("sndPress"), releases = machine().mixer.count("sndRelease");
  pointer_move(button);
  step();
  pointer_down(button);
  step();
  EXPECT_EQ(machine().mixer.count("sndPress") - presses, 1);
  EXPECT_EQ(machine().mixer.count("sndRelease") - releases, 0);
  pointer_up(button);
  step();
  EXPECT_EQ(machine().mixer.count("sndPress") - presses, 1);
  EXPECT_EQ(machine().mixer.count("sndRelease") - releases, 1);
}

// Once answered, the panel slides back up and the game goes back to its first screen 40 steps later.
TEST_F(Title, AnAnsweredPanelLeavesAndTheFirstScreenComesBackFortyStepsLater) {
  launch();
  objQuestionPanel& panel = world().spawn<objQuestionPanel>(0, 0);
  panel.title = Question::not_enough_coins;
  step(39);
  EXPECT_NEAR(panel.backdrop(), 0.78, 1e-9);
  step();
  EXPECT_NEAR(panel.backdrop(), 0.8, 1e-9) << "dark enough after 40 steps";
  step(20);
  EXPECT_NEAR(panel.backdrop(), 0.8, 1e-9);
  const Ref<> board = &panel;
  hold(Key::enter);
  step();
  release(Key::enter);
  const double lowest = panel.y;
  int steps = 1;
  step();
  EXPECT_LT(panel.y, lowest) << "it rises at once";
  EXPECT_NEAR(panel.backdrop(), 0.78, 1e-9) << "and the screen brightens by 0.02 a step";
  while (board.get() && steps < 60) {
    if (steps == 10) hold(Key::enter);  // a second answer, while it leaves, changes nothing
    if (steps == 11) release(Key::enter);
    step();
    ++steps;
  }
  EXPECT_EQ(steps, 40);
}

TEST_F(Title, APanelSellsAnUpgradeUnlessItIsTooDearOrAtItsHighest) {
  save(save_key::gold, 100);
  const std::pair<std::optional<int>, int> cases[]{{101, 1}, {std::nullopt, 1}, {60, 2}, {41, 2}, {40, 3}};
  for (const auto& [price, level] : cases) {
    launch();
    world().spawn<objShopPanel>(0, 0).prices[number_of(Skill::melee)] = price;
    objQuestionPanel& panel = world().spawn<objQuestionPanel>(0, 0);
    panel.title = Question::confirm_upgrade;
    panel.sale.skill = Skill::melee;
    step(2);
    tap(Key::enter);
    EXPECT_EQ(saved(save_key::melee_damage), level);
  }
  EXPECT_EQ(saved(save_key::gold), 0) << "the last of it paid the last upgrade";
}

// The sword waits a second, slides in by 15 pixels a step and lands in the middle; the music and the pulse
// start with the blow.
TEST_F(Title, TheSwordWaitsASecondSlidesInAndStartsTheMusicAsItLands) {
  save(save_key::first_game, false);
  restart();
  boot();
  ASSERT_TRUE(step_until([&] { return count(type::objTitleSword) > 0; }, 100));
  const auto& sword = the<objTitleSword>();
  const double middle = game().view().width / 2.0;
  const int slide = static_cast<int>(std::ceil((middle - sword.x) / 15));
  int waited = 0;
  for (; machine().mixer.count("sndTitleSwordSlide") == 0 && waited < 100; ++waited) step();
  EXPECT_EQ(waited, 60);
  int sliding = 0;
  for (; machine().mixer.count("sndSongTitle") == 0 && sliding < 100; ++sliding) {
    EXPECT_FALSE(sword.start);
    step();
  }
  EXPECT_EQ(sliding, slide - 1) << "its first stride comes in the step that it sets off";
  EXPECT_EQ(sword.x, middle);
  EXPECT_TRUE(sword.start && the<objTitle>().start && the<objTitle2>().start);
  EXPECT_EQ(the<objTitle>().x, middle);
  EXPECT_TRUE(shows(localized_label(game(), 808)));
}

// The sword's landing jolts the view ten times, four pixels each, every four steps, the first in the
// landing's own step. (The logos ease the view's height back by 19 % a step meanwhile.)
TEST_F(Title, TheSwordsBlowJoltsTheViewTenTimesEveryFourSteps) {
  save(save_key::first_game, false);
  restart();
  boot();
  View& view = game().view();
  Point last{view.x, view.y};
  std::vector<int> jolts;
  for (int waited = 0; waited < 300 && jolts.size() < 12; ++waited) {
    step();
    const Point now{view.x, view.y};
    const double moved = std::hypot(now.x - last.x, now.y - 0.81 * last.y);
    if (machine().mixer.count("sndSongTitle") > 0 && moved > 0.01) {
      EXPECT_NEAR(moved, 4, 1e-6) << "step " << waited;
      jolts.push_back(waited);
    }
    if (machine().mixer.count("sndSongTitle") > 0 && jolts.empty()) ADD_FAILURE() << "no jolt as it lands";
    last = now;
    if (!jolts.empty() && waited - jolts.back() > 40) break;
  }
  ASSERT_EQ(jolts.size(), 10u);
  for (std::size_t at = 1; at < jolts.size(); ++at) EXPECT_EQ(jolts[at] - jolts[at - 1], 4);
}

// Once the sword has landed, logos and sword swell by a thousandth a step to 1.1 and shrink back to 1: a
// pulse of 200 steps.
TEST_F(Title, TheLogosAndTheSwordPulseEveryTwoHundredSteps) {
  launch();
  ASSERT_TRUE(step_until([&] { return the<objTitleSword>().start; }, 200));
  std::vector<double> scales;
  for (int waited = 0; waited <= 400; ++waited) {
    scales.push_back(the<objTitle>().image_xscale);
    // They keep time with one another, but for the step in which each sets off.
    EXPECT_NEAR(the<objTitle2>().image_xscale, scales.back(), 0.0011);
    EXPECT_NEAR(the<objTitleSword>().image_xscale, scales.back(), 0.0011);
    step();
  }
  for (std::size_t at = 1; at < scales.size(); ++at) {
    EXPECT_NEAR(std::abs(scales[at] - scales[at - 1]), 0.001, 1e-9) << at;
  }
  const auto largest = std::max_element(scales.begin(), scales.end());
  EXPECT_NEAR(*largest, 1.1, 1e-6);
  EXPECT_NEAR(scales[(largest - scales.begin() + 100) % 200], 1, 1e-6);
  EXPECT_NEAR(scales[largest - scales.begin() + 200], 1.1, 1e-6);
}

// The start text centres the game's window a step after it appears and every second after.
TEST_F(Title, TheStartTextCentresTheWindowEverySecond) {
  launch();
  std::vector<int> centred;
  int times = machine().window.times_centred;
  for (int waited = 0; waited < 300; ++waited) {
    step();
    if (machine().window.times_centred != times) centred.push_back(waited);
    times = machine().window.times_centred;
  }
  ASSERT_GE(centred.size(), 4u);
  for (std::size_t at = 1; at < centred.size(); ++at) EXPECT_EQ(centred[at] - centred[at - 1], 60);
}

// The countdown shows hours, minutes and seconds of two digits at least, and the picture follows the weekday.
TEST_F(Title, TheCountdownReadsInWholeSecondsAndThePictureFollowsTheDay) {
  const std::pair<double, std::string> waits[] = {{3661, "01:01:01"},  {59.9, "00:00:59"},
                                                  {86399, "23:59:59"}, {360000, "100:00:00"},
                                                  {0, "Reward Ready"}, {-3, "Reward Ready"}};
  for (const auto& [seconds, shown] : waits) EXPECT_EQ((RewardDay{2, seconds}.countdown()), shown) << seconds;
  const std::pair<int, int> pictures[] = {{1, 0}, {2, 1}, {3, 2},  {4, 3},  {5, 2}, {6, 4},
                                          {7, 5}, {8, 0}, {12, 2}, {14, 5}, {15, 0}};
  for (const auto& [day, picture] : pictures) EXPECT_EQ(reward_picture(day), picture) << day;
}

// The button drops in after a second; the cards fade in one after another, twenty steps apart.
TEST_F(Title, TheRewardButtonAndCardsComeInOnTime) {
  save(save_key::first_game, false);
  restart();
  boot();
  const objDailyRewardButton& button = the<objDailyRewardButton>();
  const double waiting = button.y;
  step(60);
  EXPECT_EQ(button.y, waiting);
  step();
  EXPECT_GT(button.y, waiting);
  // Then it closes a tenth of its way each step: each move nine tenths of the one before.
  const double first = button.y;
  step();
  const double second = button.y;
  step();
  EXPECT_NEAR(button.y - second, 0.9 * (second - first), 1e-9);
  EXPECT_NEAR(second - first, 0.9 * (first - waiting), 1e-9);

  step(100);
  click(on_gui(button));
  ASSERT_TRUE(step_until([&] { return count(type::objDailyReward) == 3; }, 5));
  const std::vector<objDailyReward*> cards = world().all<objDailyReward>();
  std::vector<int> lit(cards.size(), 0);
  for (int waited = 1; waited <= 100; ++waited) {
    step();
    for (std::size_t card = 0; card < cards.size(); ++card) {
      if (lit[card] == 0 && cards[card]->opacity() > 0) lit[card] = waited;
    }
  }
  EXPECT_EQ(lit, (std::vector{30, 50, 70}));
}

// The start text brightens and fades by a fortieth a step: a blink of 80 steps.
TEST_F(Title, TheStartTextBlinksOnceInEightySteps) {
  launch();
  const objStart& prompt = the<objStart>();
  std::vector<int> brightest;
  for (int waited = 0; waited < 200; ++waited) {
    if (at_least(prompt.opacity(), 1)) brightest.push_back(waited);
    step();
  }
  ASSERT_GE(brightest.size(), 2u);
  EXPECT_EQ(brightest[1] - brightest[0], 80);
}

// The panel listens to the first three pads only.
TEST_F(Title, TheFourthPadDoesNotWorkThePanel) {
  launch();
  machine().window.connect_pad(3);
  open_rewards();
  tap(PadButton::face2, 3);
  tap(PadButton::right, 3);
  tap(PadButton::face1, 3);
  step(45);
  EXPECT_EQ(count(type::objQuestionPanel), 1);
  EXPECT_EQ(saved(save_key::gold), 0);
}

// On a phone the panel's keys work only once a pad is in use.
TEST_F(Title, OnAPhoneThePanelsKeysWaitForAPad) {
  machine().options.system = SystemType::android;
  for (const bool pad : {false, true}) {
    launch();
    if (pad) machine().window.connect_pad(0);
    step(70);
    open_rewards();
    tap(Key::del);
    step(45);
    EXPECT_EQ(count(type::objQuestionPanel), pad ? 0 : 1) << (pad ? "with a pad" : "without");
  }
}

// On a desktop the panel's keys work its buttons: Delete closes it, and so does a confirm once Right, Up or
// Down, by key or by the third pad, has moved the focus from Claim to Close; the first pad's second button
// closes it too.
TEST_F(Title, DeleteOrRightAndEnterCloseTheRewardPanel) {
  const std::function<void()> ways[]{[&] { tap(Key::del); },
                                     [&] {
                                       tap(Key::right);
                                       tap(Key::enter);
                                     },
                                     [&] {
                                       tap(Key::up);
                                       tap(Key::space);
                                     },
                                     [&] {
                                       tap(Key::down);
                                       tap(Key::enter);
                                     },
                                     [&] {
                                       tap(PadButton::down, 2);
                                       tap(PadButton::face1, 2);
                                     },
                                     [&] { tap(PadButton::face2, 0); }};
  for (const auto& way : ways) {
    launch();
    machine().window.connect_pad(0);
    machine().window.connect_pad(2);
    open_rewards();
    way();
    step(45);
    EXPECT_EQ(count(type::objQuestionPanel), 0);
    EXPECT_EQ(saved(save_key::gold), 0) << "nothing was claimed";
  }
}

}  // namespace
}  // namespace corvaleth
