#include "catalog/sprites/story.h"
#include "core/flow/transitions.h"
#include "story/intro/intro_controller.h"
#include "story_test.h"

namespace corvaleth {
namespace {

using IntroTest = StoryTest;

TEST_F(IntroTest, ItShowsEveryCaptionInOrderAndEndsInTheTown) {
  save(save_key::first_game, false);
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
  EXPECT_EQ(the<objTransition>().transition_color, kWhite) << "the town comes out of the intro's white";
  EXPECT_NEAR(steps, 85 * 60 + 30, 2);
  EXPECT_TRUE(shows(1));
}

// A caption comes in 25 steps after its mark, once the one before it has faded out.
TEST_F(IntroTest, EachCaptionComesAtItsMark) {
  constexpr int kWholeSecond = 0;  // asked for through that second, it swaps at its first step
  const std::vector<std::tuple<int, int, int>> marks{{600, 3, 10},
                                                     {601, 6, 45},
                                                     {602, 12, 15},
                                                     {603, 17, 55},
                                                     {604, 24, 30},
                                                     {605, 28, 40},
                                                     {607, 36, 20},
                                                     {608, 39, 5},
                                                     {609, 42, 25},
                                                     {610, 46, 30},
                                                     {611, 50, 5},
                                                     {612, 54, 35},
                                                     {613, 60, 10},
                                                     {614, 65, 30},
                                                     {615, 70, kWholeSecond},
                                                     {616, 74, kWholeSecond},
                                                     {617, 77, kWholeSecond}};
  enter(rm_intro);
  std::vector<int> swaps;
  std::string shown = the<objIntroController>().text;
  for (int steps = 0; room_id() == rm_intro && swaps.size() < marks.size() && steps < 6000; ++steps, step()) {
    if (the<objIntroController>().text == shown) continue;
    shown = the<objIntroController>().text;
    swaps.push_back(steps);
  }
  std::vector<int> expected;
  const auto [first, first_second, first_step] = marks.front();
  for (const auto& [text, second, at] : marks) {
    expected.push_back(swaps.front() + (second * 60 + at) - (first_second * 60 + first_step));
  }
  EXPECT_EQ(swaps, expected);
}

// The pictures come and go by the clock; a mark is the step of a second, and the first picture comes at 13:0.
TEST_F(IntroTest, ThePicturesComeAndGoAtTheirMarks) {
  using Figure = objIntroController::Figure;
  constexpr auto mark = [](int second, int step) { return second * 60 + step; };
  enum Who : std::uint8_t { villain, hero };
  struct Change {
    int when;
    Who who;
    SpriteId pose;  // none when hidden
    bool operator==(const Change&) const = default;
  };
  const std::vector<Change> expected{
      {mark(13, 0), villain, sprIntroNecromancer1},  {mark(24, 40), villain, SpriteId::none},
      {mark(25, 20), villain, sprIntroNecromancer2}, {mark(32, 0), villain, SpriteId::none},
      {mark(33, 40), villain, sprIntroNecromancer3}, {mark(36, 30), hero, sprIntroHero1},
      {mark(42, 20), villain, SpriteId::none},       {mark(42, 20), hero, SpriteId::none},
      {mark(45, 0), villain, sprIntroNecromancer4},  {mark(45, 0), hero, sprIntroHero2},
      {mark(53, 1), villain, SpriteId::none}};

  enter(rm_intro);
  const auto& intro = the<objIntroController>();
  const auto pose = [](const Figure& figure) { return figure.shown ? figure.sprite : SpriteId::none; };
  std::vector<Change> changes;
  std::map<int, std::pair<Figure, Figure>> seen;  // the two figures at some marks
  SpriteId poses[2] = {SpriteId::none, SpriteId::none};
  std::optional<int> first;  // the step before mark 0:0
  int steps = 0;
  for (; room_id() == rm_intro && steps < mark(90, 0); ++steps, step()) {
    if (steps > mark(60, 0)) continue;
    for (const Who who : {villain, hero}) {
      const SpriteId now = pose(who == villain ? intro.necromancer : intro.zozura);
      if (now == poses[who]) continue;
      poses[who] = now;
      if (!first) first = steps - mark(13, 0);
      changes.push_back({steps - *first, who, now});
    }
    if (first) seen.emplace(steps - *first, std::pair{intro.necromancer, intro.zozura});
  }
  EXPECT_EQ(changes, expected);
  // The white fade from 83:50 takes a hundred steps, and the town comes on the step after.
  EXPECT_EQ(steps - first.value_or(0), mark(85, 30));

  // Held at the edge through its first second, then easing in.
  EXPECT_EQ(seen.at(mark(13, 59)).first.offset.x, 200);
  EXPECT_NEAR(seen.at(mark(14, 1)).first.offset.x, 200 * 0.98 * 0.98, 1e-9);  // 2 % of the way a step
  // Parting in the dark, a pixel a step each way, and no easing while hidden.
  const auto& [villain_before, hero_before] = seen.at(mark(42, 20));
  const auto& [villain_after, hero_after] = seen.at(mark(42, 59));
  EXPECT_DOUBLE_EQ(villain_after.offset.x, villain_before.offset.x - 39);
  EXPECT_DOUBLE_EQ(hero_after.offset.x, hero_before.offset.x + 39);
  // Both rise from below together.
  EXPECT_EQ(seen.at(mark(45, 59)).first.offset, (Point{0, 200}));
  EXPECT_EQ(seen.at(mark(45, 59)).second.offset, (Point{0, 200}));
  // The hero alone, larger, standing still.
  const Figure& alone = seen.at(mark(53, 1)).second;
  EXPECT_EQ(alone.sprite, sprIntroHero2);
  EXPECT_EQ(alone.scale, 1.5);
  EXPECT_EQ(alone.offset, (Point{30, -75}));
  EXPECT_EQ(seen.at(mark(59, 0)).second.offset, (Point{30, -75}));
}

TEST_F(IntroTest, TheViewSinksThreeTenthsOfAPixelAStepToForty) {
  enter(rm_intro);
  const auto* music = machine().mixer.last("sndSongIntro");
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->playback.loop) << "its music plays once";
  const double early = game().view().y;
  step(100);
  EXPECT_NEAR(game().view().y - early, 30, 1e-6);
  EXPECT_EQ(game().view().x, 0);
  step(300);
  EXPECT_GT(game().view().y, 40);
  EXPECT_LE(game().view().y, 40.3 + 1e-6);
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

// Its scenes are composed no wider than 16:9, and would lose their figures behind the band on a wider screen.
TEST_F(IntroTest, AWideDisplayShowsItBetweenBarsAndTheTownFillsItAgain) {
  machine().window.display = {2560, 1080};
  save(save_key::scale, true);
  restart();
  boot();
  enter(rm_intro);
  step(2);
  EXPECT_EQ(game().view().height, 196);
  step(60);
  // The band stays as low as on any 16:9 screen.
  const Frame& frame = game().frame();
  const double pixel = static_cast<double>(frame.size.height) / 196;
  int letters = 0;
  for (const DrawCommand& command : frame.commands) {
    if (const auto* glyph = std::get_if<GlyphCommand>(&command)) {
      ++letters;
      EXPECT_GT(glyph->y / pixel, 196 - 30);
    }
  }
  EXPECT_GT(letters, 10);

  game().goto_room(rm_town);
  step(2);
  EXPECT_EQ(game().view().height, 149);
}

// The ring counts a step for the pad's button and one for a touch on it, and forgets all when either lets go
// or the touch slides off; once full it marks the first game as played and leaves for the town.
TEST_F(IntroTest, TheRingCountsEveryHoldAndForgetsOneThatLetsGo) {
  save(save_key::first_game, false);
  enter(rm_intro);
  const Instance& ring = the(type::objSkipIntro);
  step();
  const View& view = game().view();
  EXPECT_NEAR(ring.x, view.x + 0.93 * view.width, 1e-9);
  EXPECT_NEAR(ring.y, view.y + std::max(0.1 * view.height, 19.0), 1e-9);
  const auto ring_at = [&] { return Point{ring.x - game().view().x, ring.y - game().view().y}; };
  const auto left = [this] { return world().exists(type::objTransitionOut); };
  run_script("pad connect\npad hold face1");
  pointer_down(ring_at());
  step(31);
  pointer_up(ring_at());
  step(63);
  ASSERT_FALSE(left()) << "62 held, then let go";

  run_script("pad release face1");
  step();
  pointer_down(ring_at());
  step(40);
  pointer_move({ring_at().x - 40, ring_at().y + 40});
  step();
  run_script("pad hold face1");
  step(63);
  ASSERT_FALSE(left()) << "slid off after 40";
  step();
  EXPECT_TRUE(left());
  EXPECT_TRUE(saved(save_key::first_game));
  step(5);
  EXPECT_EQ(count(type::objTransitionOut), 1) << "a full ring leaves once";
  ASSERT_TRUE(reaches(rm_town, 40));
  EXPECT_EQ(the<objTransition>().transition_color, kWhite);
}

// Russian and Korean each have one caption too long for the band, which is drawn smaller.
TEST_F(IntroTest, OneCaptionIsDrawnSmallerInRussianAndOneInKorean) {
  for (const auto& [language, small] :
       {std::pair{Language::english, 0}, {Language::russian, 610}, {Language::korean, 613}}) {
    save(save_key::language, language);
    restart();
    boot();
    enter(rm_intro);
    std::map<std::string, float> sizes;  // the largest letter of each caption
    for (int steps = 0; room_id() == rm_intro && steps < 6000; ++steps) {
      step();
      if (room_id() != rm_intro) break;
      float& size = sizes[the<objIntroController>().text];
      for (const DrawCommand& command : game().frame().commands) {
        if (const auto* glyph = std::get_if<GlyphCommand>(&command)) size = std::max(size, glyph->size);
      }
    }
    const float full = sizes.at(localized_label(game(), 600));
    std::set<std::string> smaller;
    for (const auto& [caption, size] : sizes) {
      if (size == 0) continue;
      EXPECT_TRUE(size == full || std::abs(size - 0.9F * full) < 0.01F) << caption;
      if (size < full) smaller.insert(caption);
    }
    EXPECT_EQ(smaller, small ? std::set{localized_label(game(), small)} : std::set<std::string>{})
        << static_cast<int>(language);
  }
}

// Each step the figures close 2 % of the way to their places and fade in by their own share; while the souls
// stream in, the necromancer also swells and is drawn up and to the left.
TEST_F(IntroTest, TheFiguresEaseInAndTheNecromancerSwellsWithTheSouls) {
  using Figure = objIntroController::Figure;
  enter(rm_intro);
  const auto& intro = the<objIntroController>();
  ASSERT_TRUE(step_until([&] { return intro.necromancer.shown; }, 1000));  // 13:0
  int now = 13 * 60;                                                       // the mark of the last step run
  const auto at = [&](int second, int step_of) {  // runs up to the step before that mark
    step(second * 60 + step_of - 1 - now);
    now = second * 60 + step_of - 1;
  };
  const auto eased = [](double value, double goal, double share) { return value + (goal - value) * share; };
  const auto expect_step = [&](const Figure& figure, Point pull, double swell, double fade) {
    const Figure before = figure;
    step();
    ++now;
    EXPECT_NEAR(figure.offset.x, eased(before.offset.x, 0, 0.02) + pull.x, 1e-9);
    EXPECT_NEAR(figure.offset.y, eased(before.offset.y, 0, 0.02) + pull.y, 1e-9);
    EXPECT_NEAR(figure.scale, before.scale + swell, 1e-9);
    EXPECT_NEAR(figure.alpha, eased(before.alpha, 1, fade), 1e-9);
  };
  at(14, 1);
  EXPECT_NEAR(intro.necromancer.alpha, 0.05, 1e-9) << "held unseen through second 13";
  EXPECT_EQ(intro.necromancer.offset.y, 0);
  at(16, 1);  // turned on at 16:0, after the necromancer's own step
  EXPECT_EQ(count(type::objDarkSoulIntro), 0) << "no souls before the sixteenth second";
  expect_step(intro.necromancer, {-1.6, -0.1}, 0.0005, 0.05);
  at(24, 35);
  EXPECT_GT(count(type::objDarkSoulIntro), 0);
  step();
  ++now;
  EXPECT_EQ(count(type::objDarkSoulIntro), 0) << "all gone at 24:35";
  at(25, 21);  // each pose is placed in the step of its mark, after the figures have moved
  EXPECT_EQ(intro.necromancer.offset, (Point{100, 0}));
  at(26, 0);
  expect_step(intro.necromancer, {}, 0, 0.02);
  at(32, 30);  // hidden through the 32nd second, it fades out by the same share
  const double shown = intro.necromancer.alpha;
  step();
  ++now;
  EXPECT_NEAR(intro.necromancer.alpha, eased(shown, 0, 0.02), 1e-9);
  at(33, 41);
  EXPECT_EQ(intro.necromancer.offset, (Point{200, 0}));
  at(34, 0);
  expect_step(intro.necromancer, {}, 0, 0.05);
  at(36, 31);
  EXPECT_EQ(intro.zozura.offset, (Point{-200, 0}));
  at(37, 0);
  expect_step(intro.zozura, {}, 0, 0.05);

  at(59, 59);
  EXPECT_EQ(count(type::objSoulIntro), 0) << "the hero's soul shines from the sixtieth second";
  at(60, 30);
  const Instance& light = the(type::objSoulIntro);
  EXPECT_EQ((Point{light.x, light.y}),
            (Point{game().room().width / 2.0 + 10, game().room().height / 2.0 + 40}));
  const double scale = light.image_xscale;
  step(10);
  EXPECT_NEAR(light.image_xscale, scale + 0.05, 1e-9);
}

// The first caption leaves 25 steps after its mark at 3:10, as the new one then fades in by 0.04 a step.
TEST_F(IntroTest, ACaptionFadesOutAndTheNextInOverTwentyFiveStepsEach) {
  enter(rm_intro);
  const auto& intro = the<objIntroController>();
  const std::string first = intro.text;
  std::optional<int> swapped, pictured;  // the steps of the first swap and of mark 13:0
  std::vector<float> fading_in;          // the caption's opacity from the step of the swap
  for (int steps = 0; !pictured && steps < 2000; ++steps) {
    step();
    if (!swapped && intro.text != first) swapped = steps;
    if (swapped && steps - *swapped < 25) {
      float alpha = 0;
      for (const DrawCommand& command : game().frame().commands) {
        if (const auto* glyph = std::get_if<GlyphCommand>(&command)) alpha = std::max(alpha, glyph->alpha);
      }
      fading_in.push_back(alpha);
    }
    if (intro.necromancer.shown) pictured = steps;
  }
  ASSERT_TRUE(swapped && pictured);
  EXPECT_EQ(*pictured - *swapped, 13 * 60 - (3 * 60 + 10 + 25));
  ASSERT_EQ(fading_in.size(), 25U);
  for (std::size_t k = 0; k < fading_in.size(); ++k) EXPECT_NEAR(fading_in[k], 0.04 * k, 1e-4) << k;
}

// The screen goes black from the twelfth, 23rd and 32nd seconds, from 42:20 and from 51:20, and white from
// 83:50.
TEST_F(IntroTest, TheScreenDarkensAndWhitensAtItsMarks) {
  enter(rm_intro);
  const auto& intro = the<objIntroController>();
  const Size gui = game().screen().gui;
  const auto veil = [&](Colour colour) {
    float alpha = 0;
    for (const DrawCommand& command : game().frame().commands) {
      const auto* fill = std::get_if<RectangleCommand>(&command);
      if (fill && fill->colour == colour && fill->top <= 0 && fill->height >= gui.height) {
        alpha = std::max(alpha, fill->alpha);
      }
    }
    return alpha;
  };
  std::vector<std::pair<int, Colour>> begun;  // the steps on which a veil begins, from mark 13:0
  std::optional<int> pictured;
  float black = 0, white = 0;
  for (int steps = 0; room_id() == rm_intro && steps < 6000; ++steps) {
    step();
    if (room_id() != rm_intro) break;
    if (!pictured && intro.necromancer.shown) pictured = steps;
    for (const auto& [colour, last] : {std::pair{kBlack, &black}, {kWhite, &white}}) {
      const float now = veil(colour);
      if (*last == 0 && now > 0) begun.emplace_back(steps, colour);
      *last = now;
    }
  }
  ASSERT_TRUE(pictured);
  std::vector<std::pair<int, Colour>> expected;
  for (const auto& [mark, colour] : {std::pair{12 * 60, kBlack},
                                     {23 * 60, kBlack},
                                     {32 * 60, kBlack},
                                     {42 * 60 + 20, kBlack},
                                     {51 * 60 + 20, kBlack},
                                     {83 * 60 + 50, kWhite}}) {
    expected.emplace_back(*pictured + mark - 13 * 60, colour);
  }
  EXPECT_EQ(begun, expected);
}

}  // namespace
}  // namespace corvaleth
