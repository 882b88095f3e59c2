/*
 * Tests the tutorial's lessons: zones that start them, ghosts that replay recorded poses, and
 * hints that pulse beside them. Recordings are JSON lists of poses, either shipped with the game's
 * data or written by the recorder to kRecorderFile. A ghost spawned without a lesson number plays
 * the recorder's file, so tests write that file first and then spawn the ghost. Opacity is the
 * clock of both ghost and hint, and many expectations are sums of a fixed change per step.
 */
#include <fmt/core.h>

#include "catalog/sprites/core.h"
#include "catalog/sprites/hero.h"
#include "core/effects/effect.h"
#include "story/tutorial/recorder.h"
#include "story/tutorial/tutorial_box.h"
#include "story/tutorial/tutorial_player.h"
#include "story/tutorial/tutorial_text.h"
#include "story_test.h"

namespace corvaleth {
namespace {

using TutorialTest = StoryTest;

// A recording of the ghost standing still at (100, 150) in one pose for 200 steps.
std::string still_recording(SpriteId sprite, int xscale) {
  std::string poses;
  for (int pose = 0; pose < 200; ++pose) {
    poses += fmt::format(R"({}{{"x":100,"y":150,"xscale":{},"yscale":1,"sprite":{},"image":0}})",
                         pose ? "," : "", xscale, number_of(sprite));
  }
  return R"({"root":[)" + poses + "]}";
}

// The caller supplies the last two fields as raw text, so they can be missing or of the wrong
// type. Doubled braces are how fmt writes a single one.
std::string one_frame(std::string_view sprite_and_image) {
  return fmt::format(R"({{"root":[{{"x":1,"y":2,"xscale":-1,"yscale":1,{}}}]}})", sprite_and_image);
}

TEST_F(TutorialTest, ABrokenRecordingCountsAsMissing) {
  const SpriteBank& sprites = game().sprites();
  // The cases go from broken syntax, through a wrong shape, to a missing image, a sprite given as
  // text and sprite numbers out of range. Cut to sixteen bits, 65537 would become 1, a number that
  // the good case below uses. The last case is refused for its line break alone.
  for (const std::string& broken :
       {std::string("{"), std::string("[]"), std::string(R"({"root":3})"), std::string(R"({"root":[3]})"),
        one_frame(R"("sprite":1)"), one_frame(R"("sprite":"1","image":0)"),
        one_frame(R"("sprite":65537,"image":0)"), one_frame(R"("sprite":-1,"image":0)"),
        one_frame("\"sprite\":1,\n\"image\":0")}) {
    EXPECT_EQ(decode_recording(broken, sprites), std::nullopt) << broken;
  }
  // An empty list is a recording without poses, which differs from a missing one.
  EXPECT_EQ(decode_recording(R"({"root":[]})", sprites), Recording{});
  const double last_frame = sprites[sprAdventurerIdle].frame_count() - 1;
  // An image of -1 counts back from the start to the sprite's last frame.
  EXPECT_EQ(decode_recording(one_frame(R"("sprite":1,"image":-1)"), sprites),
            (Recording{{1, 2, -1, 1, sprAdventurerIdle, last_frame}}));
}

// A recording holds room positions, so a change to the room can leave its ghost in a wall or in mid-air.
TEST_F(TutorialTest, EveryLessonHasAZoneAndARecordingThatFitsItsRoom) {
  save(save_key::dialogue, kStoryOver);
  for (int number = 0; number < std::ssize(kLessons); ++number) {
    const Lesson& lesson = kLessons[number];
    SCOPED_TRACE(lesson.name);
    enter(lesson.room);
    const auto zones = world().all<objtutorialBox>();
    const bool begun = count(type::objTutorialPlayer) > 0 && the<objTutorialPlayer>().tutorial == number;
    // The hero may already stand in the zone when the room opens, in which case it has started its
    // lesson and is gone; either the ghost or the zone will do.
    EXPECT_TRUE(begun || std::any_of(zones.begin(), zones.end(),
                                     [&](const objtutorialBox* zone) { return zone->tutorial == number; }));

    const auto take = decode_recording(game().platform().data.read(lesson.file()).value(), game().sprites());
    ASSERT_TRUE(take && !take->empty());
    const objPlayer& hero = the<objPlayer>();
    // Meeting a block one pixel further down means that the ghost starts on the ground.
    EXPECT_TRUE(hero.place_meeting(take->front().x, take->front().y + 1, type::objBlock));
    for (const GhostFrame& pose : *take) {
      // The hero's own shape is tried at each pose, so the ghost goes only where he would fit.
      ASSERT_FALSE(hero.place_meeting(pose.x, pose.y, type::objMainBlock)) << pose.x << ", " << pose.y;
      // A pose a view's width or more away from the hint could not be on screen together with it.
      ASSERT_LT(point_distance(pose.x, pose.y, lesson.hint.x, lesson.hint.y), game().view().width);
    }
  }
}

// The room's name and a hint that hangs under it on a low display both show as the room opens.
TEST_F(TutorialTest, AHintPulsesOnWhileTheRoomsNameIsWritten) {
  visit(rm_level2, "put objTutorialText 0 0");
  auto& hint = the<objTutorialText>();
  // The letter Q tells the hint's glyphs from the others among the frame's drawing commands, so it
  // must not occur in the room's name.
  hint.text = "QQQ";
  const auto hint_shows = [&] {
    const auto& commands = game().frame().commands;
    return std::any_of(commands.begin(), commands.end(), [](const DrawCommand& command) {
      const auto* glyph = std::get_if<GlyphCommand>(&command);
      return glyph && glyph->letter == U'Q' && glyph->alpha > 0;
    });
  };

  int shown_with_name = 0;
  for (int steps = 0; steps < 300; ++steps) {
    // The hint is moved along with the view before each step, so that it is on screen when that
    // step draws it.
    hint.x = game().view().x + game().view().width / 2;
    hint.y = game().view().y + 30;
    step();
    shown_with_name += world().exists(type::objLevelName) && hint_shows();
  }
  EXPECT_GT(shown_with_name, 30);
}

TEST_F(TutorialTest, AHintPulsesUpToOneAndAHalfAndDownAgainInTwoHundredAndFortySteps) {
  visit_quiet_level();
  const Instance& hint = world().spawn(type::objTutorialText, 0, 0);
  // The change is 0.0125 a step: 60 steps give 0.75 and 120 the peak of 1.5, 90 more take off
  // 1.125, and 30 more reach zero. The last 40 show the next pulse rising to 0.5.
  for (const auto& [steps, opacity] : {std::pair{60, 0.75}, std::pair{60, 1.5}, std::pair{90, 0.375},
                                       std::pair{30, 0.0}, std::pair{40, 0.5}}) {
    step(steps);
    EXPECT_NEAR(hint.image_alpha, opacity, 1e-6);
  }
}

TEST_F(TutorialTest, AGhostRetracesWhatTheRecorderSawOverAndOver) {
  visit_quiet_level("put objRecorder 0 0");
  const double start = the<objPlayer>().x;
  hold(Key::right);
  tap(Key{'Y'});
  step(48);
  const double end = the<objPlayer>().x;
  tap(Key{'Y'});
  release(Key::right);
  const auto take = decode_recording(game().platform().saves.read(kRecorderFile).value(), game().sprites());
  // Two steps of the first tap and the 48 after it make fifty poses; the tap that ends the take
  // adds none.
  ASSERT_EQ(take.value().size(), 50U);

  tap(Key{'U'});
  const auto& ghost = the<objTutorialPlayer>();
  EXPECT_EQ(ghost.x, start);
  step(49);
  EXPECT_NEAR(ghost.x, end, 4);
  EXPECT_NEAR(ghost.image_alpha, 0.7, kTolerance);
  // Back at its start after the last pose, the ghost is playing the same take again.
  step(29);
  EXPECT_EQ(ghost.x, start);
  // A ghost called by the recorder's key belongs to no lesson, so it brings no hint.
  EXPECT_EQ(count(type::objTutorialText), 0);
}

// The first take is written even when it saw no hero; a later one only once it has seen him.
TEST_F(TutorialTest, ARecorderWithNoHeroWritesOnlyItsFirstTake) {
  enter_text("size 352 224\nput objRecorder 0 0\n");
  auto& saves = machine().memory_saves;
  // The old content shows whether a take has touched the file: it is replaced the first time and
  // must survive the second.
  saves.write(kRecorderFile, "older");
  tap(Key{'Y'});
  tap(Key{'Y'});
  EXPECT_EQ(saves.read(kRecorderFile), R"({"root":[]})");

  saves.write(kRecorderFile, "older");
  tap(Key{'Y'});
  tap(Key{'Y'});
  EXPECT_EQ(saves.read(kRecorderFile), "older");
}

TEST_F(TutorialTest, EachZoneReplacesTheLessonBeforeAndTheLastEndsThem) {
  visit_quiet_level(
      "put objtutorialBox 140 176 tutorial=3\nput objtutorialBox 200 176 tutorial=4\n"
      "put objtutorialBox 260 176 tutorial=-1");
  const auto walk_into_zone = [this] {
    const int zones = count(type::objtutorialBox);
    hold(Key::right);
    // A zone disappears when the hero enters it, so the falling count shows that he has arrived;
    // the limit stops a walk that never does.
    step_until([&] { return count(type::objtutorialBox) < zones; }, 100);
    release(Key::right);
    // The old lesson's hint and ghost need time to fade; a hint takes up to 60 steps.
    step(100);
  };
  // A lesson's hint is text 700 plus its number, so zones 3 and 4 show 703 and 704.
  for (const int hint : {703, 704}) {
    walk_into_zone();
    ASSERT_EQ(count(type::objTutorialText), 1);
    EXPECT_EQ(the<objTutorialText>().text, localized_label(game(), hint));
  }
  walk_into_zone();
  EXPECT_EQ(count(type::objTutorialText) + count(type::objTutorialPlayer), 0);
}

// The count starts afresh whenever the ghost draws the bow anew: here after a first pose that is not drawing
// it.
TEST_F(TutorialTest, AGhostDrawingTheBowFlashesAsTheHerosBowDoes) {
  visit_quiet_level();
  std::string take = still_recording(sprAdventurerDrawRight, -1);
  const std::string idle = fmt::format(R"({{"x":100,"y":150,"xscale":-1,"yscale":1,"sprite":{},"image":0}},)",
                                       number_of(sprAdventurerIdle));
  // The idle pose goes right behind the opening bracket and brings its own comma, so the list
  // stays well formed.
  take.insert(take.find('[') + 1, idle);
  game().platform().saves.write(kRecorderFile, take);
  world().spawn<objTutorialPlayer>(100, 150);

  std::set<InstanceId> seen;
  std::vector<int> flashes;
  for (int drawn = 1; drawn <= 200; ++drawn) {
    step();
    for (const Instance* effect : world().all(type::objEffect)) {
      // An effect lives for several steps, so its id is remembered and it counts only on the
      // first. The sprite is compared first, which keeps other effects out of the set.
      if (effect->sprite_index != sprBowReady || !seen.insert(effect->id()).second) continue;
      flashes.push_back(drawn);
      // The flash stands 2 pixels to the left of the ghost, who is at 100 and faces left.
      EXPECT_EQ(effect->x, 98);
    }
  }
  // Step 1 shows the idle pose, so these are the 20th, 60th, 120th and 180th steps of drawing.
  // Without the fresh start each flash would come one step earlier.
  EXPECT_EQ(flashes, (std::vector{21, 61, 121, 181}));
}

// Held at its full 0.7 it first loses 0.05, then a net 0.025 a step while its poses still play.
TEST_F(TutorialTest, AGhostToldToGoMidwayFadesOutInTwentySevenSteps) {
  visit_quiet_level();
  game().platform().saves.write(kRecorderFile, still_recording(sprAdventurerIdle, 1));
  auto& ghost = world().spawn<objTutorialPlayer>(100, 150);
  ASSERT_TRUE(step_until([&] { return ghost.image_alpha >= 0.7 - kTolerance; }, 60));
  // The reference turns false once the ghost is gone, whereas the ghost itself must not be read
  // after that.
  const Ref<> going = &ghost;
  ghost.dismissed = true;
  // After 26 steps 0.05 and 25 times 0.025 are lost, 0.675 in all, which leaves 0.025 for the
  // twenty-seventh.
  step(26);
  ASSERT_TRUE(going);
  step();
  EXPECT_FALSE(going);
}

TEST_F(TutorialTest, AHintDismissedAtItsBrightestStaysClearAWhileThenFades) {
  visit_quiet_level("put objTutorialText 150 100");
  auto& hint = the<objTutorialText>();
  // The limit of 300 steps leaves room for a full pulse of 240.
  ASSERT_TRUE(step_until([&] { return hint.image_alpha >= 1.5 - kTolerance; }, 300));
  const Ref<> going = &hint;
  hint.dismissed = true;
  step(20);
  // A dismissed hint loses 0.025 a step, so twenty steps bring 1.5 down to 1 and the remaining
  // forty take it to nothing.
  EXPECT_NEAR(hint.image_alpha, 1, kTolerance);
  step(39);
  ASSERT_TRUE(going);
  step();
  EXPECT_FALSE(going);
}

// Each lesson's ghost plays its own recording and puts its hint at its place in its room.
TEST_F(TutorialTest, EachLessonShowsItsHintWhereItBelongsAndPlaysItsRecording) {
  // The expected names and places are written out here and not taken from kLessons, so a changed
  // table is noticed. The position in this list is the lesson's number.
  const struct {
    std::string_view file;
    Point hint;
  } lessons[] = {{"jump", {160, 185}},        {"wall_jump", {300, 200}},  {"double_jump", {425, 64}},
                 {"fallthrough", {120, 107}}, {"slide", {628, 75}},       {"spring", {481, 258}},
                 {"melee", {401, 55}},        {"ranged", {95, 265}},      {"dash", {130, 145}},
                 {"hook", {115, 67}},         {"jump_attack", {117, 64}}, {"super_arrow", {88, 177}}};
  visit_quiet_level();
  for (int number = 0; number < std::ssize(lessons); ++number) {
    const auto& [file, place] = lessons[number];
    SCOPED_TRACE(file);
    // The last lesson's ghost and hint must go first, or the lookups below could find them in
    // place of the new ones.
    world().destroy_all(type::objTutorialPlayer);
    world().destroy_all(type::objTutorialText);
    // Spawned at the corner, in a level that is not the lesson's room, so the places found below
    // can only come from the lesson and its recording.
    world().spawn<objTutorialPlayer>(0, 0).tutorial = number;
    step();
    const auto& hint = the<objTutorialText>();
    EXPECT_EQ((Point{hint.x, hint.y}), place);
    EXPECT_EQ(hint.text, localized_label(game(), 700 + number));
    const auto take = decode_recording(
        game().platform().data.read("tutorials/" + std::string(file) + ".json").value(), game().sprites());
    const auto& ghost = the<objTutorialPlayer>();
    // The first step shows the first pose and the next step the second, so none is skipped at the
    // start.
    EXPECT_EQ((Point{ghost.x, ghost.y}), (Point{take.value().front().x, take.value().front().y}));
    step();
    EXPECT_EQ((Point{ghost.x, ghost.y}), (Point{take.value()[1].x, take.value()[1].y}));
  }
}

// A recording with no poses shows no ghost at all, while its hint pulses as any other.
TEST_F(TutorialTest, AnEmptyRecordingShowsNothingButItsHint) {
  visit_quiet_level();
  game().platform().saves.write(kRecorderFile, R"({"root":[]})");
  const auto& ghost = world().spawn<objTutorialPlayer>(100, 150);
  auto& hint = world().spawn<objTutorialText>(100, 100);
  for (int steps = 0; steps < 120; ++steps) {
    step();
    // The ghost stays in the level but must be clear at every step, not just at the end.
    ASSERT_EQ(ghost.image_alpha, 0) << steps;
  }
  // 120 steps at 0.0125 reach the peak, so the ghost without poses does not hold the hint back.
  EXPECT_NEAR(hint.image_alpha, 1.5, 1e-6);
}

}  // namespace
}  // namespace corvaleth
