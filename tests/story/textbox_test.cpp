/*
 * Drives the story's dialogue boxes, emotes and speakers with simulated keys and checks what they
 * show, sound and do after an exact number of steps. The layout functions are tested alone on
 * plain strings; the other tests start in a quiet level with one walker, usually open pages in his
 * name, then mix key presses with counted steps. Two facts run through the arithmetic: a tap takes
 * two steps, one with the key down and one after it, and a new box ignores the dialogue key for
 * its first kDeafSteps steps. Changing either shifts many of the expected numbers.
 */
#include "catalog/sprites/story.h"
#include "story/dialogue/emote.h"
#include "story/dialogue/page_actions.h"
#include "story/kit/dialogue_source.h"
#include "story_test.h"

namespace corvaleth {
namespace {

class TextboxTest : public StoryTest {
 protected:
  // The level is built before the test body runs, so distances can be counted from a walker at
  // (200, 100).
  TextboxTest() { visit_quiet_level("put obj_player 200 100"); }

  // Looked up afresh on every call. With two walkers in the level it yields the first, which the
  // test of the newest instance relies on.
  obj_player& walker() { return the<obj_player>(); }
  void open(std::vector<Page> pages) { create_dialogue(walker(), std::move(pages)); }
  // An option is taken ten steps after the key goes down, so the tap alone would leave the page
  // unchanged. The tap's second step and these ten make eleven, one more than needed.
  void choose() {
    tap(kDialogueKey);
    step(10);
  }
};

// The row of each letter, as a digit.
std::string rows_of(const std::vector<LetterCell>& cells) {
  // Works for rows 0 to 9 only: row 10 would add two digits and shift the rest of the string
  // against its letters.
  std::string digits;
  for (const LetterCell& cell : cells) digits += std::to_string(cell.row);
  return digits;
}

TEST(LineLayout, WordsMoveWholeAndAnOverlongOneRunsOn) {
  const auto rows = [](std::u32string_view text) { return rows_of(lay_out_words(text, 1, 8)); };
  // Six letters fill row 0 up to the second blank; "efg" would end at 9, past the width of 8, so
  // the whole word starts row 1.
  EXPECT_EQ(rows(U"ab cd efg h "), "000000111111");
  // A word too long for any row still moves down first, leaving row 0 empty, and then runs past
  // the edge instead of being split. Only the blank after it reaches row 2.
  EXPECT_EQ(rows(U"abcdefghijk "), "111111111112");
  EXPECT_EQ(lay_out_korean(std::u32string(25, U'가'), 10, 288).back().row, 1);
  // The 24th letter has 23 before it, each advancing 11, which gives 253. It is the last on its
  // row, as the line above puts the 25th on row 1.
  EXPECT_EQ(lay_out_korean(std::u32string(24, U'가'), 10, 288).back().x, 253);
}

TEST(LineLayout, KoreanKeepsANumberOnOneRow) {
  const auto rows = [](std::u32string_view text) { return rows_of(lay_out_korean(text, 1, 12)); };  // 8 a row
  EXPECT_EQ(rows(U"가가가가가가가가가"), "000000001");
  // Six syllables and four digits make 10, over the 8 of a row, so the number moves down whole and
  // the syllables behind it follow.
  EXPECT_EQ(rows(U"가가가가가가7500골드"), "000000111111");
  // Four syllables and four digits fill the row exactly; the break falls after the number.
  EXPECT_EQ(rows(U"가가가가7500골드"), "0000000011") << "a number that fits stays where it is";
  // Ten digits fit no row, so moving them would gain nothing: seven stay beside the syllable and
  // three go on.
  EXPECT_EQ(rows(U"가1234567890"), "00000000111") << "one longer than a row is broken as before";
  EXPECT_EQ(rows(U"1234567890"), "0000000011");
}

TEST_F(TextboxTest, ItTypesAtItsSpeedsAndPausesAtMarks) {
  // The speed is 0.5 letters a step from position 1 and 2 from position 8.
  open({{.text = "ab,cd!efghij ", .text_speed = {{1, 0.5}, {8, 2}}}});
  std::vector<int> steps_to_letter;
  for (int steps = 1; box().typing(); ++steps) {
    step();
    // Growing the vector fills only the new places with the current step, so each letter keeps the
    // step at which it first appeared, and letters that appear together share one.
    steps_to_letter.resize(box().letters_shown(), steps);
  }
  // At 0.5 the first three letters take two steps each. The comma comes at 6 and the next letter
  // at 16, a pause of ten; the exclamation mark comes at 19 and the next letter at 39, a pause of
  // twenty. From position 8 letters arrive in pairs, as at 41 and 42.
  EXPECT_EQ(steps_to_letter, (std::vector{2, 4, 6, 16, 17, 19, 39, 40, 41, 41, 42, 42, 43}));
}

TEST_F(TextboxTest, APageOfTextAloneTypesHalfALetterAStepInPlainWhiteAndCloses) {
  open({{.text = "abcd"}});
  // Seven steps at half a letter make 3.5, of which 3 are shown; the eighth completes the fourth
  // letter.
  step(7);
  EXPECT_EQ(box().letters_shown(), 3);
  step();
  EXPECT_EQ(box().letters_shown(), 4);
  EXPECT_EQ(box().current().text_col.front().value, kWhite);
  EXPECT_EQ(box().current().effects.front().value, LetterEffect::plain);
  EXPECT_EQ(count(type::obj_emote), 0);
  next_line();
  EXPECT_FALSE(talking());
}

TEST_F(TextboxTest, NoBlipSoundsBeforeTheFirstLetterAndAPauseTypesNothingPastTheEnd) {
  // Without a talking portrait the voice follows the count of letters and not the vowels.
  walker().myPortraitTalk = SpriteId::none;
  const auto blipped = [this] { return game().audio().is_playing(sndVoice2); };
  open({{.text = "a. ", .text_speed = {{1, 0.4}}}});
  // Two steps at 0.4 make 0.8, still no letter; the third makes 1.2 and brings the first one with
  // its blip.
  step(2);
  EXPECT_FALSE(blipped());
  step();
  EXPECT_TRUE(blipped());

  step(3);
  // Typing is completed just after the full stop has begun its pause. A pause shows a letter when
  // it ends, so the fifteen steps give it time to do so, and the count must stay at the text's
  // three.
  box().finish_typing();
  step(15);
  EXPECT_EQ(box().letters_shown(), 3);
}

TEST_F(TextboxTest, WithoutATalkingPortraitTheVoiceSoundsEverySecondLetter) {
  walker().myPortraitTalk = SpriteId::none;
  const int before = machine().mixer.count("sndVoice2");
  open({{.text = "abcdefgh", .text_speed = {{1, 1}}}});
  step(10);
  // One letter a step, heard at letters 1, 3, 5 and 7. The ten steps outlast the text, so the
  // silence after its end is covered too.
  EXPECT_EQ(machine().mixer.count("sndVoice2") - before, 4);
}

TEST_F(TextboxTest, TheWalkerStepsAsFarOnADiagonalAsStraightOn) {
  for (const bool diagonal : {false, true}) {
    const Point start{walker().x, walker().y};
    hold(Key::right);
    if (diagonal) hold(Key::down);
    step(10);
    release(Key::right);
    release(Key::down);
    // Ten steps at a speed of 2 make 20 in either direction, so on the diagonal each axis may take
    // only about 14.14.
    EXPECT_NEAR(point_distance(start.x, start.y, walker().x, walker().y), 20, 1e-9) << diagonal;
    // The diagonal must move both axes equally; walking straight, they differ by the full 20,
    // which the wide tolerance allows.
    EXPECT_NEAR(walker().y - start.y, walker().x - start.x, diagonal ? 1e-9 : 20 + 1e-9) << "at 45 degrees";
    // Equal movement on both axes would also hold for a walk up and to the left, which this rules
    // out.
    EXPECT_GT(walker().x, start.x);
  }
}

TEST_F(TextboxTest, ItIsDeafForThirtyStepsThenCompletesThenCloses) {
  // Forty letters at half a letter a step need 80 steps, so when typing ends below it is the key
  // that ended it.
  open({{.text = std::string(40, 'a')}});
  step(kDeafSteps - 1);
  // The key goes down on the thirtieth step, the last deaf one.
  tap(kDialogueKey);
  EXPECT_TRUE(box().typing());

  hold(kDialogueKey);
  step(5);
  EXPECT_FALSE(box().typing());

  // Enter acts when it is let go: five steps with it down leave the box open, and the step after
  // the release closes it.
  hold(Key::enter);
  step(5);
  EXPECT_TRUE(talking());
  release(Key::enter);
  step();
  EXPECT_FALSE(talking());
}

TEST_F(TextboxTest, PagesAndChoicesRunTheirActionsAndLeadWhereTheySay) {
  // The numbers are the pages that options lead to: "stay" returns to its own page 1 and "buy"
  // goes to 3, running its action on the way.
  const std::vector<Option> options{
      {"stay", 1}, {"leave"}, {"buy", 3, change_variable(walker(), &obj_player::spd, 9.0)}};
  open({{.text = "a", .action = create_instance_layer(game(), 0, 0, "Text", type::objRecorder)},
        {.options = options},
        {.text = "passed over"},
        {.text = "b", .nextline = 99},
        {.text = "never reached"}});
  next_line();
  EXPECT_EQ(the(type::objRecorder).depth, -100);

  choose();
  EXPECT_EQ(box().page, 1);
  // Up from the first option comes round to the last, "buy".
  tap(Key::up);
  choose();
  EXPECT_EQ(box().page, 3);
  EXPECT_EQ(walker().spd, 9);
  next_line();
  EXPECT_FALSE(talking());
}

TEST_F(TextboxTest, TheOldBoxIgnoresEnterAndDoesNotStopPlay) {
  world().spawn<obj_textbox_old>(0, 0).open(walker(), walker(), {{.text = "a"}});
  // This box does not count as talking, so the test has to count its instances to know whether it
  // is open.
  EXPECT_FALSE(talking());
  step(kDeafSteps);
  tap(Key::enter);
  EXPECT_EQ(count(type::obj_textbox_old), 1);
  tap(kDialogueKey);
  EXPECT_EQ(count(type::obj_textbox_old), 0);
}

TEST_F(TextboxTest, ATextEventOpensOneBoxAndEndsWithItsEmote) {
  ASSERT_NE(create_textevent(game(), {{.text = "a", .emote = 2}}), nullptr);
  // While the first event lives a second is refused with null and its page is never shown.
  EXPECT_EQ(create_textevent(game(), {{.text = "b"}}), nullptr);
  EXPECT_EQ(count(type::obj_textbox), 1);
  step(100);
  EXPECT_EQ(the<obj_emote>().image_index, 2);

  next_line();
  step(10);
  EXPECT_EQ(count(type::obj_textevent) + count(type::obj_emote), 0);
}

TEST_F(TextboxTest, OnlyOneTextEventHolderAtATime) {
  world().spawn<obj_textevent>(0, 0);
  world().spawn<obj_textevent>(0, 0);
  EXPECT_EQ(count(type::obj_textevent), 1);
  step();
  EXPECT_EQ(count(type::obj_textevent), 0);  // it opened no box
}

TEST_F(TextboxTest, AFreeEmoteFollowsItsCreatorAndFadesFromItsThirtiethStep) {
  auto& bubble = world().spawn<obj_emote>(0, 0);
  // With a creator and no page behind it, the bubble follows him and goes by itself.
  bubble.creator = &walker();
  step(29);
  EXPECT_EQ(bubble.image_alpha, 1);
  step();
  EXPECT_NEAR(bubble.image_alpha, 0.9, 1e-9);
  walker().x += 10;
  step();
  EXPECT_EQ(bubble.x, walker().x);
  EXPECT_EQ(bubble.y, walker().y - walker().sprite_height());
  // Opacity was 0.9 at step 30 and 0.8 at step 31; seven more steps leave 0.1, and the
  // thirty-ninth ends it.
  step(7);
  ASSERT_EQ(count(type::obj_emote), 1);
  step();
  EXPECT_EQ(count(type::obj_emote), 0);
}

TEST_F(TextboxTest, ASpeakerAnswersOnlyAWalkerWithinItsSquare) {
  // The speaker is 34 to the right of the walker and 32 below. One tap to the right brings him to
  // 32 by 32, which is answered although the straight distance is about 45, so the reach is
  // measured on each axis and includes 32.
  world().spawn<par_speaker>(234, 132).myText = {{.text = "hello"}};
  tap(kDialogueKey);
  EXPECT_FALSE(talking());
  tap(Key::right);
  tap(kDialogueKey);
  ASSERT_TRUE(talking());
  next_line();
  EXPECT_FALSE(talking());

  // With no walker left in the level, the speaker must cope with the key and stay silent.
  walker().destroy();
  tap(kDialogueKey);
  EXPECT_FALSE(talking());
}

// 0.6 a step meets position 3 after five steps, and passes over 4.
TEST_F(TextboxTest, ASpeedChangeIsTakenOnlyWhereTheCountMeetsIt) {
  const auto steps_to_type = [this](int change_at) {
    open({{.text = "abcdefghij", .text_speed = {{1, 0.6}, {change_at, 2}}}});
    int steps = 0;
    // The limit ends the loop if typing should never finish, so that the test fails on its count
    // and does not hang.
    for (; box().typing() && steps < 100; ++steps) step();
    box().destroy();
    step();
    return steps;
  };
  // The count goes from 3.6 to 4.2, never meeting 4, so all ten letters are typed at 0.6: sixteen
  // steps make 9.6 and the seventeenth completes them.
  EXPECT_EQ(steps_to_type(4), 17);
  // Five steps reach 3 exactly; from there 2 a step gives 5, 7, 9 and 11, four steps more.
  EXPECT_EQ(steps_to_type(3), 9);
}

TEST_F(TextboxTest, AHeldKeyTurnsOnePageAndAPauseOutlastsIt) {
  open({{.text = "abcdefghijklmno, xyz"}, {.text = "xyz", .text_speed = {{1, 0.04}}}, {.text = "end"}});
  ASSERT_TRUE(step_until([this] { return box().letters_shown() >= 16; }, 40)) << "up to the comma";
  // The first press only completes the page; the key must be let go and pressed again to turn it.
  hold(kDialogueKey);
  step();
  ASSERT_EQ(box().page, 0);
  release(kDialogueKey);
  step();
  hold(kDialogueKey);
  step(20);
  EXPECT_EQ(box().page, 1);
  // Twenty steps at 0.04 make 0.8, not yet a letter, so the one shown comes from the pause. All
  // three would show if the held key acted again.
  EXPECT_EQ(box().letters_shown(), 1) << "the comma's pause ended on this page, showing its first letter";
  release(kDialogueKey);
}

TEST_F(TextboxTest, ThePadsSecondButtonTurnsAPageOnlyWithoutAConfirmButton) {
  run_script("pad connect");
  open({{.text = "abc"}, {.text = "def"}});
  step(kDeafSteps + 1);
  box().finish_typing();
  // While a confirm button exists the pad's button leaves the page alone; with the button gone,
  // the same press turns it.
  world().spawn(type::objConfirmTextBox, 100, 100);
  tap(PadButton::face2);
  EXPECT_EQ(box().page, 0);
  world().destroy_all(type::objConfirmTextBox);
  tap(PadButton::face2);
  EXPECT_EQ(box().page, 1);
}

TEST_F(TextboxTest, ABoxWithoutPortraitIsCentredUntilItsLayoutIsRedone) {
  walker().myPortrait = SpriteId::none;
  open({{.text = "abc"}});
  const BoxLayout at_first = box().layout();
  EXPECT_DOUBLE_EQ(at_first.pos_x, at_first.gb_diff / 2);
  step(19);
  EXPECT_DOUBLE_EQ(box().layout().pos_x, at_first.gb_diff / 2);
  step();  // the twentieth
  // The first layout leaves no room for a portrait, while the one made at the twentieth step moves
  // the box right by half a portrait's width, even though there is none.
  EXPECT_DOUBLE_EQ(box().layout().pos_x, at_first.gb_diff / 2 + at_first.portraitWidth / 2);
}

TEST_F(TextboxTest, AChosenOptionTakesEffectTenStepsLater) {
  open({{.options = {{"one", 1}, {"two"}}}, {.text = "after"}});
  step(kDeafSteps + 1);
  tap(kDialogueKey);
  // The tap's second step is the first of the ten, so nine have passed here.
  step(8);
  EXPECT_EQ(box().page, 0);
  step();
  EXPECT_EQ(box().page, 1);
}

// A speaker is heard at most every second letter, never on a blank, and one whose lips move on vowels alone.
TEST_F(TextboxTest, TheVoiceSoundsEverySecondLetterButNotOnBlanksAndWithMovingLipsOnlyOnVowels) {
  const struct {
    bool lips;
    // With moving lips a, o and the later a are heard, at 1, 4 and 10; the i at 3 is silent, and
    // the e at 11 follows too closely. Without lips the blanks are passed over, and d at 9 comes
    // straight after c.
    std::string text;
    std::vector<int> heard_at;
  } cases[] = {{true, "aeiou bcdae", {1, 4, 10}}, {false, "a   b  cd", {1, 5, 8}}};
  const SpriteId talking = walker().myPortraitTalk;
  // If the walker had no talking portrait to begin with, both cases would test the same rule.
  ASSERT_NE(talking, SpriteId::none);
  for (const auto& [lips, text, heard_at] : cases) {
    SCOPED_TRACE(text);
    walker().myPortraitTalk = lips ? talking : SpriteId::none;
    open({{.text = text, .text_speed = {{1, 1}}}});
    std::vector<int> heard;
    for (int letter = 1; letter <= std::ssize(text); ++letter) {
      const int before = machine().mixer.count("sndVoice2");
      // At one letter a step the step number is the letter's position.
      step();
      if (machine().mixer.count("sndVoice2") > before) heard.push_back(letter);
    }
    EXPECT_EQ(heard, heard_at);
    box().destroy();
    step();
  }
}

// An emote of a page stands just over its speaker's head and goes only when E is pressed, not by Enter.
TEST_F(TextboxTest, APagesEmoteStandsOverItsSpeakerUntilEIsPressed) {
  open({{.text = "a", .emote = 3}, {.text = "b"}});
  const obj_emote& bubble = the<obj_emote>();
  EXPECT_EQ(bubble.x, walker().x);
  EXPECT_EQ(bubble.y, walker().y - walker().sprite_height() - 2);
  EXPECT_EQ(bubble.image_index, 3);
  walker().x += 30;
  // Seventy steps are far more than the 39 that a free emote lives, so this one is waiting for its
  // key.
  step(kDeafSteps + 40);
  EXPECT_EQ(bubble.x, walker().x - 30) << "it stays where it was put";
  tap(Key::enter);
  ASSERT_EQ(box().page, 1);
  step(20);
  ASSERT_EQ(count(type::obj_emote), 1);
  tap(kDialogueKey);  // a step with E down and one after it
  EXPECT_NEAR(bubble.image_alpha, 0.8, 1e-9);
  step(7);
  // The bubble is counted from here on, as its reference must not be read once it is gone.
  ASSERT_EQ(count(type::obj_emote), 1);
  step();
  EXPECT_EQ(count(type::obj_emote), 0);
}

// The walker talks to himself on Space, in his own name, even over a box that is open already.
TEST_F(TextboxTest, TheWalkersSpaceOpensHisMonologueEvenOverABox) {
  open({{.text = "first"}});
  tap(Key::space);
  ASSERT_EQ(count(type::obj_textbox), 2);
  // The newest box comes last in the list, so the monologue is at the back.
  const auto boxes = world().all<obj_textbox>();
  const Page& page = boxes.back()->current();
  EXPECT_EQ(page.text, "Just a little monologue.");
  EXPECT_EQ(page.voice->myName, "ZOZURA");
  EXPECT_EQ(page.voice->myVoice, sndVoice2);
  EXPECT_EQ(page.voice->myPortraitTalk_x, 26);
  EXPECT_EQ(page.voice->myPortraitTalk_y, 44);
  hold(Key::right);
  const double x = walker().x;
  step(5);
  EXPECT_EQ(walker().x, x) << "he stands still while anyone talks";
}

// The older box keeps the place that it took when it opened.
TEST_F(TextboxTest, TheOldBoxNeverLaysItselfOutAgain) {
  walker().myPortrait = SpriteId::none;
  auto& old = world().spawn<obj_textbox_old>(0, 0);
  old.open(walker(), walker(), {{.text = "abc"}});
  const double centred = old.layout().pos_x;
  EXPECT_DOUBLE_EQ(centred, old.layout().gb_diff / 2);
  // Forty steps go well past the twentieth, at which the newer box moves.
  step(40);
  EXPECT_DOUBLE_EQ(old.layout().pos_x, centred);
}

// An arrow pressed with E still moves the highlight, and the moved option is the one taken; Down on the last
// option comes round to the first.
TEST_F(TextboxTest, AnArrowPressedWithEMovesTheChoiceThatIsTaken) {
  const auto taken = [this](std::vector<Key> before, Key with_e) {
    // Each target page has its own number as text and index, so the page reached names the option
    // taken.
    open({{.options = {{"one", 1}, {"two", 2}, {"three", 3}}}, {.text = "1"}, {.text = "2"}, {.text = "3"}});
    step(kDeafSteps + 1);
    for (const Key key : before) tap(key);
    hold(kDialogueKey);
    hold(with_e);
    // Both keys go down before this single step, so the box sees the two presses together.
    step();
    release(kDialogueKey);
    release(with_e);
    step(10);
    const int page = box().page;
    box().destroy();
    step();
    return page;
  };
  EXPECT_EQ(taken({}, Key::down), 2);
  EXPECT_EQ(taken({Key::down, Key::down}, Key::down), 1);
  EXPECT_EQ(taken({}, Key::up), 3);
}

// A holder speaks with the companion's blip and no face or name; a speaker of the kit with the hero's.
TEST_F(TextboxTest, TheKitsSpeakersSoundAsTheStorysCompanionAndHero) {
  ASSERT_NE(create_textevent(game(), {{.text = "a"}}), nullptr);
  const Speaker& holder = *box().current().voice;
  EXPECT_EQ(holder.myVoice, sndVoice2);
  EXPECT_EQ(holder.myName, "None");
  EXPECT_EQ(holder.myPortrait, SpriteId::none);
  box().destroy();
  step();

  auto& speaker = world().spawn<par_speaker>(walker().x, walker().y);
  speaker.myText = {{.text = "b"}};
  tap(kDialogueKey);
  ASSERT_TRUE(talking());
  EXPECT_EQ(box().current().voice->myVoice, sndVoice1);
  EXPECT_EQ(box().current().voice->myPortraitTalk, SpriteId::none);
}

// An action on a type changes the newest of its instances.
TEST_F(TextboxTest, AnActionOnATypeChangesItsNewestInstance) {
  auto& second = world().spawn<obj_player>(0, 0);
  // The call returns an action; the second pair of brackets runs it at once.
  change_variable<obj_player>(game(), &obj_player::spd, 7.0)();
  EXPECT_EQ(second.spd, 7);
  EXPECT_EQ(walker().spd, 2);
}

// Once an option is chosen, the keys change nothing until it is taken.
TEST_F(TextboxTest, AChosenOptionCannotBeChangedWhileItIsTaken) {
  open({{.options = {{"one", 1}, {"two", 2}}}, {.text = "1"}, {.text = "2"}});
  step(kDeafSteps + 1);
  tap(kDialogueKey);
  tap(Key::down);
  tap(kDialogueKey);
  // Eleven steps have passed since the first press. Page 2 would mean that Down still moved the
  // choice, and page 0 that the second press had started the wait again.
  step(6);
  EXPECT_EQ(box().page, 1);
}

// The box sits 3 pixels above the foot of the screen at 1.2 times its picture's size, its name plate 23 of
// its pixels above it, and its text and marker inset by 12 and 8.4.
TEST_F(TextboxTest, TheBoxStandsAtTheFootOfTheScreenWithItsPlateAboveIt) {
  open({{.text = "abc"}});
  const BoxLayout& layout = box().layout();
  const Size gui = game().screen().gui;
  const SpriteBank& sprites = game().sprites();
  EXPECT_DOUBLE_EQ(layout.boxWidth, sprites[sprDialogueBox].width * 1.2);
  EXPECT_DOUBLE_EQ(layout.boxHeight, sprites[sprDialogueBox].height * 1.2);
  EXPECT_DOUBLE_EQ(layout.pos_y, gui.height - layout.boxHeight - 3);
  // Half the frame's width is what centring frame and box as one group gives: (W - B - F) / 2 + F
  // equals (W - B) / 2 + F / 2.
  EXPECT_DOUBLE_EQ(layout.pos_x,
                   (gui.width - layout.boxWidth) / 2 + sprites[sprPortraitFrame].width * 1.2 / 2);
  EXPECT_EQ(layout.name_box, (Point{layout.pos_x, layout.pos_y - 23 * 1.2}));
  EXPECT_DOUBLE_EQ(layout.name_box_text.x, layout.pos_x + sprites[sprNameBox].width * 1.2 / 2);
  EXPECT_DOUBLE_EQ(layout.name_box_text.y, layout.name_box.y + 8.4 + 1);
  EXPECT_EQ(layout.text_corner(), (Point{layout.pos_x + 12, layout.pos_y + 8.4}));
  EXPECT_EQ(layout.finished_marker(),
            (Point{layout.pos_x + layout.boxWidth - 12, layout.pos_y + layout.boxHeight - 8.4}));
}

}  // namespace
}  // namespace corvaleth
