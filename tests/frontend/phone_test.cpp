#include "core/flow/control.h"
#include "core/flow/front_end.h"
#include "core/localization.h"
#include "frontend/pause/menu.h"
#include "frontend/pause/menu_actions.h"
#include "frontend/store/store_settings.h"
#include "frontend/touch/layout_editor.h"
#include "frontend/touch/touch_controls.h"
#include "support/flow_test.h"

namespace corvaleth {
namespace {

// The view is 352 x 198.
constexpr Point kDpad{56, 152}, kAttack{256, 166}, kJump{320, 150}, kSwitch{327, 98};

// Fixture shared by all the tests here. It starts as an Android phone, and its helpers turn common
// gestures into pointer events with steps between them.
class Phone : public FlowTest {
 protected:
  // The major version sits above bit 24, so version 11 is passed as 11 * 16777216 = 184549376.
  Phone() : FlowTest({.system = SystemType::android, .system_version = 11 << 24}) {}

  // The touch controls act by holding keys on the game's own keyboard, so a touch is checked by
  // the key it holds.
  bool held(Key key) { return game().input().keyboard().held(key); }
  // Down, move and up each get their own step, so the game sees the finger land at the start, then
  // travel, then lift at the end.
  void drag(Point from, Point to) {
    pointer_down(from);
    step();
    pointer_move(to);
    step();
    pointer_up(to);
    step();
  }
  // Spawns a menu directly instead of pausing by key and hands it to the editor, then runs 30
  // steps before the caller touches anything. A room must have been entered first.
  void open_editor() {
    move_controls(world().spawn<menu>(0, 0));
    step(30);
  }
  // Clicks where the button stands now, so it works on any view, but the button must exist.
  void press(TypeId button) { click({the(button).x, the(button).y}); }
  // The cast is unchecked: the type passed in must be one whose object is an objMenuButton.
  double tool_scale(TypeId button) { return static_cast<objMenuButton&>(the(button)).shown_scale(); }
  // The system is changed before the restart so that the new run starts on it. Values saved
  // earlier are still there afterwards, but the caller has to enter a room again.
  void become(SystemType system) {
    machine().options.system = system;
    restart();
  }
};

TEST_F(Phone, TouchesAloneRunJumpAndSwing) {
  enter_hall();
  step(5);
  // Finger 0 rests 30 right of the d-pad's centre while finger 1 jumps, so both controls have to
  // work at the same time. Up is towards smaller y, hence the check for y below 260.
  pointer_down({kDpad.x + 30, kDpad.y}, 0);
  pointer_down(kJump, 1);
  step(15);
  EXPECT_GT(hero().x, 50);
  EXPECT_LT(hero().y, 260);
  pointer_up(kJump, 1);
  step(60);
  pointer_down(kAttack, 1);
  step(3);
  pointer_up(kAttack, 1);
  step(20);
  EXPECT_GT(machine().mixer.count("sndSwing"), 0);

  // Finger 0 has been down on the d-pad since the start and is not lifted, so only the removal of
  // the controls can release the right key.
  world().spawn(type::menu, 0, 0);
  step();
  EXPECT_FALSE(held(Key::right)) << "the controls let go as the menu removes them";
}

// The pilot finds the way by keys. In a second game, thumbs on the glass do what its keys did.
TEST_F(Phone, TheFirstLevelIsPlayedByTouchesAlone) {
  using Thumbs = std::array<std::optional<Point>, 3>;
  // Brings either game to the same starting point, so that the recorded steps fit the second one.
  // The dialogue mark is saved before the room is entered, and the limit of 100 taps ends the loop
  // if a text box never goes away.
  const auto arrive = [](Driver& phone) {
    Save(phone.game()).set(save_key::dialogue, 1);
    phone.enter(rm_level);
    phone.step(10);
    for (int taps = 0; taps < 100 && phone.world().exists(type::obj_textbox); ++taps) phone.click({176, 60});
  };

  // One entry for each step of the first game; the slot in an entry is the finger number: 0 for
  // the d-pad, 1 for jump, 2 for attack. An empty slot means that finger is up.
  std::vector<Thumbs> route;
  arrive(*this);
  // Set after arrive(), so the recording starts where the replay will. Opposite keys cancel out,
  // and a diagonal becomes one point: right with up gives across 1 and down -1, so the thumb is at
  // (86, 122).
  after_step = [&] {
    const int across = held(Key::right) - held(Key::left), down = held(Key::down) - held(Key::up);
    Thumbs& thumbs = route.emplace_back();
    if (across != 0 || down != 0) thumbs[0] = {kDpad.x + 30 * across, kDpad.y + 30 * down};
    if (held(Key::space)) thumbs[1] = kJump;
    if (held(Key{'Z'})) thumbs[2] = kAttack;
  };
  run_script("go objNextLevel\nwait-until room rm_level2 300");
  // The callback writes to the local route by reference, so it is dropped as soon as the recording
  // is complete.
  after_step = nullptr;

  // A separate game built from the same options; it receives pointer events and no keys.
  Driver phone(machine().options);
  arrive(phone);
  Thumbs before;
  for (const Thumbs& now : route) {
    // Compares each finger with the step before to choose its event: set in both is a move, newly
    // set is a down, newly empty is an up at the last known place. A thumb sliding from right (86,
    // 152) to right and up (86, 122) therefore moves without lifting.
    for (int finger = 0; finger < std::ssize(now); ++finger) {
      if (now[finger] && before[finger]) phone.pointer_move(*now[finger], finger);
      if (now[finger] && !before[finger]) phone.pointer_down(*now[finger], finger);
      if (!now[finger] && before[finger]) phone.pointer_up(*before[finger], finger);
    }
    before = now;
    // One step for each recorded entry keeps the replay in time with the first game.
    phone.step();
  }
  EXPECT_EQ(phone.room_id(), rm_level2);
  // arrive() set this mark to 1 in the same game, so the 2 was written while the thumbs were
  // playing.
  EXPECT_EQ(Save(phone.game()).get(save_key::dialogue), 2);
}

TEST_F(Phone, TheStickAppearsUnderTheThumb) {
  save(save_key::joystick, true);
  enter_hall();
  pointer_down({100, 100});
  step(2);
  // The stick is centred where the thumb landed, so landing alone holds no key. Going 30 left and
  // 30 up from there holds both.
  EXPECT_FALSE(held(Key::left));
  pointer_move({70, 70});
  step();
  EXPECT_TRUE(held(Key::left) && held(Key::up));
  pointer_up({70, 70});
  step();
  EXPECT_FALSE(held(Key::left));
}

// The stick comes under the first finger down in the left half whose next finger is up: a thumb on the jump
// button as finger 0 leaves the stick to finger 1, and finger 0 in the left half waits while finger 1 is
// down.
TEST_F(Phone, TheStickTakesTheFirstFingerInTheLeftHalfWhoseNextFingerIsUp) {
  save(save_key::joystick, true);
  enter_hall();
  // The bounds below are measured from the gui's real width, so they stay on the middle if the
  // screen changes.
  const double half = game().screen().gui.width / 2;

  pointer_down(kJump, 0);
  step();
  pointer_down({100, 100}, 1);
  step();
  pointer_move({60, 100}, 1);
  step();
  EXPECT_TRUE(held(Key::left) && !held(Key::right)) << "finger 1 took the stick";
  pointer_up({60, 100}, 1);
  pointer_up(kJump, 0);
  step();
  EXPECT_FALSE(held(Key::left));

  pointer_down({100, 100}, 0);
  pointer_down(kJump, 1);
  // Finger 0 is in the left half, but its next finger, 1, is down on the jump button, so no stick
  // comes and the 40 to the left that follow hold nothing.
  step(3);
  pointer_move({60, 100}, 0);
  step();
  EXPECT_FALSE(held(Key::left) || held(Key::right)) << "finger 1 is down";
  pointer_up(kJump, 1);
  step();
  // The step after finger 1 lifted let the stick come under finger 0 at x 60, so x 20 is 40 to the
  // left of its centre.
  pointer_move({20, 100}, 0);
  step();
  EXPECT_TRUE(held(Key::left)) << "once finger 1 lifted, finger 0 took it where it was";
  pointer_up({20, 100}, 0);
  step();

  pointer_down({half, 100}, 0);
  step(2);
  pointer_move({half - 40, 100}, 0);
  step();
  EXPECT_FALSE(held(Key::left)) << "the middle is not in the left half";
  pointer_up({half - 40, 100}, 0);
  step();
  // Half a pixel left of the middle is enough: the left half excludes the middle line itself.
  pointer_down({half - 0.5, 100}, 0);
  step(2);
  pointer_move({half - 40, 100}, 0);
  step();
  EXPECT_TRUE(held(Key::left));
  pointer_up({half - 40, 100}, 0);
  step();
}

TEST_F(Phone, TheSwitchComesOnceWithTheBowAndItsChoiceIsRemembered) {
  enter_hall();
  EXPECT_EQ(count(type::objChangeWeapon), 0);
  save(save_key::bow_unlocked, true);
  // Two are spawned in a row, as happens when the bow is won while a switch is already there; one
  // of them must give way.
  world().spawn(type::objChangeWeapon, 0, 0);
  world().spawn(type::objChangeWeapon, 0, 0);
  EXPECT_EQ(count(type::objChangeWeapon), 1);

  click(kSwitch);
  step(2);
  // With the sword the attack button holds Z. That it holds X in a newly entered room shows that
  // the choice of the bow outlived the room it was made in.
  enter_hall(rm_level3);
  pointer_down(kAttack);
  step();
  EXPECT_TRUE(held(Key{'X'}));

  // Alone on a desktop, as the first boss leaves it, it holds Tab and shows the sword.
  become(SystemType::gnu_linux);
  enter_hall();
  world().spawn(type::objChangeWeapon, 0, 0);
  ASSERT_EQ(count(type::objChangeWeapon), 1);
  pointer_down(kSwitch);
  step();
  EXPECT_TRUE(held(Key::tab));
  pointer_up(kSwitch);
  step(2);
  EXPECT_EQ(Save(game()).get(save_key::last_weapon), 0);
}

TEST_F(Phone, TwoTabReleasesInARowSwapTheWeaponOnce) {
  enter_hall();
  // A reference to the live button, so the test has to stay in this room while it is used.
  const auto& attack = the<objButtonWeapon>();
  // Press and release both go in before a single step, so two calls in a row put two releases in
  // neighbouring steps.
  const auto release_tab = [&] {
    hold(Key::tab);
    release(Key::tab);
    step();
  };
  hold(Key::tab);
  step();
  release(Key::tab);
  step();
  ASSERT_TRUE(attack.holds_bow());
  // The release in the step before swapped to the bow, so this one is ignored. The empty step that
  // follows ends the pause, and the third release swaps back to the sword.
  release_tab();
  EXPECT_TRUE(attack.holds_bow()) << "a release right after a swap is let pass";
  step();
  release_tab();
  EXPECT_FALSE(attack.holds_bow());
}

TEST_F(Phone, APadHidesTheControlsExceptOnAndroid) {
  for (const SystemType system : {SystemType::android, SystemType::ios}) {
    become(system);
    enter_hall();
    machine().window.connect_pad(0);
    step();
    // The bool is compared as a count: 1 button on Android, 0 on iOS.
    EXPECT_EQ(count(type::objButtonJump), system == SystemType::android);
    machine().window.lose_pad(0);
    step();
    // iOS gets its button back once the pad is gone, and Android, which never lost its own, must
    // not end up with two.
    EXPECT_EQ(count(type::objButtonJump), 1);
  }
}

// Closing the menu brings the touch controls back on Android whatever is connected, on iOS only without a
// pad.
TEST_F(Phone, TheMenuGivesTheControlsBackOnAndroidAlwaysAndOnIosWithoutAPad) {
  for (const auto& [system, pad, back] :
       {std::tuple{SystemType::android, true, true}, std::tuple{SystemType::ios, true, false},
        std::tuple{SystemType::ios, false, true}}) {
    SCOPED_TRACE(fmt::format("system {}, pad {}", static_cast<int>(system), pad));
    become(system);
    enter_hall();
    if (pad) machine().window.connect_pad(0);
    step(60);
    tap(Key{'P'});
    ASSERT_EQ(count(type::menu), 1);
    EXPECT_EQ(count(type::objDpad) + count(type::objButtonJump), 0);
    step(30);
    tap(Key::backspace);
    // Asserted, because the counts below mean nothing while the menu is still there. The wait ends
    // as soon as the menu is gone, at the latest after 31 steps.
    ASSERT_TRUE(step_until([&] { return count(type::menu) == 0; }, 31));
    EXPECT_EQ(count(type::objDpad), back ? 1 : 0);
    EXPECT_EQ(count(type::objButtonJump), back ? 1 : 0);
  }
}

TEST_F(Phone, TheEditorSavesOnConfirmAlone) {
  enter_hall();
  // Cancel goes first, with the same edits that Confirm gets afterwards. The check at the top of
  // the second pass then proves that cancelling stored no move.
  for (const TypeId ending : {type::objCancelButton, type::objConfirmButton}) {
    EXPECT_EQ(saved(kJumpControl.x_key), 0);
    open_editor();
    // No tool has been pressed yet: the editor starts out moving handles, and dragging resizes
    // only after the Resize button.
    drag(kJump, {kJump.x - 140, kJump.y});
    press(type::objResizeButton);
    drag(kAttack, {kAttack.x + 30, kAttack.y});
    drag(kDpad, {kDpad.x + 30, kDpad.y});
    press(type::objJoystickButton);
    press(ending);
    EXPECT_EQ(saved(save_key::joystick), ending == type::objConfirmButton);
    EXPECT_EQ(the<menu>().page(), PageId::settings);
    // Both endings lead back to the settings page. That menu is closed and given time to go,
    // because the next pass spawns its own.
    the<menu>().close();
    step(31);
  }
  restart();
  enter_hall();
  // The attack button starts at 0.75 and gains 30 / 100, which makes 1.05. The d-pad stops at 1.6,
  // the top of its range, which a drag of 20 also reaches in the test of the handles further down.
  EXPECT_EQ(saved(kWeaponControl.scale_key), 1.05);
  EXPECT_EQ(saved(kDpadControl.scale_key), 1.6);
  // After the restart the jump button stands at x 320 - 140 = 180, so only the stored offset can
  // make this touch jump.
  pointer_down({kJump.x - 140, kJump.y});
  step();
  EXPECT_TRUE(held(Key::space));
}

// A button acts on any release over it: a handle dragged onto Cancel also cancels, and nothing is stored.
TEST_F(Phone, AHandleDraggedOntoCancelAlsoCancels) {
  enter_hall();
  open_editor();
  const Point cancel{the(type::objCancelButton).x, the(type::objCancelButton).y};
  // Cancel stands at (264, 60), so the jump handle is carried 56 left and 90 up before the finger
  // lifts. Any stored part of that would show in the offsets checked below.
  drag(kJump, cancel);
  EXPECT_EQ(the<menu>().page(), PageId::settings);
  EXPECT_EQ(count(type::objMoveButtonJump), 0);
  EXPECT_EQ(saved(kJumpControl.x_key), 0);
  EXPECT_EQ(saved(kJumpControl.y_key), 0);
}

TEST_F(Phone, TheEditorsButtonsStandInTheirPlacesOnEveryView) {
  const std::pair<TypeId, Point> places[]{
      {type::objMoveButton, {88, 20}},      {type::objResizeButton, {88, 60}},
      {type::objJoystickButton, {88, 100}}, {type::objDefaultButton, {264, 100}},
      {type::objCancelButton, {264, 60}},   {type::objConfirmButton, {264, 20}}};
  // A wide, a 16:9 and a nearly square display give different view heights, yet the places are the
  // same numbers on each. The columns at 88 and 264 are a quarter and three quarters of 352.
  for (const Size display : {Size{2500, 1000}, Size{1920, 1080}, Size{1300, 1000}}) {
    machine().window.display = display;
    restart();
    enter_hall();
    open_editor();
    SCOPED_TRACE(game().view().height);
    for (const auto& [button, place] : places) {
      EXPECT_EQ(the(button).x, place.x);
      EXPECT_EQ(the(button).y, place.y);
    }
  }
  // Move, Resize, Joystick (the stick not chosen), Default, Cancel and Confirm, as the text table words them.
  for (const int text : {903, 904, 905, 908, 907, 906}) {
    // Read once after the loop, from the editor still open on the last display.
    EXPECT_TRUE(shows(localized_label(game(), text))) << text;
  }
}

// The editor has the menu to itself: neither the back keys nor a pad's Start or Select close it.
TEST_F(Phone, NoKeyOrPadButtonClosesTheMenuUnderTheEditor) {
  enter_hall();
  machine().window.connect_pad(0);
  open_editor();
  tap(Key::backspace);
  tap(Key{'X'});
  tap(PadButton::start, 0);
  tap(PadButton::select, 0);
  tap(PadButton::face2, 0);
  // A closing menu is gone within 31 steps, so after 40 a close begun by one of these keys or
  // buttons would show.
  step(40);
  EXPECT_EQ(count(type::menu), 1);
  EXPECT_EQ(the<menu>().page(), PageId::blank);
  press(type::objCancelButton);
  EXPECT_EQ(the<menu>().page(), PageId::settings);
  // With the editor gone the same Start button closes the menu, which shows that the pad was
  // working and that the editor alone held it off.
  tap(PadButton::start, 0);
  EXPECT_TRUE(step_until([&] { return count(type::menu) == 0; }, 31));
}

TEST_F(Phone, AfterDefaultTheStickButtonReadsJoystickInEveryLanguage) {
  save(save_key::language, Language::spanish);
  save(save_key::joystick, true);
  enter_hall();
  open_editor();
  // The button names the control it would change to, so with the stick chosen it offers the d-pad,
  // \"Cruceta\". Default puts the d-pad back and writes \"Joystick\" in Spanish too; the word
  // \"Palanca\" returns only when the button itself is pressed.
  EXPECT_TRUE(shows("Cruceta"));
  press(type::objDefaultButton);
  EXPECT_TRUE(shows("Joystick"));
  // The choice is read from the d-pad's handle, where the editor keeps it while it is open. The
  // cast relies on objMoveDpad being a LayoutHandle.
  EXPECT_FALSE(static_cast<LayoutHandle&>(the(type::objMoveDpad)).joystick);
  press(type::objJoystickButton);
  EXPECT_TRUE(shows("Cruceta"));
  EXPECT_TRUE(static_cast<LayoutHandle&>(the(type::objMoveDpad)).joystick);
  press(type::objJoystickButton);
  EXPECT_TRUE(shows("Palanca"));
}

TEST_F(Phone, TheMoveButtonRestsSunkOnceItsTapIsOver) {
  enter_hall();
  open_editor();
  step(60);
  EXPECT_EQ(tool_scale(type::objMoveButton), 1) << "no finger has touched the screen yet";
  press(type::objMoveButton);
  step(60);
  // The chosen tool rests at 0.9 and the others at 1. The 60 steps give the scale time to settle,
  // and the tolerance allows for what is left.
  EXPECT_NEAR(tool_scale(type::objMoveButton), 0.9, 0.01);
  EXPECT_NEAR(tool_scale(type::objResizeButton), 1, 0.01);
  // While a finger is on it the chosen button rises to full size again, so it is sunk only at
  // rest.
  pointer_down({the(type::objMoveButton).x, the(type::objMoveButton).y});
  step(60);
  EXPECT_NEAR(tool_scale(type::objMoveButton), 1, 0.01);
  pointer_up({the(type::objMoveButton).x, the(type::objMoveButton).y});
}

// The editor's buttons hand the screen back to the menu, so a menu on its way out must not open it.
TEST_F(Phone, AClosingMenuOpensNoEditor) {
  enum class Closing { before_the_tap_ends, as_it_ends, not_at_all };
  // Indexed by the enum's values, so both lists must keep the same order.
  constexpr const char* kClosings[]{"closed before the tap ends", "closed as it ends", "left open"};
  // The second case closes the menu with Start, which needs a connected pad.
  machine().window.connect_pad(0);
  enter_hall();
  step(60);
  for (const Closing closing : {Closing::before_the_tap_ends, Closing::as_it_ends, Closing::not_at_all}) {
    SCOPED_TRACE(kClosings[static_cast<int>(closing)]);
    auto& paused = world().spawn<menu>(0, 0);
    step(30);
    paused.show(PageId::settings);
    // Built from the same gui size and number of rows as the page shown, so the tap hits the row
    // wherever the layout puts it.
    const MenuLayout rows{game().screen().gui, static_cast<int>(paused.shown_page().rows.size())};
    const Point controls{rows.label_x() - 20, rows.row_y(2)};
    pointer_down(controls);
    step();
    if (closing == Closing::before_the_tap_ends) paused.close();
    // The raw button is set instead of using tap(), so that no step runs in between: Start and the
    // lifted finger must reach the game in the same step.
    if (closing == Closing::as_it_ends) machine().window.pad_button(0, PadButton::start, true);
    pointer_up(controls);
    step();
    machine().window.pad_button(0, PadButton::start, false);
    // The control case: the same tap on an open menu does open the editor, so the other two fail
    // to open it because of the closing and not because the tap missed. It comes last, as it
    // leaves the editor open.
    if (closing == Closing::not_at_all) {
      EXPECT_EQ(count(type::objConfirmButton), 1);
    } else {
      EXPECT_TRUE(step_until([&] { return count(type::menu) == 0; }, 40));
      EXPECT_EQ(count(type::objConfirmButton) + count(type::objMoveDpad), 0);
      step(5);
    }
  }
}

TEST_F(Phone, AWatchedVideoPaysOnceAlsoOnALaterRun) {
  save(save_key::first_game, false);
  enter_hall();
  step(10);
  global(game()).reward = 1000;
  machine().services.video_loaded = true;
  game().service<Adverts>().scr_show_rewarded();
  EXPECT_EQ(machine().services.count("show_rewarded_video"), 1);
  // Both events arrive before one step. The earned one pays the 1000 and the closing must not pay
  // it again, so the hero has 1000 and not 2000.
  machine().services.raise({.type = std::string(kAdvertEvent), .payload = "RewardedAd_UserEarnedReward"});
  machine().services.raise({.type = std::string(kAdvertEvent), .payload = "RewardedAd_Closed"});
  step();
  EXPECT_EQ(hero().gold, 1000);
  EXPECT_EQ(saved(save_key::gold), 1000);
}

// Each answer of the advert system, with the gold it pays and the loads it asks for.
TEST_F(Phone, OnlyAnEarnedRewardPaysAndEveryEndOfAVideoLoadsTheNext) {
  struct Case {
    std::string type, event;
    int paid, videos_loaded, interstitials_loaded;
  };
  const std::string adverts(kAdvertEvent);
  // The last row has the paying event under another type: the type is checked as well as the
  // event, so it neither pays nor loads.
  const Case cases[] = {
      {adverts, "RewardedAd_UserEarnedReward", 1000, 1, 0},
      {adverts, "RewardedAd_Closed", 0, 1, 0},
      {adverts, "RewardedAd_FailedToShow", 0, 1, 0},
      {adverts, "initialize", 0, 1, 1},
      {adverts, "RewardedAd_Opened", 0, 0, 0},
      {adverts, "Interstitial_onAdLoaded", 0, 0, 0},
      {adverts, "Banner_onAdFailedToLoad", 0, 0, 0},
      {"another_sdk", "RewardedAd_UserEarnedReward", 0, 0, 0},
  };
  save(save_key::first_game, false);
  enter_hall();
  step(10);
  for (const Case& answer : cases) {
    SCOPED_TRACE(answer.type + " " + answer.event);
    // Gold and reward are set anew for each row, because a paying row changes them.
    hero().gold = 250;
    global(game()).reward = 1000;
    RecordingServices& services = machine().services;
    services.calls.clear();
    services.raise({.type = answer.type, .payload = answer.event});
    step();
    EXPECT_EQ(hero().gold, 250 + answer.paid);
    // Only a paying row has written the save. In the other rows it still holds the 1250 from the
    // first, so it is not compared there.
    if (answer.paid) {
      EXPECT_EQ(saved(save_key::gold), 250 + answer.paid);
    }
    EXPECT_EQ(services.count("load_rewarded_video"), answer.videos_loaded);
    EXPECT_EQ(services.count("load_interstitial"), answer.interstitials_loaded);
    if (answer.interstitials_loaded) {
      // When the adverts have been initialised, both kinds are loaded, the interstitial first.
      EXPECT_EQ(services.calls.front(), "load_interstitial");
    }
  }
}

// On Android, with an age chosen, a mediated video watched to its end during the pause pays into the menu's
// gold, which reaches the hero as the menu closes; one left before its end pays nothing.
TEST_F(Phone, AMediatedVideoWatchedToItsEndPaysThroughThePause) {
  save(save_key::privacy, true);
  save(save_key::first_game, false);
  // The game is already on Android; the call is there for its restart, so that the new run begins
  // with the two values just saved.
  become(SystemType::android);
  enter_hall();
  hero().gold = 50;
  step(60);
  tap(Key{'P'});
  ASSERT_EQ(count(type::menu), 1);
  global(game()).reward = 1000;
  // The payload tells whether the video was watched to its end. \"0\" leaves the 50 alone and
  // keeps the reward waiting, so the later \"1\" makes 50 + 1000 = 1050.
  machine().services.raise({.type = std::string(kMediatedVideoClosed), .payload = "0"});
  step();
  EXPECT_EQ(the<menu>().gold, 50) << "it was left before its end";
  machine().services.raise({.type = std::string(kMediatedVideoClosed), .payload = "1"});
  step();
  EXPECT_EQ(the<menu>().gold, 1050);
  // The save has the new gold while the menu is still open; the hero's own gold follows only when
  // it closes.
  EXPECT_EQ(saved(save_key::gold), 1050);
  tap(Key::backspace);
  ASSERT_TRUE(step_until([&] { return count(type::menu) == 0; }, 31));
  EXPECT_EQ(hero().gold, 1050);
}

TEST_F(Phone, AdvertsForChildrenAreAskedForByTheSavedChoiceAndNoneOnADesktop) {
  for (const auto& [personalised, child_directed] : {std::pair{false, "true"}, std::pair{true, "false"}}) {
    save(save_key::first_game, false);
    save(save_key::personalized_ads, personalised);
    // Cleared before the restart, so the log holds the calls of this start alone and the search
    // cannot find those of the pass before.
    machine().services.calls.clear();
    restart();
    enter_hall();
    const std::vector<std::string>& calls = machine().services.calls;
    const auto set_up = std::ranges::find(calls, std::string("set_child_directed ") + child_directed);
    ASSERT_NE(set_up, calls.end()) << personalised;
    // Whether adverts are for children has to be set before the first ones are asked for, so the
    // two loads come straight after it, the video first.
    EXPECT_EQ(std::vector(set_up + 1, set_up + 3),
              (std::vector<std::string>{"load_rewarded_video", "load_interstitial"}));
  }
  become(SystemType::gnu_linux);
  enter_hall();
  EXPECT_EQ(count(type::Obj_AdNetwork) + count(type::obj_admediation), 0);

  // The mediation stays on Android alone, and only once an age button has been chosen.
  for (const auto& [system, privacy, stays] :
       {std::tuple{SystemType::gnu_linux, true, false}, std::tuple{SystemType::ios, true, false},
        std::tuple{SystemType::android, false, false}, std::tuple{SystemType::android, true, true}}) {
    save(save_key::privacy, privacy);
    become(system);
    enter_hall();
    EXPECT_EQ(count(type::obj_admediation), stays ? 1 : 0) << static_cast<int>(system) << ", " << privacy;
  }
}

// Each system's adverts are set up with that system's own units.
TEST_F(Phone, TheAdvertsStartWithTheUnitsOfTheSystemTheyRunOn) {
  // The units are logged as one line with spaces between them. Android has an empty tester, so its
  // line ends in a space that belongs to the expected text.
  for (const auto& [system, units] : {std::pair{SystemType::ios, "ios-break ios-video ios-tester"},
                                      std::pair{SystemType::android, "android-break android-video "}}) {
    save(save_key::first_game, false);
    become(system);
    enter_hall();
    StoreSettings& store = game().service<StoreSettings>();
    store.ios_units = {"ios-break", "ios-video", "ios-tester"};
    store.android_units = {"android-break", "android-video", ""};
    // Entering the hall has already set up adverts with the earlier units. The object is removed,
    // the log cleared and a new one spawned, so that the first call logged comes from the units
    // given here.
    world().destroy_all(type::Obj_AdNetwork);
    machine().services.calls.clear();
    world().spawn(type::Obj_AdNetwork, 0, 0);
    EXPECT_EQ(machine().services.calls.at(0), std::string("start_adverts ") + units);
  }
}

TEST_F(Phone, WithoutAVideoTheGameSaysSoAndRunsOn) {
  become(SystemType::gnu_linux);
  enter_hall();
  game().service<Adverts>().scr_show_rewarded();
  step();
  EXPECT_TRUE(shows("No rewarded videos available"));
  // The notice goes away by itself, without a touch, within these 240 steps.
  step(240);
  EXPECT_EQ(count(type::objNotice), 0);
}

TEST_F(Phone, TheReviewIsAskedForUntilItIsAnswered) {
  enter_hall();
  for (int boss = 0; boss < 2; ++boss) {
    // The wait of 10 runs out well within the 40 steps. The first request is shown and then
    // answered; the answer is kept, so the second boss adds no call and the total stays at 1.
    the<objControl>().ask_for_review_in(10);
    step(40);
    machine().services.raise({.type = std::string(kReviewAnswered)});
    step();
  }
  EXPECT_EQ(machine().services.count("show_review_flow"), 1);
}

TEST_F(Phone, EachSystemAsksForAReviewInItsOwnWay) {
  struct Case {
    SystemType system;
    bool reviewed, has_prompt;
    int flows_shown, prompts_asked, pages_opened;
  };
  // Android shows its flow unless a review was already given. iOS asks for its prompt and opens
  // the store page only where there is none, so the fourth row counts both calls. The desktop does
  // nothing.
  const Case cases[] = {
      {SystemType::android, false, false, 1, 0, 0},   {SystemType::android, true, false, 0, 0, 0},
      {SystemType::ios, false, true, 0, 1, 0},        {SystemType::ios, false, false, 0, 1, 1},
      {SystemType::gnu_linux, false, false, 0, 0, 0},
  };
  for (const Case& review : cases) {
    SCOPED_TRACE(fmt::format("system {} reviewed {}", number_of(review.system), review.reviewed));
    save(save_key::game_reviewed, review.reviewed);
    machine().services.has_review_prompt = review.has_prompt;
    machine().services.calls.clear();
    become(review.system);
    enter_hall();
    if (review.system == SystemType::android) {
      // This holds for the row with a review already given as well: the flow is prepared at each
      // start and only showing it depends on the answer.
      EXPECT_EQ(machine().services.count("request_review_flow"), 1) << "it is prepared at start-up";
    }
    game().service<StoreSettings>().store_page = "the game's page";
    // Cleared again, so that only the calls made by requestReview() are counted.
    machine().services.calls.clear();
    game().service<Adverts>().requestReview();
    EXPECT_EQ(machine().services.count("show_review_flow"), review.flows_shown);
    EXPECT_EQ(machine().services.count("show_review_prompt"), review.prompts_asked);
    EXPECT_EQ(machine().services.count("open_web_page"), review.pages_opened);
  }
}

TEST_F(Phone, ExitAsksAndroidAndTakesIosToTheTown) {
  enter_hall();
  // The menu is only there to be handed over; the exit is called directly instead of through a row
  // of the page.
  exit_game(world().spawn<menu>(0, 0));
  EXPECT_EQ(machine().services.count("ask_to_close"), 1);
  become(SystemType::ios);
  enter_hall();
  exit_game(world().spawn<menu>(0, 0));
  EXPECT_TRUE(reaches(rm_town, 61));
}

// Where each thumb lands, with the keys it holds: the d-pad's four areas overlap at the corners for the
// diagonals and leave a free middle; every edge counts. At scale 1, moved 10 right and 5 up by the player.
TEST_F(Phone, EachDpadAreaHoldsItsKeyToItsEdges) {
  // Saved before the hall is entered, so the d-pad stands there with them. At scale 1 the offsets
  // in the table are plain pixels, measured from (66, 147).
  save(kDpadControl.scale_key, 1);
  save(kDpadControl.x_key, 10);
  save(kDpadControl.y_key, -5);
  enter_hall();
  const Point centre{kDpad.x + 10, kDpad.y - 5};
  struct Case {
    Point from_centre;
    std::vector<Key> keys;
  };
  // The rows come from four areas that are not symmetric: left spans x -55 to -10 and right 5 to
  // 50, both within 40 of the centre in y; up spans y -40 to -10 and down 16 to 46, both within 40
  // in x. At (40, 40) right and down overlap, and at (40, 41) only down is left.
  const Case cases[] = {
      {{0, 0}, {}},
      {{-30, -30}, {Key::left, Key::up}},
      {{-40, -40}, {Key::left, Key::up}},
      {{-41, -40}, {Key::left}},
      {{-55, 0}, {Key::left}},
      {{-56, 0}, {}},
      {{-10, 0}, {Key::left}},
      {{-9, 0}, {}},
      {{4, 0}, {}},
      {{5, 0}, {Key::right}},
      {{50, 0}, {Key::right}},
      {{51, 0}, {}},
      {{0, -9}, {}},
      {{0, -10}, {Key::up}},
      {{0, -40}, {Key::up}},
      {{0, -41}, {}},
      {{0, 15}, {}},
      {{0, 16}, {Key::down}},
      {{0, 46}, {Key::down}},
      {{0, 47}, {}},
      {{40, 40}, {Key::right, Key::down}},
      {{40.5, -35}, {Key::right}},
      {{-45, -40.5}, {}},
      {{-45, 40.5}, {}},
      {{-45, 39.5}, {Key::left}},
      {{-40.5, -35}, {Key::left}},
      {{40, 41}, {Key::down}},
      {{45, 47}, {}},
  };
  for (const auto& [from_centre, keys] : cases) {
    const Point at{centre.x + from_centre.x, centre.y + from_centre.y};
    pointer_down(at);
    step();
    std::vector<Key> holding;
    // Keys are gathered in this fixed order and the lists are compared as they stand, so the table
    // has to name its keys in the same order.
    for (const Key key : {Key::left, Key::up, Key::right, Key::down}) {
      if (held(key)) holding.push_back(key);
    }
    EXPECT_EQ(holding, keys) << from_centre.x << ", " << from_centre.y;
    pointer_up(at);
    step();
  }
}

// The jump and attack buttons are squares of 70 at their scale, the switch one of 30, each at its own place.
TEST_F(Phone, EachButtonHoldsItsKeyOverItsSquare) {
  save(save_key::bow_unlocked, true);
  save(kJumpControl.scale_key, 1);
  save(kJumpControl.x_key, -20);
  save(kSwitchControl.scale_key, 1.5);
  enter_hall();
  struct Case {
    Point at;
    Key key;
    bool holds;
  };
  const Point jump{kJump.x - 20, kJump.y};
  // Half a side is 70 * 1 / 2 = 35 for jump, 70 * 0.75 / 2 = 26.25 for the attack button at its
  // default scale, and 30 * 1.5 / 2 = 22.5 for the switch. So 26 is inside the attack button and
  // 26.45 outside.
  const Case cases[] = {
      {{jump.x - 35, jump.y - 35}, Key::space, true},
      {{jump.x + 35, jump.y + 35}, Key::space, true},
      {{jump.x + 36, jump.y}, Key::space, false},
      {{jump.x, jump.y - 36}, Key::space, false},
      {{kAttack.x - 26, kAttack.y + 26}, Key{'Z'}, true},
      {{kAttack.x - 27, kAttack.y}, Key{'Z'}, false},
      {{kAttack.x, kAttack.y + 27}, Key{'Z'}, false},
      {{kSwitch.x + 22, kSwitch.y - 22}, Key::tab, true},
      {{kSwitch.x + 23, kSwitch.y}, Key::tab, false},
      {{kSwitch.x, kSwitch.y - 23}, Key::tab, false},
      // A fifth of a pixel past each edge.
      {{jump.x + 35.2, jump.y}, Key::space, false},
      {{kAttack.x + 26.45, kAttack.y}, Key{'Z'}, false},
      {{kSwitch.x - 22.7, kSwitch.y}, Key::tab, false},
  };
  for (const auto& [at, key, holds] : cases) {
    pointer_down(at);
    step();
    // Only the row's own key is checked, because the squares overlap: 27 right of the attack
    // button is x 283, which lies in the jump button's square, starting at 265.
    EXPECT_EQ(held(key), holds) << at.x << ", " << at.y;
    pointer_up(at);
    step();
  }
}

// The stick's areas reach 140 up and down past a free middle, wide to the left and 120 to the right.
TEST_F(Phone, TheSticksAreasReachToTheirEdgesFromWhereTheThumbCameDown) {
  save(save_key::joystick, true);
  save(kDpadControl.scale_key, 1);
  enter_hall();
  struct Case {
    Point centre, from_centre;
    std::vector<Key> keys;
  };
  // The centres change to make room in the view: from y 150 a thumb can go 140 up, and from y 30
  // it can go 150 down. An x of 170 is just inside the left half, where the stick comes. Left and
  // right end 140 above and below the centre, while down goes on to 150, so (-20, 140.5) holds
  // down alone.
  const Case cases[] = {
      {{170, 100}, {0, 0}, {}},
      {{170, 100}, {0, -9}, {}},
      {{170, 100}, {0, -10}, {Key::up}},
      {{170, 150}, {0, -140}, {Key::up}},
      {{170, 150}, {40, -140}, {Key::up, Key::right}},
      {{170, 150}, {41, -140}, {Key::right}},
      {{170, 150}, {40.5, -140}, {Key::right}},
      {{170, 30}, {0, 19}, {}},
      {{170, 30}, {0, 20}, {Key::down}},
      {{170, 30}, {0, 150}, {Key::down}},
      {{170, 30}, {40.5, 150}, {}},
      {{170, 30}, {0, 150.5}, {}},
      {{170, 30}, {-40.5, 30}, {Key::left}},
      {{170, 150}, {-20, -140.5}, {}},
      {{170, 150}, {-20, -139.5}, {Key::left, Key::up}},
      {{170, 40}, {-20, 140.5}, {Key::down}},
      {{170, 40}, {-20, 139.5}, {Key::left, Key::down}},
      {{170, 150}, {20, -140.5}, {}},
      {{170, 150}, {50, -139.5}, {Key::right}},
      {{170, 40}, {50, 140.5}, {}},
      {{170, 40}, {50, 139.5}, {Key::right}},
      {{170, 100}, {-9, 0}, {}},
      {{170, 100}, {-10, 0}, {Key::left}},
      {{170, 100}, {-156, 0}, {}},
      {{170, 100}, {-154, 0}, {Key::left}},
      {{170, 100}, {4, 0}, {}},
      {{170, 100}, {5, 0}, {Key::right}},
      {{170, 100}, {125, 0}, {Key::right}},
      {{170, 100}, {126, 0}, {}},
  };
  for (const auto& [centre, from_centre, keys] : cases) {
    const Point at{centre.x + from_centre.x, centre.y + from_centre.y};
    pointer_down(centre);
    // This step puts the stick under the thumb; the move that follows is then measured from that
    // centre.
    step();
    pointer_move(at);
    step();
    std::vector<Key> holding;
    for (const Key key : {Key::left, Key::up, Key::right, Key::down}) {
      if (held(key)) holding.push_back(key);
    }
    EXPECT_EQ(holding, keys) << centre.x << ", " << centre.y << " by " << from_centre.x << ", "
                             << from_centre.y;
    pointer_up(at);
    step();
  }
}

// A resize drag changes a control's scale by its width over the control's divisor, within the control's
// range, and a move drag shifts it by the finger's way; Confirm stores what the handles show.
TEST_F(Phone, EachHandleResizesByItsOwnMeasureWithinItsRange) {
  struct Case {
    TypeId handle;
    Point at;
    const ControlKind* kind;
    double after_right_20, after_left_100;
  };
  const Case cases[] = {
      {type::objMoveDpad, kDpad, &kDpadControl, 1.6, 0.8},
      {type::objMoveButtonWeapon, kAttack, &kWeaponControl, 0.95, 0.5},
      {type::objMoveButtonJump, kJump, &kJumpControl, 0.95, 0.5},
      {type::objMoveChangeWeapon, kSwitch, &kSwitchControl, 1.4, 0.75},
  };
  const auto scale_of = [&](TypeId handle) { return the(handle).image_xscale; };
  enter_hall();
  open_editor();
  press(type::objResizeButton);
  for (const Case& resized : cases) {
    SCOPED_TRACE(resized.kind->scale_key.name);
    // Only the way across counts: the 7 up must not change the scale. The attack button goes from
    // 0.75 by 20 / 100 to 0.95.
    drag(resized.at, {resized.at.x + 20, resized.at.y - 7});
    EXPECT_NEAR(scale_of(resized.handle), resized.after_right_20, 1e-9);
    pointer_down(resized.at);
    step();
    // The second drag starts from the scale the first one left. Halfway through, the attack button
    // would be at 0.95 - 0.5 = 0.45, so it is already held at 0.5, and the parts that follow must
    // leave it there.
    for (int part = 1; part <= 4; ++part) {
      pointer_move({resized.at.x - 25 * part, resized.at.y + 10 * part});
      step();
    }
    pointer_up({resized.at.x - 100, resized.at.y + 40});
    step();
    EXPECT_NEAR(scale_of(resized.handle), resized.after_left_100, 1e-9);
  }
  press(type::objMoveButton);
  // Resizing left the handles where they stood, so each is picked up at its first place again.
  for (const Case& moved : cases) drag(moved.at, {moved.at.x - 12, moved.at.y - 9});
  press(type::objConfirmButton);
  for (const Case& stored : cases) {
    SCOPED_TRACE(stored.kind->scale_key.name);
    // The scale stored is the one from the second resize, so the move drag has left it alone.
    EXPECT_NEAR(saved(stored.kind->scale_key), stored.after_left_100, 1e-9);
    EXPECT_EQ(saved(stored.kind->x_key), -12);
    EXPECT_EQ(saved(stored.kind->y_key), -9);
  }
}

// The object for trying the review flow, which no room holds: the left button or the first finger prepares
// the flow, and the right button shows it, wherever they are pressed. A second finger does neither.
TEST_F(Phone, TheReviewTrialPreparesOnALeftPressAndShowsOnARightOne) {
  enter_hall();
  world().spawn(type::InAppReviewObj, 0, 0);
  // On Android the start of the game prepares the flow itself, so that call is cleared before
  // counting.
  machine().services.calls.clear();
  pointer_down({100, 100});
  step();
  pointer_down({200, 100}, 1);
  step();
  EXPECT_EQ(machine().services.count("request_review_flow"), 1);
  EXPECT_EQ(machine().services.count("show_review_flow"), 0);
  // The right press shows the flow without preparing it again, so the count of requests stays at
  // the 1 from the first finger.
  machine().window.right_button(true);
  step();
  machine().window.right_button(false);
  step();
  EXPECT_EQ(machine().services.count("show_review_flow"), 1);
  EXPECT_EQ(machine().services.count("request_review_flow"), 1);
}

}  // namespace
}  // namespace corvaleth
