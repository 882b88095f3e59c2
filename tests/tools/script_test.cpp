/*
 * Runs the driver's script commands through a game and checks what they leave behind: the error
 * for a bad line, saved values, and input state. The script tests share one fixture, and each
 * hands run_script a whole script as text, then reads the result from the game itself. Two further
 * tests cover a picture of the whole room and the driver's log, the latter with a Driver of its
 * own.
 */
#include "drive/script.h"

#include "catalog/objects.h"
#include "core/save/save.h"
#include "runtime/load_error.h"
#include "support/game_test.h"

namespace corvaleth {
namespace {

using ScriptTest = GameTest;

// Each case must throw a LoadError; a line that runs through is reported as a failure, and the
// loop goes on to the next. The reasons are matched as parts of the message, so some cases give
// only a fragment.
TEST_F(ScriptTest, BadLinesAreNamedWithFileLineAndReason) {
  const std::pair<std::string, std::string> cases[] = {
      {"jump", "there is no command \"jump\""},
      {"wait", "a word is missing"},
      {"wait soon", "\"soon\" is not a number"},
      {"wait -1", "-1 is not a whole number"},
      {"wait 1e30", "is not a whole number"},
      {"wait 1 2", "too many words; write: wait STEPS"},
      {"hold banana", "there is no key \"banana\""},
      {"hold \"\"", "there is no key"},
      {"room rm_nowhere", "there is no room \"rm_nowhere\""},
      {"spawn objNothing 1 2", "there is no type \"objNothing\""},
      {"save \"dash unlocked 1", "a quote is not closed"},
      {"expect luck", "write: expect room ROOM | expect count TYPE COUNT"},
      {"expect count objAdventurer 3", "expected 3 of objAdventurer, but there are 0"},
      {"wait-until room rm_level9 2", "expected room rm_level9 within 2 steps"},
      {"touch down 1 1 5", "from 0 to 4"},
      {"room-file rm_town /no/such/file", "cannot read /no/such/file"},
      {"shot /no/such/folder/out.png", "cannot write /no/such/folder/out.png"},
  };
  for (const auto& [line, reason] : cases) {
    try {
      // The comment and the empty line count too, which puts the tested line at 3, as the expected
      // prefix says.
      run_script("# A comment, then an empty line.\n\n" + line);
      ADD_FAILURE() << line << " passed";
    } catch (const LoadError& error) {
      const std::string message = error.what();
      EXPECT_TRUE(message.starts_with("script:3: ")) << message;
      EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
  }
}

TEST_F(ScriptTest, SavedKeysCountAsSavedEarlierAndOutliveARestart) {
  // The first line ends in \r\n and carries a trailing comment, so both must be dropped before its
  // value is read.
  run_script(
      "save \"first game\" 0  # no consent screen\r\nsave gold 250\nwait-until room rm_menu 20\nrestart");
  // The count of steps begins anew, although wait-until may have run up to 20 before the restart.
  EXPECT_EQ(game().steps(), 0);
  EXPECT_EQ(Save(game()).get(save_key::gold), 250);
}

TEST_F(ScriptTest, TouchesPadsAndTextReachTheGame) {
  enter_text("size 352 224");
  // The # stands inside quotes, so it must be typed and not start a comment.
  run_script("touch down 30 40 2\npad connect 1\npad hold face3 1\npad axis left-y -1 1\ntype \"é # 한\"");
  const Input& input = game().input();
  EXPECT_TRUE(input.pointer(2).held);
  EXPECT_NEAR(input.pointer(2).gui.x, 30, 1e-6);
  EXPECT_NEAR(input.pointer(2).gui.y, 40, 1e-6);
  EXPECT_TRUE(input.pad(1).pressed(PadButton::face3));
  EXPECT_EQ(input.pad(1).axis(PadAxis::left_y), -1);
  EXPECT_EQ(input.keyboard().typed(), U"é # 한");
}

TEST_F(ScriptTest, APictureOfTheWholeRoomLeavesTheScreenAsItWas) {
  enter_text("size 900 500\ncolour 1 2 3");
  const Size surface = game().screen().surface;
  const Screenshot picture = whole_room();
  EXPECT_EQ(picture.size(), (Size{900, 500}));
  // Pixels count from 0, so this is the last one of a 900 by 500 picture.
  EXPECT_EQ(picture.pixel(899, 499), (Colour{1, 2, 3}));
  step();
  EXPECT_EQ(screenshot().size(), surface);
}

TEST(DriverLog, KeepsOnlyTheLatestLinesAndSaysThatItDropsTheOthers) {
  // Stands for the console.
  struct Shown final : Log {
    std::size_t lines = 0;
    std::vector<std::string> warnings;

    void debug(std::string_view) override { ++lines; }
    void warning(std::string_view line) override { warnings.emplace_back(line); }
  } shown;
  // The driver keeps a pointer to shown, which must therefore be declared first and so outlive it.
  Driver driver({.log = &shown});
  const auto line = [](std::size_t number) { return fmt::format("line {}", number); };
  for (std::size_t number = 0; number < 2 * CollectingLog::kMostLines; ++number)
    driver.game().log(line(number));

  const CollectingLog& kept = driver.machine().log;
  ASSERT_EQ(kept.lines.size(), CollectingLog::kMostLines);
  EXPECT_EQ(kept.lines.front(), line(CollectingLog::kMostLines));
  EXPECT_EQ(kept.lines.back(), line(2 * CollectingLog::kMostLines - 1));
  EXPECT_EQ(kept.dropped, CollectingLog::kMostLines);
  EXPECT_EQ(shown.lines, 2 * CollectingLog::kMostLines) << "it passes each line on";
  EXPECT_EQ(shown.warnings, std::vector<std::string>{"The log keeps only its latest lines from now on."});
}

}  // namespace
}  // namespace corvaleth
