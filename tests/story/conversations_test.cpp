#include <fmt/core.h>

#include "catalog/sprites/bosses.h"
#include "core/flow/hud.h"
#include "core/globals.h"
#include "foes/bosses/fight.h"
#include "story_test.h"

namespace corvaleth {
namespace {

// The steps at which each boss room's blocks begin: its opening, then those that its boss raises.
const std::array<std::vector<int>, kWorlds> kBlockStarts{{{0, 4, 8},
                                                          {0, 5, 8},
                                                          {0, 6, 10},
                                                          {0, 4, 8},
                                                          {0, 4, 8},
                                                          {0, 4, 8},
                                                          {0, 6, 10},
                                                          {0, 4, 9},
                                                          {0, 8, 15, 26}}};

class ConversationTest : public StoryTest {
 protected:
  // Reads a whole conversation, which must show the texts from `next_text` on.
  void read_scene(int& next_text) {
    ASSERT_TRUE(talking()) << "at text " << next_text;
    speakers.emplace_back();
    while (talking()) {
      ASSERT_TRUE(shows(next_text)) << "expected text " << next_text << ", not: " << box().current().text;
      const Page& page = box().current();
      if (page.voice->myName == text(865)) last_as_wick = next_text;
      speakers.back() += page.voice->myName == text(864) ? 'H' : page.voice->myName == text(865) ? 'W' : 'M';
      if (page.effects.front().value == LetterEffect::shake) speakers.back() += '*';
      if (room_id() == rm_town) {
        town_lines_as_told += page.text_speed.front().value == 0.6 && page.text_col.front().value == kTan;
      }
      ++next_text;
      next_line();
    }
  }

  int last_as_wick = 0;
  std::vector<std::string> speakers;  // of each scene read: the hero, Wick, Maren, and * for a shaking line
  int town_lines_as_told = 0;         // at the town's pace and in the story's colour
};

constexpr Colour kTan{228, 166, 114};

// Who speaks each line of the chapters and of each world's levels, H the hero and C the companion.
const std::array<std::string_view, kWorlds + 1> kChapters{"HCHCCC",  "HCCHCHCCH",  "HHCCCH", "CCHCCH",
                                                          "HCHWCCH", "HCCHCCH",    "HCH*CH", "HCCHCHCHC",
                                                          "HCCH",    "HHCCHHHCCHH"};
const std::array<std::array<std::string_view, kLevelsPerWorld>, kWorlds> kLevelScenes{{
    {"HCH", "HCH", "HCH", "HCCHCH"},
    {"HCCH", "HC", "HCC", "HHC"},
    {"CCH", "HCHHC", "HCHC", "CHCCCH"},
    {"HC", "HCC", "HCHC", "CHCH"},
    {"HC", "HC", "CH", "HCCH"},
    {"HCCH", "HC", "CCH", "CCH"},
    {"HCH", "CH", "CCHC", "CCH"},
    {"HCC", "HHCC", "HC*C", "HCCH"},
    {"CCH", "CCH", "HCC", "CCCHH*"},
}};

// The companion goes by his first name until the third world.
std::string named(std::string_view speakers, bool first_name) {
  std::string named(speakers);
  std::ranges::replace(named, 'C', first_name ? 'W' : 'M');
  return named;
}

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

