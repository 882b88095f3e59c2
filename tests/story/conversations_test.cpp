#include "story_test.h"

namespace corvaleth {
namespace {

class ConversationTest : public StoryTest {
 protected:
  // Reads a whole conversation, which must show the texts from `next_text` on.
  void read_scene(int& next_text) {
    ASSERT_TRUE(talking()) << "at text " << next_text;
    while (talking()) {
      ASSERT_TRUE(shows(next_text)) << "expected text " << next_text << ", not: " << box().current().text;
      if (box().current().voice->myName == text(865)) last_as_wick = next_text;
      ++next_text;
      next_line();
    }
  }

  int last_as_wick = 0;
};

TEST_F(ConversationTest, TheStoryRunsInOrderFromTheFirstChapterToTheEnding) {
  int town_text = 1, level_text = 279, counter = 0;
  visit(rm_town);
  read_scene(town_text);
  EXPECT_EQ(saved(save_key::dialogue), ++counter);

  for (const WorldInfo& world : kWorldTable) {
    for (int stage = 1; stage <= kLevelsPerWorld; ++stage) {
      visit(world.room(stage));
      step(5);
      ASSERT_NO_FATAL_FAILURE(read_scene(level_text));
      ASSERT_EQ(saved(save_key::dialogue), ++counter);
    }
    visit(rm_town);
    ASSERT_FALSE(talking()) << "the chapter waits for the boss";
    save(save_key::world_completed(world.number), true);
    visit(rm_town);
    ASSERT_NO_FATAL_FAILURE(read_scene(town_text));
    ASSERT_EQ(saved(save_key::dialogue), ++counter);
  }

  EXPECT_EQ(counter, 46);
  EXPECT_EQ(town_text, 71);
  EXPECT_EQ(level_text, 399);
  EXPECT_EQ(last_as_wick, 31);
  visit(rm_town);
  EXPECT_FALSE(talking());
}

TEST_F(ConversationTest, ASceneLeftHalfWayIsToldAgainAndHoldsBackTheNext) {
  save(save_key::dialogue, 1);
  visit(rm_level);
  step(5);
  next_line();
  next_line();
  ASSERT_TRUE(shows(281));

  visit_quiet_level();
  EXPECT_FALSE(talking());
  EXPECT_EQ(saved(save_key::dialogue), 1);

  visit(rm_level);
  step(5);
  EXPECT_TRUE(shows(279));
}

TEST_F(ConversationTest, EachBossBlockStartsWhereItsBossRaisesIt) {
  struct Talk {
    int first_text, last_text;
    std::vector<int> block_starts;
  };
  const std::vector<Talk> talks{{162, 169, {0, 4, 8}},  {170, 179, {0, 5, 8}}, {180, 195, {0, 6, 10}},
                                {196, 205, {0, 4, 8}},  {215, 225, {0, 4, 8}}, {206, 214, {0, 4, 8}},
                                {226, 237, {0, 6, 10}}, {238, 249, {0, 4, 9}}, {250, 278, {0, 8, 15, 26}}};
  for (const WorldInfo& world : kWorldTable) {
    const Talk& talk = talks[world.number - 1];
    visit(world.boss_room());
    int next_text = talk.first_text;
    for (const int start : talk.block_starts) {
      the<objLevel>().start_conversation_at(start);
      EXPECT_EQ(count(type::objSkipDialogue), start == 0 ? 0 : 1);
      ASSERT_NO_FATAL_FAILURE(read_scene(next_text));
      EXPECT_EQ(count(type::objSkipDialogue), 0);
    }
    EXPECT_EQ(next_text, talk.last_text + 1);
    the<objLevel>().continue_conversation();
    EXPECT_FALSE(talking());
  }
}

TEST_F(ConversationTest, HoldingSkipRunsThroughOneBlockAndNoFurther) {
  visit(rm_boss_elaniof);
  the<objLevel>().start_conversation_at(15);
  const Instance& skip = the(type::objSkipDialogue);
  pointer_down({skip.x, skip.y});
  step(20);
  EXPECT_FALSE(talking());
  EXPECT_EQ(the<objLevel>().dialogue, 25);
  pointer_up({0, 0});

  the<objLevel>().start_conversation_at(26);
  run_script("pad connect 1\npad hold face4 1\nwait 20");
  EXPECT_FALSE(talking());
  EXPECT_EQ(the<objLevel>().dialogue, 32);
}

}  // namespace
}  // namespace corvaleth
