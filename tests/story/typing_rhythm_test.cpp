// The rhythm in which a line is typed, as the player sees it: the step on which each letter is drawn, the
// pauses that marks bring, and the step on which the finished marker tells him that the line is done.

#include <cmath>
#include <functional>

#include "core/flow/level.h"
#include "story/conversations/cast.h"
#include "story/conversations/line.h"
#include "story_test.h"

namespace corvaleth {
namespace {

class TypingRhythm : public StoryTest {
 protected:
  // The frame's pixels to one of the GUI.
  double frame_scale() { return game().frame().size.height / double(game().screen().gui.height); }
  // The letters of the box's text drawn in the last step, blanks aside: those below the speaker's name.
  int letters_drawn() {
    const double below_name = (box().layout().pos_y - 5) * frame_scale();
    int drawn = 0;
    for (const DrawCommand& command : game().frame().commands) {
      if (const auto* glyph = std::get_if<GlyphCommand>(&command); glyph && glyph->y >= below_name) ++drawn;
    }
    return drawn;
  }
  // Whether the last step drew the marker that sways at the box's lower right corner.
  bool marker_drawn() {
    const Point marker = box().layout().finished_marker();
    const double scale = frame_scale();
    for (const DrawCommand& command : game().frame().commands) {
      const auto* picture = std::get_if<PictureCommand>(&command);
      // Drawn on whole pixels, and swaying by up to 4 either way.
      if (picture && std::abs(picture->y - marker.y * scale) <= scale &&
          std::abs(picture->x - marker.x * scale) <= 5 * scale) {
        return true;
      }
    }
    return false;
  }