  std::vector<std::string> told{named(kChapters[0], true)};
  for (const WorldInfo& world : kWorldTable) {
    for (const std::string_view scene : kLevelScenes[world.number - 1])
      told.push_back(named(scene, world.number <= 2));
    told.push_back(named(kChapters[world.number], world.number <= 1));
  }
  EXPECT_EQ(speakers, told);
  EXPECT_EQ(town_lines_as_told, 70);
}

TEST_F(ConversationTest, TheTownTellsAChapterOnlyAtItsCountAndAfterItsBoss) {
  constexpr int kNone = 0;
  const struct {
    int counter;
    bool worlds_done;
    int first_text;
  } visits[] = {{0, true, 1},     {0, false, 1},     {5, false, kNone}, {5, true, 7},
                {6, true, kNone}, {12, true, kNone}, {45, true, 60},    {46, true, kNone}};
  for (const auto& [counter, worlds_done, first_text] : visits) {
    SCOPED_TRACE(counter);
    for (const WorldInfo& world : kWorldTable) save(save_key::world_completed(world.number), worlds_done);
    save(save_key::dialogue, counter);
    visit(rm_town);
    EXPECT_EQ(talking(), first_text != kNone);
    EXPECT_TRUE(first_text == kNone || shows(first_text));
  }
}

TEST_F(ConversationTest, ALevelSpeaksOnlyAtItsCountButTakesItsStepAlways) {
  for (const int counter : {2, 3, 4, 46}) {
    SCOPED_TRACE(counter);
    save(save_key::dialogue, counter);
    global(game()).reward = 7;
    visit(rm_level3);  // due at 3
    step(5);
    EXPECT_EQ(talking(), counter == 3);
    EXPECT_EQ(global(game()).reward, 0);
    EXPECT_EQ(the<objLevel>().dialogue, 0);
  }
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
  // The texts of each room's conversation, first and last.
  const std::vector<std::pair<int, int>> talks{{162, 169}, {170, 179}, {180, 195}, {196, 205}, {215, 225},
                                               {206, 214}, {226, 237}, {238, 249}, {250, 278}};
  for (const WorldInfo& world : kWorldTable) {
    const auto [first_text, last_text] = talks[world.number - 1];
    visit(world.boss_room());
    int next_text = first_text;
    for (const int start : kBlockStarts[world.number - 1]) {
      the<objLevel>().start_conversation_at(start);
      EXPECT_EQ(count(type::objSkipDialogue), start == 0 ? 0 : 1);
      ASSERT_NO_FATAL_FAILURE(read_scene(next_text));
      EXPECT_EQ(count(type::objSkipDialogue), 0);
    }
    EXPECT_EQ(next_text, last_text + 1);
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

// The skip button stands at the right edge, just below the middle of the screen, and a touch there skips.
TEST_F(ConversationTest, TheSkipButtonStandsAtTheRightJustBelowTheMiddle) {
  visit(rm_boss_elaniof);
  the<objLevel>().start_conversation_at(15);
  const Size gui = game().screen().gui;
  const Point place{0.95 * gui.width, 0.51 * gui.height};
  step();
  const Instance& skip = the(type::objSkipDialogue);
  EXPECT_NEAR(skip.x, place.x, 1e-9);
  EXPECT_NEAR(skip.y, place.y, 1e-9);
  pointer_down(place);
  step(20);
  EXPECT_FALSE(talking());
  EXPECT_EQ(the<objLevel>().dialogue, 25);
}

TEST_F(ConversationTest, AStepClearsTheVideosOfferOnlyBelowTheEnd) {
  visit_quiet_level();
  auto& level = the<objLevel>();
  global(game()).reward = 7;
  level.start_conversation_at(dialogue_end - 1);
  EXPECT_EQ(global(game()).reward, 0);
  global(game()).reward = 7;
  level.start_conversation_at(dialogue_end);
  EXPECT_EQ(global(game()).reward, 7);
  EXPECT_FALSE(talking());
}

// Red is for the bosses' fury, and only the hero once answers in kind; in the levels just two lines shake.
TEST_F(ConversationTest, TheLinesLookAndRunAsTheirRoomsWant) {
  struct Looks {
    int lines = 0, tan = 0, at_level_speed = 0;
    std::vector<std::string> red_heroes, reds, shakers, low_voiced_others;
  };
  const auto look_over = [this](Looks& looks, std::string_view room) {
    while (talking()) {
      const Page& page = box().current();
      const bool red = page.text_col.front().value == Colour{255, 0, 0};
      const bool shakes = page.effects.front().value == LetterEffect::shake;
      ++looks.lines;
      looks.tan += page.text_col.front().value == kTan;
      looks.at_level_speed += page.text_speed.front().value == 0.4;
      const std::string where = fmt::format("{} {}", room, the<objLevel>().dialogue);
      if (red && page.voice->myName == text(864)) looks.red_heroes.push_back(where);
      if (shakes) looks.shakers.push_back(where);
      if (red) looks.reds.push_back(where);
      if (page.voice->myVoice == sndVoice1 && page.voice->myName != text(864))
        looks.low_voiced_others.push_back(where);
      next_line();
    }
  };

  Looks bosses;
  for (const WorldInfo& world : kWorldTable) {
    visit(world.boss_room());
    for (const int start : kBlockStarts[world.number - 1]) {
      the<objLevel>().start_conversation_at(start);
      look_over(bosses, game().catalog().rooms.name(world.boss_room()));
    }
  }
  // The steps of each room that shake, those of them that are red, and the boss's lines in the hero's voice.
  const auto steps_in = [](std::string_view room, std::vector<int> steps) {
    std::vector<std::string> named;
    for (const int step : steps) named.push_back(fmt::format("{} {}", room, step));
    return named;
  };
  std::vector<std::string> shakers, reds, low_voiced;
  for (const auto& [room, shaking, red, low] :
       std::vector<std::tuple<std::string_view, std::vector<int>, std::vector<int>, std::vector<int>>>{
           {"rm_boss_firegolem", {4, 6, 8}, {8}, {4, 6, 8}},
           {"rm_boss_firewisp", {6, 8, 9, 11}, {9, 11}, {8, 9, 11}},
           {"rm_boss_rockgolem", {6, 8, 16, 17}, {16, 17}, {6, 8, 16, 17}},
           {"rm_boss_windwisp", {10, 11}, {11}, {4, 5, 9, 10, 11}},
           {"rm_boss_minotaur", {5, 8, 11, 12}, {12}, {4, 5, 8, 10}},
           {"rm_boss_slug", {4, 6, 9}, {9}, {4, 6, 9}},
           {"rm_boss_icegolem", {2, 6, 7, 12, 13}, {13}, {13}},
           {"rm_boss_executioner", {5, 7, 13}, {13}, {5, 7, 11, 12, 13}},
           {"rm_boss_elaniof", {0, 1, 4, 5, 6, 12, 13, 21, 23, 29}, {0, 6, 13}, {}}}) {
    std::ranges::copy(steps_in(room, shaking), std::back_inserter(shakers));
    std::ranges::copy(steps_in(room, red), std::back_inserter(reds));
    std::ranges::copy(steps_in(room, low), std::back_inserter(low_voiced));
  }
  EXPECT_EQ(bosses.lines, 117);
  EXPECT_EQ(bosses.shakers, shakers);
  EXPECT_EQ(bosses.reds, reds);
  EXPECT_EQ(bosses.low_voiced_others, low_voiced);
  EXPECT_EQ(bosses.at_level_speed, bosses.lines);
  EXPECT_EQ(bosses.red_heroes, std::vector<std::string>{"rm_boss_minotaur 12"});

  Looks levels;
  for (const WorldInfo& world : kWorldTable) {
    for (int stage = 1; stage <= kLevelsPerWorld; ++stage) {
      const Stage level{world.number, stage};
      save(save_key::dialogue, level.story_number());
      visit(level.room());
      step(5);
      look_over(levels, game().catalog().rooms.name(level.room()));
    }
  }
  EXPECT_EQ(levels.lines, 120);
  EXPECT_EQ(levels.tan, levels.lines);
  EXPECT_EQ(levels.at_level_speed, levels.lines);
  EXPECT_EQ(levels.shakers, (std::vector<std::string>{"rm_level31 1", "rm_level36 4"}));
}

// Each shopkeeper and each boss speaks under his own name and face, with the blip of the story's second
// voice; only the hero, the companion and the fire wisp move their lips, and those three look idle each in
// his way.
TEST_F(ConversationTest, EverySpeakerHasHisOwnNameFaceAndVoice) {
  std::map<std::string, Speaker> heard;  // by who speaks
  const auto hear = [&](std::string who) {
    ASSERT_TRUE(talking()) << who;
    const Speaker& speaker = *box().current().voice;
    EXPECT_EQ(speaker.myName, text(std::stoi(who.substr(0, 3)))) << who;
    heard.emplace(who, speaker);
  };

  save(save_key::dialogue, 1);
  visit(rm_level);  // the hero, then the companion by his first name
  step(5);
  hear("864 hero");
  next_line();
  hear("865 companion");
  save(save_key::dialogue, 11);
  visit(rm_level13);  // the companion by his later name
  step(5);
  hear("866 companion");

  visit(rm_town);
  for (int keeper = 1; keeper <= 6; ++keeper) {
    auto& level = the<objLevel>();
    level.dialogue = dialogue_end;  // so that closing the last keeper's box opens nothing
    world().destroy_all(type::obj_textbox);
    level.character = static_cast<Character>(keeper);
    level.start_conversation_at(0);
    hear(fmt::format("{} keeper", 866 + keeper));
  }
  // The boss rooms in the order of their names: the slug's before the minotaur's.
  const std::pair<RoomId, int> bosses[] = {
      {rm_boss_firegolem, 873}, {rm_boss_firewisp, 874},    {rm_boss_rockgolem, 875},
      {rm_boss_windwisp, 876},  {rm_boss_slug, 877},        {rm_boss_minotaur, 878},
      {rm_boss_icegolem, 879},  {rm_boss_executioner, 880}, {rm_boss_elaniof, 881}};
  for (const auto& [room, name] : bosses) {
    visit(room);
    the<objLevel>().start_conversation_at(0);
    hear(fmt::format("{} boss", name));
  }

  std::set<SpriteId> faces;
  for (const auto& [who, speaker] : heard) {
    SCOPED_TRACE(who);
    const bool hero = who == "864 hero", companion = who.ends_with("companion"),
               fire_wisp = who == "874 boss";
    EXPECT_EQ(speaker.myVoice, hero ? sndVoice1 : sndVoice2);
    EXPECT_NE(speaker.myPortrait, SpriteId::none);
    EXPECT_EQ(speaker.myPortraitTalk != SpriteId::none, hero || companion || fire_wisp);
    const SpriteId idle = hero        ? speaker.myPortraitIdle
                          : companion ? speaker.myPortrait
                          : fire_wisp ? speaker.myPortraitTalk
                                      : SpriteId::none;
    EXPECT_EQ(speaker.myPortraitIdle, idle);
    if (hero) {
      EXPECT_NE(idle, SpriteId::none);
    }
    EXPECT_EQ(speaker.myPortraitIdle_x, -1);
    EXPECT_EQ(speaker.myPortraitIdle_y, -1);
    if (who != "866 companion") {
      EXPECT_TRUE(faces.insert(speaker.myPortrait).second) << "a face of its own";
    }
  }
  EXPECT_EQ(heard.size(), 18U);
  EXPECT_EQ(heard.at("866 companion").myPortrait, heard.at("865 companion").myPortrait);
  EXPECT_EQ(heard.at("866 companion").myPortraitTalk, heard.at("865 companion").myPortraitTalk);
}

// The step after each block sets its boss going: 60 steps to the next attack, but for the wind wisp's first
// two and the slug's, which set what their fights need instead.
TEST_F(ConversationTest, EachBlocksLastStepSetsItsBossGoing) {
  constexpr int kUntouched = 12345;
  enum Release : std::uint8_t { attack, take_off, low_pass, chase };
  const std::vector<std::pair<int, Release>> releases[kWorlds] = {
      {{3, attack}, {7, attack}, {10, attack}},
      {{4, attack}, {7, attack}, {12, attack}},
      {{5, attack}, {9, attack}, {18, attack}},
      {{3, take_off}, {7, low_pass}, {12, attack}},
      {{3, attack}, {7, attack}, {13, attack}},
      {{3, chase}, {7, attack}, {11, attack}},  // its chase goes on by itself; only its attacks wait
      {{5, attack}, {9, attack}, {14, attack}},
      {{3, attack}, {8, attack}, {14, attack}},
      {{7, attack}, {14, attack}, {25, attack}, {32, attack}}};
  for (const WorldInfo& info : kWorldTable) {
    enter(info.boss_room());
    step();
    auto& boss = static_cast<Fight&>(the(info.boss));
    for (const auto& [release, does] : releases[info.number - 1]) {
      SCOPED_TRACE(fmt::format("{} {}", boss.type_name(), release));
      boss.set_alarm(Fight::kAttackAlarm, kUntouched);
      boss.phase = 0;
      boss.state = boss_state_rest;
      world().spawn(type::objSkipDialogue, 0, 0);
      the<objLevel>().start_conversation_at(release);
      EXPECT_FALSE(talking());
      EXPECT_EQ(count(type::objSkipDialogue), 0);
      EXPECT_EQ(boss.alarm_steps(Fight::kAttackAlarm), does == attack ? 60 : kUntouched);
      EXPECT_EQ(boss.phase, does == take_off ? 1 : 0);
      EXPECT_EQ(boss.state, does == chase ? boss_state_run : boss_state_rest);
      if (does == low_pass) {
        EXPECT_EQ(boss.sprite_index, sprWindWispMove);
      }
    }
  }
  // The necromancer's own fight begins under his own name, with his bar full.
  const objHUD& hud = the<objHUD>();
  EXPECT_EQ(hud.enemy_target, text(881));
  EXPECT_EQ(hud.enemyhp_scale, 1);
  EXPECT_FALSE(hud.enemy_hp_dissapear);
}

// After its second conversation the wind wisp flies to the middle of the room, low over the ground.
TEST_F(ConversationTest, TheWindWispsSecondReleaseSendsItLowToTheMiddle) {
  save(save_key::boss_dialogues, kWorlds);
  enter(rm_boss_windwisp);
  ASSERT_TRUE(step_until([this] { return world().exists(type::objBossEffect); }, 100));
  ASSERT_TRUE(step_until([this] { return !world().exists(type::objBossEffect); }, 300));
  auto& wisp = static_cast<Fight&>(the(type::objWindWispBoss));
  wisp.hp = wisp.max_hp / 2;
  ASSERT_TRUE(step_until([this] { return talking(); }, 5));
  while (talking()) next_line();
  const Point middle{game().room().width / 2.0, 186};
  double nearest = 1e9;
  for (int steps = 0; steps < 400; ++steps) {
    hero().hp = hero().max_hp;  // the test watches the wisp, and a fallen hero would end the room
    step();
    nearest = std::min(nearest, point_distance(wisp.x, wisp.y, middle.x, middle.y));
  }
  EXPECT_LT(nearest, 0.5);
}

// On a display wider than 1.8 to 1 the skip button stands a little higher, at 0.48 of the screen's height.
TEST_F(ConversationTest, TheSkipButtonRisesOnlyOnDisplaysWiderThanOnePointEight) {
  for (const auto& [display, down] : {std::pair{Size{1800, 1000}, 0.51}, {Size{1802, 1000}, 0.48}}) {
    SCOPED_TRACE(display.width);
    machine().window.display = display;
    restart();
    visit(rm_boss_elaniof);
    the<objLevel>().start_conversation_at(15);
    step();
    EXPECT_NEAR(the(type::objSkipDialogue).y, down * game().screen().gui.height, 1e-9);
  }
}

// A furious line is red from its first letter to its last.
TEST_F(ConversationTest, AFuriousLineIsRedFromItsFirstLetter) {
  visit(rm_boss_elaniof);
  the<objLevel>().start_conversation_at(0);
  read_line();
  step();
  std::vector<Colour> letters;
  for (const DrawCommand& command : game().frame().commands) {
    if (const auto* glyph = std::get_if<GlyphCommand>(&command); glyph && glyph->letter != U' ') {
      letters.push_back(glyph->top);
    }
  }
  // The page's letters are drawn last, after the speaker's name.
  const std::u32string line = decode_utf8(box().current().text);
  const auto drawn = std::ranges::count_if(line, [](char32_t letter) { return letter != U' '; });
  ASSERT_GE(std::ssize(letters), drawn);
  letters.erase(letters.begin(), letters.end() - drawn);
  EXPECT_EQ(letters.front(), (Colour{255, 0, 0}));
  EXPECT_TRUE(std::ranges::all_of(letters, [](Colour colour) { return colour == Colour{255, 0, 0}; }));
}

// A boss that has told its opening before goes straight to the step after it, and each of its turns opens at
// the first line of its block.
TEST_F(ConversationTest, EachBossSkipsAToldOpeningAndBeginsEachTurnAtItsFirstLine) {
  const struct {
    int after_opening;
    std::vector<int> turns;  // the first text of each
  } bosses[kWorlds] = {{3, {165, 168}}, {4, {174, 176}}, {5, {185, 188}}, {3, {199, 202}}, {3, {218, 221}},
                       {3, {209, 212}}, {5, {231, 234}}, {3, {241, 245}}, {7, {}}};
  // The test listens to the bosses, and a fallen hero would end the room.
  after_step = [this] {
    if (auto* hero = world().first<objPlayer>()) hero->hp = 1e7;
  };
  for (const WorldInfo& info : kWorldTable) {
    const auto& [after_opening, turns] = bosses[info.number - 1];
    SCOPED_TRACE(info.number);
    save(save_key::boss_dialogues, kWorlds);
    enter(info.boss_room());
    ASSERT_TRUE(step_until([this] { return world().exists(type::objBossEffect); }, 100));
    ASSERT_TRUE(step_until([this] { return !world().exists(type::objBossEffect); }, 300));
    EXPECT_FALSE(talking());
    EXPECT_EQ(the<objLevel>().dialogue, after_opening);

    auto& boss = static_cast<Fight&>(the(info.boss));
    for (const double share : {0.6, 0.2}) {
      if (turns.empty()) break;
      boss.hp = boss.max_hp * share;
      ASSERT_TRUE(step_until([this] { return talking(); }, 3000)) << share;
      EXPECT_TRUE(shows(turns[share < 0.5])) << box().current().text;
      while (talking()) next_line();
    }
  }
}

// A bow drawn as a line opened is let go when the line closes, though its key was let go in the meantime.
TEST_F(ConversationTest, ClosingALineLoosesTheArrowThatTheHeroHeld) {
  save(save_key::bow_unlocked, true);
  visit_quiet_level();
  hold(Key{'X'});
  step(10);
  create_dialogue(the<objLevel>(), {{.text = "a"}});
  release(Key{'X'});
  step(40);
  EXPECT_EQ(count(type::objArrow), 0);
  next_line();
  EXPECT_FALSE(talking());
  EXPECT_EQ(count(type::objArrow), 1);
}

}  // namespace
}  // namespace corvaleth
