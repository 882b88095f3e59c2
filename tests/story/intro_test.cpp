#include "story/intro/intro_controller.h"
#include "story_test.h"

namespace corvaleth {
namespace {

using IntroTest = StoryTest;

TEST_F(IntroTest, ItShowsEveryCaptionInOrderAndEndsInTheTown) {
  enter(rm_intro);
  std::vector<std::string> shown;
  int steps = 0;
  for (; room_id() == rm_intro && steps < 6000; ++steps, step()) {
    const std::string& caption = the<objIntroController>().text;
    if (shown.empty() || shown.back() != caption) shown.push_back(caption);
  }

  std::vector<std::string> expected{localized_label(game(), 618)};
  for (int id = 600; id <= 617; ++id) {
    if (id != 606) expected.push_back(localized_label(game(), id));
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(room_id(), rm_town);
  EXPECT_NEAR(steps, 85 * 60 + 30, 2);
  EXPECT_TRUE(shows(1));
}

TEST_F(IntroTest, OnlyAnUnbrokenHoldSkipsIt) {
  enter(rm_intro);
  run_script("pad connect\npad hold face1\nwait 63\npad release face1\nwait 1\npad hold face1\nwait 63");
  run_script("pad release face1\nwait 60");
  ASSERT_EQ(room_id(), rm_intro);

  const Instance& ring = the(type::objSkipIntro);
  pointer_down({ring.x, ring.y - game().view().y});
  EXPECT_TRUE(step_until([this] { return room_id() == rm_town; }, 64 + 30));
}

}  // namespace
}  // namespace corvaleth