  struct Typed {
    std::vector<int> steps;  // on which each letter, blanks left out, was first drawn
    int finished = 0;        // the step on which the marker first showed
  };
  // Steps on from a box that has not yet been drawn until its marker shows.
  Typed watch(int most_steps = 80) {
    Typed typed;
    for (int steps = 1; steps <= most_steps && !typed.finished; ++steps) {
      step();
      typed.steps.resize(letters_drawn(), steps);
      if (marker_drawn()) typed.finished = steps;
    }
    return typed;
  }
};

// Worked out by hand from the typewriter's rule: the count grows by the speed each step and tests the letter
// at its whole part; a comma or full stop holds it 10 steps, a question or exclamation mark 20, after which
// the count grows by one at once and by the speed again in the same step. Each line ends in a blank, as every
// text of the table does. The town types 0.6 letters a step, the levels and the bosses' rooms 0.4.
TEST_F(TypingRhythm, EachMarkHoldsTheLineForItsOwnPauseAtTheSpeedOfTheRoom) {
  struct Case {
    const char* text;
    std::vector<int> town, field;  // the steps of the letters, and last the step of the marker
  };
  const Case cases[] = {
      {"ab,cd ", {2, 4, 5, 15, 16, 18}, {3, 5, 8, 18, 19, 22}},
      {"ab.cd ", {2, 4, 5, 15, 16, 18}, {3, 5, 8, 18, 19, 22}},
      {"ab?cd ", {2, 4, 5, 25, 26, 28}, {3, 5, 8, 28, 29, 32}},
      {"ab!cd ", {2, 4, 5, 25, 26, 28}, {3, 5, 8, 28, 29, 32}},
      // A line that ends on a mark is done only once its pause is over.
      {"ab, ", {2, 4, 5, 15}, {3, 5, 8, 18}},
      {"ab. ", {2, 4, 5, 15}, {3, 5, 8, 18}},
      {"ab? ", {2, 4, 5, 25}, {3, 5, 8, 28}},
      {"ab! ", {2, 4, 5, 25}, {3, 5, 8, 28}},
      // The other marks of the five languages bring no pause.
      {"a;b:c\u00bfd\u00a1e ", {2, 4, 5, 7, 9, 10, 12, 14, 15, 17}, {3, 5, 8, 10, 13, 15, 18, 20, 23, 25}},
      // The letter after a mark shows at once and the next step's count may test it again: each dot of an
      // ellipsis pauses but the last, which the count leaps; at 0.4 "?!" pauses twice, at 0.6 once.
      {"ab...c ", {2, 4, 5, 15, 25, 25, 27}, {3, 5, 8, 18, 28, 28, 31}},
      {"a?!b ", {2, 4, 24, 24, 26}, {3, 5, 25, 45, 46}},
  };
  const struct {
    RoomId room;
    std::vector<int> Case::*steps;
  } rooms[] = {{rm_town, &Case::town}, {rm_level2, &Case::field}, {rm_boss_slug, &Case::field}};
  save(save_key::dialogue, kStoryOver);
  for (const auto& [room, steps_of] : rooms) {
    for (const Case& each : cases) {
      visit(room);
      step(10);
      ASSERT_FALSE(talking());
      say(the<objLevel>(), cast::zozura, each.text);
      const Typed typed = watch();
      std::vector<int> seen = typed.steps;
      seen.push_back(typed.finished);
      EXPECT_EQ(seen, each.*steps_of) << each.text << " in room " << static_cast<int>(room);
    }
  }
}

// The advance key pressed while a mark holds the line shows the whole line and its marker in that step; the
// pause then runs out without typing anything more. At 0.6 the comma at 14 is reached in step 24 and holds
// until step 34; the box listens from its 31st step.
TEST_F(TypingRhythm, AnAdvanceDuringAPauseShowsTheWholeLineAtOnce) {
  save(save_key::dialogue, kStoryOver);
  visit(rm_town);
  step(10);
  say(the<objLevel>(), cast::zozura, "abcdefghijklm, nopq ");
  step(31);
  ASSERT_EQ(letters_drawn(), 14) << "held at the comma";
  tap(kDialogueKey);
  ASSERT_TRUE(talking());
  EXPECT_EQ(letters_drawn(), 18);
  EXPECT_TRUE(marker_drawn()) << "no later than the step after the press";
  step(5);
  EXPECT_EQ(letters_drawn(), 18);
  EXPECT_TRUE(marker_drawn());
}

// The lines that the game itself opens: the town's story and its shops at 0.6 letters a step, the levels and
// the bosses at 0.4. Counted from the first letter drawn, the second comes two steps later at either speed
// and the third three steps or five.
TEST_F(TypingRhythm, EachOpenerTypesAtItsRoomsSpeed) {
  struct Opener {
    const char* what;
    std::function<void()> open;
    int text_id;  // of the line it opens
    std::vector<int> after_first;
  };
  const std::vector<Opener> openers{
      {"the town's first chapter",
       [this] {
         save(save_key::dialogue, 0);
         visit(rm_town);
       },
       1,
       {0, 2, 3}},
      {"the swordsmith",
       [this] {
         save(save_key::dialogue, kStoryOver);
         visit(rm_town, "put objMeleeStore 104 191");
         step(2);
         tap(Key::enter);
       },
       82,
       {0, 2, 3}},
      {"the first level",
       [this] {
         save(save_key::dialogue, 1);
         visit(rm_level);
       },
       279,
       {0, 2, 5}},
      {"the slug's first turn",
       [this] {
         save(save_key::dialogue, kStoryOver);
         visit(rm_boss_slug);
         step(10);
         the<objLevel>().start_conversation_at(4);
       },
       209,
       {0, 2, 5}},
  };
  for (const Opener& opener : openers) {
    opener.open();
    ASSERT_TRUE(step_until([this] { return talking(); }, 30)) << opener.what;
    ASSERT_TRUE(shows(opener.text_id)) << opener.what << " opened " << box().current().text;
    const std::u32string line = decode_utf8(box().current().text);
    ASSERT_GE(line.size(), 3u);
    // A mark is drawn on the step that reaches it, and only then holds the line.
    ASSERT_EQ(line.substr(0, 3).find(U' '), std::u32string::npos) << opener.what;
    ASSERT_EQ(line.substr(0, 2).find_first_of(U",.?!"), std::u32string::npos) << opener.what;
    std::vector<int> steps;
    for (int steps_on = 0; steps_on < 20 && steps.size() < 3; ++steps_on) {
      if (steps_on > 0) step();
      steps.resize(std::min<std::size_t>(letters_drawn(), 3), steps_on);
    }
    ASSERT_EQ(steps.size(), 3u) << opener.what;
    const int first = steps.front();
    for (int& at : steps) at -= first;
    EXPECT_EQ(steps, opener.after_first) << opener.what;
  }
}

}  // namespace
}  // namespace corvaleth
