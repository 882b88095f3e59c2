#include "support/flow_test.h"

#include <fmt/core.h>

#include <set>
#include <tuple>
#include <variant>

#include "catalog/sprites/flow.h"
#include "core/flow/control.h"
#include "core/flow/conversation.h"
#include "core/flow/hud.h"
#include "core/flow/level.h"
#include "core/flow/level_name.h"
#include "core/flow/transitions.h"
#include "core/globals.h"
#include "core/localization.h"
#include "core/physics/body.h"
#include "core/settings/key_bindings.h"
#include "core/settings/volumes.h"
#include "core/sound.h"

namespace corvaleth {
namespace {

class Flow : public FlowTest {
 protected:
  // The opacity of the last letter drawn.
  float title_alpha() {
    float alpha = -1;
    for (const DrawCommand& command : game().frame().commands) {
      if (const auto* glyph = std::get_if<GlyphCommand>(&command)) alpha = glyph->alpha;
    }
    return alpha;
  }

  // The steps until that type is gone.
  int lifetime(TypeId type) {
    const std::int64_t start = game().steps();
    step_until([&] { return count(type) == 0; }, 1000);
    return static_cast<int>(game().steps() - start);
  }
};

// ---- Start-up and screen.

TEST_F(Flow, BootsToTheConsentScreenOnceAndThenToTheTitle) {
  step(9);
  EXPECT_EQ(room_id(), roomStart);
  step();
  EXPECT_EQ(room_id(), rm_privacy);
  enter_hall();
  restart();
  boot();
  EXPECT_EQ(room_id(), rm_menu);
}

// The boot's idle steps are spent reading what the first screen will draw, so that its first frame is quick.
TEST_F(Flow, TheBootReadsTheFirstScreensBackdropWhileItWaits) {
  step(9);
  const std::vector<int> read = machine().window.sheets_read_ahead;
  ASSERT_FALSE(read.empty());
  step(2);
  ASSERT_EQ(room_id(), rm_privacy);
  std::set<int> drawn;
  for (const DrawCommand& command : game().frame().commands) {
    if (const auto* picture = std::get_if<PictureCommand>(&command)) drawn.insert(picture->sheet->number);
  }
  for (const int sheet : read) EXPECT_TRUE(drawn.contains(sheet)) << "sheet " << sheet;
}

TEST_F(Flow, TheViewFitsTheDisplayAndTheSavedScale) {
  const struct {
    Size display;
    bool wide;
    int height;
  } cases[]{{{1920, 1080}, true, 198},  {{1280, 1024}, true, 271}, {{2160, 1080}, true, 176},
            {{2160, 1080}, false, 196}, {{1024, 768}, true, 264},  {{3000, 1000}, true, 141},
            {{3000, 1000}, false, 196}, {{1000, 1000}, false, 271}};
  for (const auto& each : cases) {
    save(save_key::scale, each.wide);
    machine().window.display = each.display;
    restart();
    boot();
    EXPECT_EQ(game().view().height, each.height);
    EXPECT_EQ(machine().window.size, (Size{704, 2 * each.height}));
  }
}

TEST_F(Flow, QCyclesTheZoomUnlessItIsBoundToAMove) {
  machine().window.display = {1280, 720};
  enter_hall();
  for (const int zoom : {3, 1, 2}) {
    tap(Key{'Q'});
    EXPECT_EQ(machine().window.size.width, 352 * zoom);
    EXPECT_EQ(saved(save_key::zoom), zoom);
  }
  save_key_binding(game(), &KeyBindings::jump, Key{'Q'});
  tap(Key{'Q'});
  EXPECT_EQ(saved(save_key::zoom), 2);
}

// A new zoom centres the window a step later; a room that keeps the size leaves a window that was moved.
TEST_F(Flow, ANewZoomCentresTheWindowOnTheNextStep) {
  machine().window.display = {1280, 720};
  enter_hall();
  const int centred = machine().window.times_centred;
  hold(Key{'Q'});
  step();
  release(Key{'Q'});
  EXPECT_EQ(machine().window.times_centred, centred);
  step();
  EXPECT_EQ(machine().window.times_centred, centred + 1);
  clear_out(rm_level3);
  travel_to(game(), rm_level3, 1);
  ASSERT_TRUE(reaches(rm_level3, 60));
  step(5);
  EXPECT_EQ(machine().window.times_centred, centred + 1);
}

// A display too narrow for two views keeps the window at one, also when Q is pressed.
TEST_F(Flow, ANarrowDisplayKeepsZoomOne) {
  machine().window.display = {600, 400};
  enter_hall();
  EXPECT_EQ(machine().window.size.width, 352);
  tap(Key{'Q'});
  EXPECT_EQ(machine().window.size.width, 352);
  EXPECT_EQ(saved(save_key::zoom), 1);
}

TEST_F(Flow, TheCameraFollowsAndStaysInsideTheRoom) {
  enter_hall(rm_level2, "", 2);
  step(80);
  EXPECT_EQ(hero().facing, -1);
  EXPECT_EQ(game().view().x, 640 - 352);
  enter_hall(rm_level3, "size 200 100\n");
  step(5);
  EXPECT_EQ(game().view().y, 0);
}

// Each step the view closes a quarter of its way to the hero, and stays inside the room.
TEST_F(Flow, TheViewClosesAQuarterOfItsGapEachStep) {
  enter_hall();
  ASSERT_EQ(game().view().x, 0);
  hero().x = 400;
  const double goal = 400 - game().view().width / 2.0;
  step();
  EXPECT_NEAR(game().view().x, goal / 4, 1);
  const double first = game().view().x;
  step();
  EXPECT_NEAR(game().view().x, first + (goal - first) / 4, 1);
}

// Up and down alike, the view aims to have the hero in its middle.
TEST_F(Flow, TheViewAimsAtTheHerosHeightToo) {
  enter_hall(rm_level2, "size 640 900\n");
  hero().y = 600;
  hero().grav = 0;
  step(80);
  EXPECT_NEAR(game().view().y, hero().y - game().view().height / 2.0, 0.5);
}

// T turns the test lines on and off: the frame rate, the creatures and the step rate.
TEST_F(Flow, TShowsAndHidesTheTestLines) {
  enter_hall();
  step();
  EXPECT_FALSE(shows("RoomSpeed:60"));
  tap(Key{'T'});
  EXPECT_TRUE(shows("RoomSpeed:60"));
  EXPECT_TRUE(shows(fmt::format("Entities:{}", world().count(type::objEntity))));
  tap(Key{'T'});
  EXPECT_FALSE(shows("RoomSpeed:60"));
}

// Sticks rest a little off their middle: a push below 0.3 counts as none, and the hero's own threshold is
// 0.25.
TEST_F(Flow, AStickIsHeardFromThreeTenths) {
  for (const auto& [push, walks] : {std::pair{0.28, false}, std::pair{0.32, true}}) {
    enter_hall();
    machine().window.connect_pad(0);
    step();
    const double start = hero().x;
    machine().window.pad_axis(0, PadAxis::left_x, push);
    step(20);
    machine().window.pad_axis(0, PadAxis::left_x, 0);
    EXPECT_EQ(hero().x > start, walks) << "pushed " << push;
  }
}

// ---- Rooms.

TEST_F(Flow, ArrivingRecordsTheRoomAndAMissingMarkerMeansTheFirst) {
  enter_hall(rm_level13, "", 7);
  EXPECT_EQ(hero().x, 40);
  EXPECT_EQ(saved(save_key::last_level), rm_level13);
  EXPECT_TRUE(saved(save_key::level_unlocked(13)));
  EXPECT_FALSE(saved(save_key::level_unlocked(9)));

  step(28);
  EXPECT_EQ(count(type::objLevelName), 0);
  step();
  EXPECT_TRUE(the<objLevelName>().text.starts_with(scr_localization(game(), 894)));
  EXPECT_EQ(lifetime(type::objTransition), 37);
}

// The caption names the world, then the word for a level and its number within the world.
TEST_F(Flow, EachLevelsCaptionNamesItsWorldAndItsPlaceInIt) {
  const struct {
    RoomId room;
    int world_name, stage;
  } cases[]{{rm_level, 891, 1},   {rm_level6, 893, 2},  {rm_level15, 894, 3},
            {rm_level20, 895, 4}, {rm_level9, 896, 1},  {rm_level22, 897, 2},
            {rm_level27, 898, 3}, {rm_level32, 899, 4}, {rm_level33, 900, 1}};
  for (const auto& each : cases) {
    enter_hall(each.room);
    ASSERT_TRUE(step_until([&] { return count(type::objLevelName) > 0; }, 40));
    EXPECT_EQ(the<objLevelName>().text, scr_localization(game(), each.world_name) +
                                            scr_localization(game(), 892) + " " + std::to_string(each.stage))
        << "room " << number_of(each.room);
  }
}

// The first room after the intro fades in from white, and clears the first game; later ones from black.
// Either way the cover is gone on its 67th step.
TEST_F(Flow, OnlyTheFirstRoomAfterTheIntroFadesInFromWhite) {
  for (const bool first : {true, false}) {
    save(save_key::first_game, first);
    save(save_key::dialogue, kStoryOver);
    clear_out(rm_level2);
    enter(rm_level2);  // the room's first step
    EXPECT_EQ(the<objTransition>().transition_color, first ? kWhite : kBlack);
    EXPECT_FALSE(saved(save_key::first_game));
    step(65);
    EXPECT_EQ(count(type::objTransition), 1);
    step();
    EXPECT_EQ(count(type::objTransition), 0);
  }
}

// The level's name fades in over 40 steps, holds for 60 and fades out over 40.
TEST_F(Flow, TheLevelsNameFadesInHoldsAndFadesOut) {
  enter_hall(rm_level13);
  ASSERT_TRUE(step_until([&] { return count(type::objLevelName) > 0; }, 40));
  const auto alpha = [&] { return the<objLevelName>().alpha; };
  for (const auto& [steps, expected] : {std::pair{20, 0.5}, {20, 1.0}, {59, 1.0}, {21, 0.5}, {19, 0.025}}) {
    step(steps);
    EXPECT_NEAR(alpha(), expected, 1e-6) << "after " << steps << " more steps";
  }
  step();
  EXPECT_EQ(count(type::objLevelName), 0);
}

// Each room start fits the view to the display anew, so a display that changed shows in the next room.
TEST_F(Flow, EachRoomFitsTheViewToTheDisplayAgain) {
  enter_hall();
  travel_to(game(), rm_level3, 1);
  clear_out(rm_level3);
  ASSERT_TRUE(reaches(rm_level3, 60));
  ASSERT_EQ(game().view().height, 198);
  machine().window.display = {1280, 1024};
  clear_out(rm_level4);
  travel_to(game(), rm_level4, 1);
  ASSERT_TRUE(reaches(rm_level4, 60));
  step(2);
  EXPECT_EQ(game().view().height, 271);
}

TEST_F(Flow, AStoryOpensOnlyWhenItIsDue) {
  const struct {
    RoomId room;
    int counter;
    bool world2_completed, opens;
  } cases[]{{rm_level13, 11, false, true}, {rm_level13, 13, false, false}, {rm_town, 0, false, true},
            {rm_town, 10, false, false},   {rm_town, 10, true, true},      {rm_town, 50, true, false}};
  for (const auto& each : cases) {
    save(save_key::dialogue, each.counter);
    save(save_key::world_completed(2), each.world2_completed);
    clear_out(each.room);
    enter(each.room);
    step(5);
    EXPECT_EQ(count(type::obj_textbox), each.opens) << each.counter;
  }
}

// The level's talk opens on the room's fifth step, the town's at once.
TEST_F(Flow, ALevelsStoryWaitsFiveStepsAndATapAnswersNoShopQuestion) {
  save(save_key::dialogue, 12);
  clear_out(rm_level14);
  enter(rm_level14);  // the room's first step
  step(3);
  EXPECT_EQ(count(type::obj_textbox), 0);
  step();
  EXPECT_EQ(count(type::obj_textbox), 1);

  enter_hall(rm_town);
  for (const bool asking : {false, true}) {
    if (asking) world().spawn(type::objConfirmTextBox, 100, 100);
    pointer_down({50, 50});
    step();
    EXPECT_EQ(game().input().keyboard().held(kDialogueKey), !asking) << "while a shop asks: " << asking;
    pointer_up({50, 50});
    step();
    EXPECT_FALSE(game().input().keyboard().held(kDialogueKey));
  }
}

TEST_F(Flow, EachTownChapterFollowsItsWorldsBoss) {
  for (int world = 1; world <= 9; ++world) {
    for (const bool completed : {false, true}) {
      save(save_key::dialogue, 5 * world);
      for (int other = 1; other <= 9; ++other)
        save(save_key::world_completed(other), other != world || completed);
      clear_out(rm_town);
      enter(rm_town);
      EXPECT_EQ(count(type::obj_textbox), completed) << "world " << world;
      EXPECT_EQ(the<objLevel>().story, completed ? world : 0);
      EXPECT_FALSE(saved(save_key::first_game));
    }
  }
  // Between the chapters, and past the last, the town is quiet whatever the worlds.
  for (const int counter : {1, 6, 12, 44, 46, 50}) {
    save(save_key::dialogue, counter);
    for (int world = 1; world <= 9; ++world) save(save_key::world_completed(world), true);
    clear_out(rm_town);
    enter(rm_town);
    EXPECT_EQ(count(type::obj_textbox), 0) << "counter " << counter;
  }
}

// The keys 1 to 9 go straight to the worlds' arenas; one who comes in by the far marker looks back.
TEST_F(Flow, ANumberKeyLeadsToItsWorldsArenaAndTheFarMarkerFacesLeft) {
  for (int world = 1; world <= 9; ++world) {
    save(save_key::dialogue, kStoryOver);
    game().replace_room(rm_level2,
                        "size 640 320\nput objMainBlock 0 288 xscale=40\n"
                        "put objPlayerSpawnPoint 100 287 spawn_point=2\nput objLevel 40 200\n");
    enter(rm_level2, 2);
    EXPECT_EQ(saved(save_key::spawn_point), 2) << "where the title's continue brings him in";
    EXPECT_EQ(hero().x, 100);
    EXPECT_EQ(hero().facing, -1) << "though the room's far side lies to his right";
    tap(static_cast<Key>('0' + world));
    EXPECT_EQ(number_of(room_id()), 11 + 5 * (world - 1));
    EXPECT_EQ(global(game()).level_spawn, 1);
  }
}

// Rooms 7 to 51 are the worlds, five to each: four levels, then the arena.
TEST_F(Flow, EveryRoomOfEveryWorldRecordsWhereTheWorldResumes) {
  for (int world = 1; world <= 9; ++world) {
    const int first = 7 + 5 * (world - 1);
    for (int stage = 1; stage <= 5; ++stage) {
      const auto room = static_cast<RoomId>(first + stage - 1);
      const bool arena = stage == 5;
      save(save_key::last_level_world(world), static_cast<RoomId>(first));
      save(save_key::world_completed(world), false);
      enter_hall(room);
      hero().gold = 100 * world + stage;
      travel_to(game(), rm_town, 1);
      EXPECT_EQ(saved(save_key::gold), 100 * world + stage);
      EXPECT_EQ(number_of(saved(save_key::last_level)), arena ? number_of(room) : number_of(room) + 1);
      EXPECT_EQ(number_of(saved(save_key::last_level_world(world))), arena ? first : number_of(room) + 1);
      EXPECT_EQ(saved(save_key::world_completed(world)), arena) << "room " << number_of(room);

      enter_hall(room);
      the<objLevel>().on_hero_died();
      EXPECT_EQ(saved(save_key::last_level), room);
      EXPECT_EQ(saved(save_key::last_level_world(world)), room);
    }
  }
}

// The screens before play fade out twice as fast as an exit does.
TEST_F(Flow, AScreenFadesOutInTwentyFiveSteps) {
  enter_hall(rm_level2);
  clear_out(rm_level3);
  const std::int64_t left = game().steps();
  leave_screen_for(game(), rm_level3);
  ASSERT_TRUE(reaches(rm_level3, 60));
  EXPECT_EQ(game().steps() - left, 25);
}

TEST_F(Flow, AnExitSavesTheHeroAndTheWayOn) {
  enter_hall(rm_level4);
  hero().gold = 70;
  hero().kills = 3;
  clear_out(rm_boss_firegolem);
  travel_to(game(), rm_boss_firegolem, 1);
  EXPECT_EQ(saved(save_key::last_level_world(1)), rm_boss_firegolem);
  EXPECT_EQ(lifetime(type::objTransitionOut), 50);

  step(70);
  EXPECT_TRUE(hero().active()) << "without a boss there is no cut-in";
  EXPECT_FALSE(saved(save_key::world_completed(1)));
  travel_to(game(), rm_town, 1);
  EXPECT_TRUE(saved(save_key::world_completed(1)));

  restart();
  enter_hall();
  EXPECT_EQ(hero().gold, 70);
  EXPECT_EQ(hero().kills, 3);
}

TEST_F(Flow, DeathSavesTheRoomCostsThePotionAndRestarts) {
  const std::pair<RoomId, RoomId> cases[]{{rm_level6, rm_level6},
                                          {rm_boss_minotaur, rm_town},
                                          {rm_boss_slug, rm_town},
                                          {rm_boss_icegolem, rm_boss_icegolem},
                                          {rm_boss_executioner, rm_boss_executioner}};
  int deaths = 0;
  for (const auto& [room, next] : cases) {
    save(save_key::potion, true);
    enter_hall(room);
    hero().gold = 100 + ++deaths;
    hero().destroy();
    EXPECT_EQ(saved(save_key::gold), 100 + deaths);
    EXPECT_EQ(saved(save_key::deaths), deaths);
    EXPECT_EQ(saved(save_key::last_level_world(stage_of(room)->world)), room);
    EXPECT_FALSE(saved(save_key::potion));
    EXPECT_EQ(lifetime(type::objGameOver_new), 172);
    EXPECT_EQ(room_id(), next);
  }

  // While the boss stands, a death in his arena means the fight again.
  save(save_key::dialogue, kStoryOver);
  clear_out(rm_boss_firegolem, "put objFireGolem 320 250\n");
  enter(rm_boss_firegolem);
  ASSERT_TRUE(step_until([&] { return count(type::objBossEffect) == 1; }, 70));
  ASSERT_TRUE(step_until([&] { return count(type::objBossEffect) == 0; }, 300));
  hero().destroy();
  EXPECT_EQ(lifetime(type::objGameOver_new), 172);
  EXPECT_EQ(room_id(), rm_boss_firegolem);
}

TEST_F(Flow, TheCutInFreezesTheRoomAndEndsInTheBossesWords) {
  enter(rm_boss_firegolem);
  ASSERT_TRUE(step_until([&] { return count(type::objBossEffect) == 1; }, 70));
  EXPECT_EQ(count(type::objPlayer), 0);
  EXPECT_NEAR(lifetime(type::objBossEffect), 225, 1);
  EXPECT_EQ(machine().mixer.count("sndBossRoar"), 1);
  EXPECT_EQ(count(type::objPlayer), 1);
  EXPECT_EQ(count(type::obj_textbox), 1);
}

// Each arena's cut-in names its own boss and plays his cry as the bands close, on its 27th step; the view
// shakes from its 48th, the wash fades from its 198th and the cut-in is gone on its 225th.
TEST_F(Flow, EachCutInNamesItsBossAndKeepsItsTimes) {
  const struct {
    RoomId room;
    std::string_view boss;
    int title;
    std::string_view cry;
  } cases[]{{rm_boss_firegolem, "objFireGolem", 882, "sndBossRoar"},
            {rm_boss_firewisp, "objFireWispBoss", 883, "sndFireWispCry"},
            {rm_boss_rockgolem, "objRockGolem", 884, "sndRockGolemCry"},
            {rm_boss_windwisp, "objWindWispBoss", 885, "sndWindWispCry"},
            {rm_boss_minotaur, "objMinotaur", 887, "sndMinotaurCry"},
            {rm_boss_slug, "objSlugBoss", 886, "sndSlugCry"},
            {rm_boss_icegolem, "objIceGolem", 888, "sndIceGolemCry"},
            {rm_boss_executioner, "objIMP", 889, "sndImpCry"},
            {rm_boss_elaniof, "objElaniof", 890, "sndElaniofCry"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.boss);
    save(save_key::dialogue, kStoryOver);
    clear_out(each.room, fmt::format("put {} 320 250\n", each.boss));
    enter(each.room);
    ASSERT_TRUE(step_until([&] { return count(type::objBossEffect) == 1; }, 70));
    const int cries = machine().mixer.count(each.cry);
    step(26);
    EXPECT_EQ(machine().mixer.count(each.cry), cries) << "the cry comes as the bands close";
    step();
    EXPECT_EQ(machine().mixer.count(each.cry), cries + 1);
    EXPECT_TRUE(shows(scr_localization(game(), each.title)));
    step(20);
    EXPECT_EQ(count(type::objShake), 0);
    // The shake jolts the still view by 2 pixels, 20 times, 5 steps apart.
    const std::int64_t settled = game().steps() + 1;  // the 48th
    std::vector<std::int64_t> jolts;
    for (int shaking = 0; shaking < 150; ++shaking) {
      const Point before{game().view().x, game().view().y};
      step();
      const double moved = std::hypot(game().view().x - before.x, game().view().y - before.y);
      if (moved > 0) {
        jolts.push_back(game().steps());
        EXPECT_NEAR(moved, 2, 1e-9);
      }
    }
    ASSERT_EQ(jolts.size(), 20u);
    EXPECT_EQ(jolts.front(), settled);
    for (std::size_t at = 1; at < jolts.size(); ++at) EXPECT_EQ(jolts[at] - jolts[at - 1], 5);
    EXPECT_NEAR(title_alpha(), 0.9, 1e-6);
    step();
    EXPECT_NEAR(title_alpha(), 0.9 - 1.2 * 0.05, 1e-6) << "the wash fades a twentieth of its way to -0.3";
    step(26);
    EXPECT_EQ(count(type::objBossEffect), 1);
    step();
    EXPECT_EQ(count(type::objBossEffect), 0);
  }
}

// The cut-in is laid out on the screen, wherever the view stood as it began.
TEST_F(Flow, TheCutInKeepsItsPlaceOnTheScreenWhereverTheViewIs) {
  const auto laid_out = [&](int marker) {
    save(save_key::dialogue, kStoryOver);
    clear_out(rm_boss_firegolem, "put objFireGolem 320 250\n");
    enter(rm_boss_firegolem, marker);
    EXPECT_TRUE(step_until([&] { return count(type::objBossEffect) == 1; }, 70));
    step(35);
    const View view = game().view();
    // Last come the boss, mirrored and enlarged, his title, the lower band and the hero.
    const auto& commands = game().frame().commands;
    const auto boss = std::find_if(commands.rbegin(), commands.rend(), [](const DrawCommand& command) {
      const auto* picture = std::get_if<PictureCommand>(&command);
      return picture && picture->xscale < -1;
    });
    std::vector<std::pair<float, float>> places;
    for (auto command = boss.base() - 1; command != commands.end(); ++command) {
      std::visit(
          [&](const auto& drawn) {
            if constexpr (requires { drawn.x; }) places.emplace_back(drawn.x, drawn.y);
          },
          *command);
    }
    return std::pair{Point{view.x, view.y}, places};
  };
  const auto [left_view, left_places] = laid_out(1);
  const auto [right_view, right_places] = laid_out(2);
  EXPECT_EQ(left_view.x, 0);
  EXPECT_GT(right_view.x, 200);
  EXPECT_GT(left_places.size(), 5u);
  EXPECT_EQ(left_places, right_places);
}

// ---- Pads.

TEST_F(Flow, APadPluggedInDuringThePauseDrivesTheHeroAndLosingOneOfTwoDoesNoHarm) {
  enter_hall();
  Instance& paused = world().spawn(type::menu, 0, 0);
  machine().window.connect_pad(0);
  machine().window.connect_pad(1);
  step(2);
  paused.destroy();
  machine().window.lose_pad(1);
  machine().window.pad_button(0, PadButton::right, true);
  step(20);
  EXPECT_GT(hero().x, 50);

  machine().window.lose_pad(0);
  step(20);
  const double x = hero().x;
  hold(Key::right);
  step(20);
  EXPECT_GT(hero().x, x + 10);
}

TEST_F(Flow, TheGameKnowsAPadIsThereWhileAnyIs) {
  const auto pads_seen = [&] {
    step(2);
    return global(game()).gamepad;
  };
  machine().window.connect_pad(0);
  enter_hall();
  EXPECT_TRUE(pads_seen()) << "a pad there from the start";
  machine().window.connect_pad(1);
  machine().window.lose_pad(0);
  EXPECT_TRUE(pads_seen()) << "one of two lost";
  machine().window.lose_pad(1);
  EXPECT_FALSE(pads_seen());

  Instance& paused = world().spawn(type::menu, 0, 0);
  machine().window.connect_pad(1);
  EXPECT_TRUE(pads_seen()) << "plugged in during the pause";
  paused.destroy();
  EXPECT_TRUE(pads_seen());
}

TEST_F(Flow, ASecondPlayersPadComesAndGoesWithoutTouchingTheFirst) {
  machine().window.connect_pad(0);
  enter_hall();
  world().spawn(type::objAdventurer, 100, 287);
  machine().window.connect_pad(1);
  step(2);
  EXPECT_EQ(hero().player_number, 0);
  machine().window.lose_pad(1);
  step(2);
  EXPECT_EQ(count(type::objPlayer), 1);
  EXPECT_EQ(count(type::objGameOver_new), 0);
  EXPECT_EQ(hero().player_number, 0) << "the first player stays";
  EXPECT_EQ(hero().x, 40);
}

class FlowOnAPhone : public FlowTest {
 protected:
  FlowOnAPhone() : FlowTest({.system = SystemType::ios}) {}
};

// The store's review prompt came with system 10.3, so a phone of exactly that version asks for one after a
// boss, once the hero stands on the ground.
class FlowOnTheFirstPhoneWithReviews : public FlowTest {
 protected:
  FlowOnTheFirstPhoneWithReviews()
      : FlowTest({.system = SystemType::ios, .system_version = (10 << 24) + (3 << 12)}) {}
};

TEST_F(FlowOnTheFirstPhoneWithReviews, AfterABossTheReviewIsAskedFor) {
  enter_hall();
  machine().services.has_review_prompt = true;
  machine().services.calls.clear();
  the<objControl>().ask_for_review_in(60);
  step(59);
  EXPECT_EQ(machine().services.count("show_review_prompt"), 0);
  step();
  EXPECT_EQ(machine().services.count("show_review_prompt"), 1);
}

// On iOS each finger's touch holds the dialogue key until it lifts, and not while a shop asks.
TEST_F(FlowOnTheFirstPhoneWithReviews, ATouchHoldsTheDialogueKeyOnIos) {
  enter_hall();
  for (const bool asking : {false, true}) {
    if (asking) world().spawn(type::objConfirmTextBox, 100, 100);
    pointer_down({50, 50}, 1);
    step();
    EXPECT_EQ(game().input().keyboard().held(kDialogueKey), !asking) << "while a shop asks: " << asking;
    pointer_up({50, 50}, 1);
    step();
    EXPECT_FALSE(game().input().keyboard().held(kDialogueKey));
  }
}

// While a pickup lies about, the game asks again every 20 steps.
TEST_F(FlowOnTheFirstPhoneWithReviews, TheReviewWaitsUntilNoPickupLiesAbout) {
  enter_hall();
  machine().services.has_review_prompt = true;
  machine().services.calls.clear();
  Instance& coin = world().spawn(type::objGoldSmall, 600, 270);
  the<objControl>().ask_for_review_in(60);
  step(70);
  coin.destroy();
  step(9);
  EXPECT_EQ(machine().services.count("show_review_prompt"), 0);
  step();
  EXPECT_EQ(machine().services.count("show_review_prompt"), 1);
}

class FlowOnAnOlderPhone : public FlowTest {
 protected:
  FlowOnAnOlderPhone()
      : FlowTest({.system = SystemType::ios, .system_version = (10 << 24) + (3 << 12) - 1}) {}
};

TEST_F(FlowOnAnOlderPhone, NoReviewIsAskedFor) {
  enter_hall();
  machine().services.has_review_prompt = true;
  machine().services.calls.clear();
  the<objControl>().ask_for_review_in(10);
  step(100);
  EXPECT_EQ(machine().services.count("show_review_prompt"), 0);
}

TEST_F(FlowOnAPhone, APadLostDuringTheCutInBringsTheTouchControlsBack) {
  machine().window.connect_pad(0);
  step(2);
  enter(rm_boss_firegolem);
  ASSERT_TRUE(step_until([&] { return count(type::objBossEffect) == 1; }, 70));
  ASSERT_TRUE(world().all_even_hidden(type::objDpad).empty());
  machine().window.lose_pad(0);
  ASSERT_TRUE(step_until([&] { return count(type::objBossEffect) == 0; }, 300));
  EXPECT_EQ(count(type::objDpad), 1);
}

// On a first run the touch controls wait 20 steps, so that the opening talk is read first; later they come at
// once.
TEST_F(FlowOnAPhone, TheTouchControlsWaitTwentyStepsOnAFirstRun) {
  for (const int counter : {0, 5}) {
    save(save_key::dialogue, counter);
    save(save_key::world_completed(1), false);
    clear_out(rm_town);
    enter(rm_town);  // the room's first step
    EXPECT_EQ(count(type::objDpad), counter != 0) << "counter " << counter;
    step(18);
    EXPECT_EQ(count(type::objDpad), counter != 0);
    step();
    EXPECT_EQ(count(type::objDpad), 1);
    world().destroy_all(type::objDpad);
  }
}

// A desktop never shows the touch controls, also on a first run.
TEST_F(Flow, ADesktopShowsNoTouchControls) {
  for (const int counter : {0, 5}) {
    save(save_key::dialogue, counter);
    clear_out(rm_town);
    enter(rm_town);
    step(30);
    EXPECT_EQ(count(type::objDpad), 0) << "counter " << counter;
  }
}

// A pad lost away from play brings no d-pad onto the title screen.
TEST_F(FlowOnAPhone, APadLostAtTheTitleBringsNoTouchControls) {
  save(save_key::first_game, false);
  machine().window.connect_pad(0);
  boot();
  ASSERT_EQ(room_id(), rm_menu);
  machine().window.lose_pad(0);
  step(3);
  EXPECT_EQ(count(type::objDpad), 0);
}

// The record depends on the room left alone, whichever way the hero goes.
TEST_F(Flow, LeavingARoomRecordsWhereItsWorldResumes) {
  enter_hall(rm_level3);
  clear_out(rm_level2);
  travel_to(game(), rm_level2, 2);
  EXPECT_EQ(saved(save_key::last_level), rm_level4);
  EXPECT_EQ(saved(save_key::last_level_world(1)), rm_level4);
  ASSERT_TRUE(reaches(rm_level2, 60));
  EXPECT_EQ(saved(save_key::last_level), rm_level2);
  EXPECT_EQ(saved(save_key::last_level_world(1)), rm_level4);

  save(save_key::last_level_world(6), rm_level23);
  enter_hall(rm_boss_slug);
  travel_to(game(), rm_town, 7);
  EXPECT_TRUE(saved(save_key::world_completed(6)));
  EXPECT_EQ(saved(save_key::last_level), rm_boss_slug);
  EXPECT_EQ(saved(save_key::last_level_world(6)), rm_level23);

  enter_hall(rm_town);
  hero().gold = 77;
  travel_to(game(), rm_level13, 1);
  EXPECT_EQ(saved(save_key::gold), 77);
  EXPECT_EQ(saved(save_key::last_level), rm_town);
  EXPECT_EQ(saved(save_key::last_level_world(3)), rm_level13);
}

TEST_F(Flow, ThePlainFadeOutSilencesTheTrackOnlyOnTheWayToTheTownAndThreeArenas) {
  for (const auto& [target, gain] :
       {std::pair{rm_level3, 1.0}, std::pair{rm_town, 0.0}, std::pair{rm_boss_firegolem, 0.0},
        std::pair{rm_boss_firewisp, 0.0}, std::pair{rm_boss_minotaur, 0.0}, std::pair{rm_boss_slug, 1.0}}) {
    enter_hall(rm_level2);
    clear_out(target);
    world().spawn<objGameOver>(0, 0).rm = target;
    const std::int64_t start = game().steps();
    ASSERT_TRUE(reaches(target, 100));
    EXPECT_EQ(game().steps() - start, 61);
    EXPECT_EQ(machine().mixer.last("sndSongPalace")->gain, gain)
        << "on the way to room " << number_of(target);
    if (gain == 0) {
      EXPECT_EQ(machine().mixer.last("sndSongPalace")->ramp_milliseconds, 1000);
    }
  }
}

// A body that falls into a liquid kicks the surface within 16 pixels of it, the harder the nearer, and throws
// three quarters of a drop from each such point for each pixel a step that it falls.
TEST_F(Flow, ASplashKicksTheNearSurfaceAndThrowsDrops) {
  enter_hall();
  auto& body = static_cast<Body&>(world().spawn(type::objGoblin, 300, 100));
  std::vector<Instance*> points;
  for (const double distance : {0.0, 8.0, 15.0, 16.0, -15.5, -17.0}) {
    points.push_back(&world().spawn(type::objLiquidPoint, 300 + distance, 200));
  }
  body.vsp = 7;
  const int drops = count(type::objLiquidDrop);
  body.collide_water(0.5);
  const double expected[]{3.5, 3.5 * 88 / 96, 3.5 * 81 / 96, 0, 3.5 * 80.5 / 96, 0};
  for (std::size_t at = 0; at < points.size(); ++at) {
    EXPECT_NEAR(points[at]->vspeed(), expected[at], 1e-9) << "point " << points[at]->x - 300;
    EXPECT_EQ(points[at]->hspeed(), 0);
  }
  EXPECT_EQ(count(type::objLiquidDrop) - drops, 4 * 5) << "5.25 drops, rounded, from each of four points";
  for (const Instance* drop : world().all(type::objLiquidDrop)) {
    EXPECT_LE(drop->vspeed(), 0) << "drops fly up";
    EXPECT_LT(std::hypot(drop->hspeed(), drop->vspeed()), 7) << "and no faster than the body fell";
  }
}

// Falling in splashes; staying in does not.
TEST_F(Flow, OnlyEnteringOrLeavingALiquidSplashes) {
  enter_hall(rm_level2, "put objWater 160 192 xscale=24 yscale=6\n");
  hero().x = 300;
  hero().y = 100;
  ASSERT_TRUE(step_until([&] { return hero().in_water; }, 60));
  EXPECT_GT(count(type::objLiquidDrop), 0) << "the splash comes in the step he falls in";
  for (Instance* drop : world().all(type::objLiquidDrop)) drop->destroy();
  step();
  ASSERT_GT(hero().vsp, 0) << "still sinking";
  EXPECT_EQ(count(type::objLiquidDrop), 0);
  step(120);
  ASSERT_TRUE(hero().in_water);
  for (Instance* drop : world().all(type::objLiquidDrop)) drop->destroy();
  step(60);
  EXPECT_EQ(count(type::objLiquidDrop), 0);
}

// ---- HUD, sound and shops.

TEST_F(Flow, TheFoeBarKeepsTheLastNameAndFadesAfterTheKill) {
  enter_hall();
  objHUD& hud = the<objHUD>();
  hud.show_hurt_foe(type::objGoblin, 0.5);
  hud.show_hurt_foe(type::objShade, 0.2);
  hud.show_dead_foe(type::objGoblin);
  step(200);
  EXPECT_TRUE(shows(scr_localization(game(), 809)));
  hud.show_dead_foe(type::objShade);
  step(200);
  EXPECT_FALSE(shows(scr_localization(game(), 809)));

  // A boss's bar, shown as his fight begins, stays; so does the hero's, empty, once he is gone.
  hud.show_foe("Dragon");
  step(200);
  EXPECT_TRUE(shows("Dragon"));
  hero().destroy();
  step();
  EXPECT_EQ(hud.hp, 0);
}

// A killed foe's bar is gone on the 150th step: 0.95 to the 149th power is the first below 0.0005.
TEST_F(Flow, TheBarsFlashForFourStepsAndAKilledFoesFadesOutInOneHundredAndFifty) {
  enter_hall();
  objHUD& hud = the<objHUD>();
  hud.show_hurt_foe(type::objGoblin, 0.5);
  EXPECT_EQ(hud.enemy_hp_flash, 4);
  step(4);  // past the flash of his arrival
  ASSERT_EQ(hud.hp_flash, 0);
  hero().hp -= 10;
  step();
  EXPECT_EQ(hud.hp_flash, 4) << "his bar flashes for four steps";
  hud.show_hurt_foe(type::objGoblin, 0);
  EXPECT_EQ(hud.enemyhp_scale, 0);
  step(149);
  EXPECT_TRUE(hud.enemy_target);
  step();
  EXPECT_FALSE(hud.enemy_target);
}

// The foe bar's area reaches 17 pixels below its picture.
TEST_F(Flow, TheFoeBarFadesForACreatureJustBelowIt) {
  for (const auto& [below, alpha] :
       {std::pair{15, 0.95}, std::pair{17, 0.95}, std::pair{18, 1.0}, std::pair{19, 1.0}}) {
    enter_hall();
    step(5);
    objHUD& hud = the<objHUD>();
    hud.show_hurt_foe(type::objGoblin, 0.5);
    const View& view = game().view();
    Instance& goblin = world().spawn(type::objGoblin, view.x + view.width / 2.0, 0);
    goblin.y += view.y + game().sprites()[sprEnemyHealth].height + below - goblin.bbox().top;
    step();
    EXPECT_DOUBLE_EQ(hud.alpha4, alpha) << "a creature " << below << " pixels below the bar's picture";
  }
}

// Across, the foe bar's area is the picture's width about the view's middle.
TEST_F(Flow, TheFoeBarFadesForACreatureBehindItsWidthOnly) {
  for (const auto& [beyond, alpha] : {std::pair{0, 0.95}, std::pair{1, 1.0}}) {
    enter_hall();
    step(5);
    objHUD& hud = the<objHUD>();
    hud.show_hurt_foe(type::objGoblin, 0.5);
    const View& view = game().view();
    Instance& goblin = world().spawn(type::objGoblin, 0, 0);
    goblin.x += view.x + view.width / 2.0 + game().sprites()[sprEnemyHealth].width / 2.0 + beyond -
                goblin.bbox().left;
    goblin.y += view.y + 5 - goblin.bbox().top;
    step();
    EXPECT_DOUBLE_EQ(hud.alpha4, alpha) << "a creature " << beyond << " pixels beyond the right end";
  }
}

TEST_F(Flow, EveryNamedFoeShowsItsOwnName) {
  const TypeId foes[]{type::objGoblin,
                      type::objBandit,
                      type::objMandrake,
                      type::objSatyr,
                      type::objRat,
                      type::objPhantomKnight,
                      type::objUndead,
                      type::objGhoul,
                      type::objIceGolemPhantomKnight,
                      type::objIceGolemWaterWisp,
                      type::objSlugBoss,
                      type::objSlug,
                      type::objSlugNormal,
                      type::objWerewolf,
                      type::objMinotaur,
                      type::objFireWispBoss,
                      type::objWasp,
                      type::objWindWispBoss,
                      type::objIMP,
                      type::objFireGolem,
                      type::objElaniof,
                      type::objElaniofFireGolem,
                      type::objElaniofFireWispBoss,
                      type::objElaniofRockGolem,
                      type::objElaniofWindWispBoss,
                      type::objElaniofMinotaur,
                      type::objElaniofSlugBoss,
                      type::objElaniofIceGolem,
                      type::objElaniofIMP,
                      type::objExecutioner,
                      type::objRockGolem,
                      type::objIceGolem,
                      type::objOgre,
                      type::objRedOgre,
                      type::objWolf,
                      type::objMimic,
                      type::objWindWispSpawn,
                      type::objKobold,
                      type::objSlime,
                      type::objOculothorax,
                      type::objOculothoraxExecutioner,
                      type::objFireWisp,
                      type::objEarthWisp,
                      type::objFireWispExplosion,
                      type::objFireWispUpDown,
                      type::objIceWispUpDown};
  enter_hall();
  objHUD& hud = the<objHUD>();
  int text = 809;
  for (const TypeId foe : foes) {
    hud.scr_get_enemy_name(foe);
    EXPECT_EQ(hud.enemy_target, scr_localization(game(), text)) << text;
    ++text;
  }
  hud.scr_get_enemy_name(type::objReaper);
  EXPECT_EQ(hud.enemy_target, scr_localization(game(), 854)) << "a foe without a name leaves the last one";
  EXPECT_EQ(hud.enemy_object, type::objReaper);
}

TEST_F(Flow, AGainSwellsItsPanelAndWhitensTheNumberForTwoSteps) {
  enter_hall();
  const objHUD& hud = the<objHUD>();
  hero().gold += 40;
  step();
  EXPECT_DOUBLE_EQ(hud.gold.scale, 1.225) << "a swell of at most a quarter, easing from the same step";
  EXPECT_EQ(hud.gold.flash, 2);
  step(2);
  EXPECT_EQ(hud.gold.flash, 0);
  hero().kills += 1;
  step();
  EXPECT_DOUBLE_EQ(hud.kills.scale, 1.225);

  enter_hall();
  hero().gold += 4;
  step();
  EXPECT_DOUBLE_EQ(the<objHUD>().gold.scale, 1.18) << "a twentieth for each coin";

  for (int gains = 0; gains < 40; ++gains) {
    hero().gold += 10;
    step();
  }
  EXPECT_NEAR(the<objHUD>().gold.scale, 1.9, 1e-9) << "a panel swells to twice its size at most";
}

// The hero's bar fills 100 pixels at full health and the foe's 54, each in proportion; from 10000 gold on,
// both counters take the smaller letters.
TEST_F(Flow, TheBarsFillWithTheirHealthAndLongNumbersTakeSmallerLetters) {
  enter_hall();
  const auto fill_width = [&](int height) {
    int width = 0;
    for (const DrawCommand& command : game().frame().commands) {
      const auto* picture = std::get_if<PictureCommand>(&command);
      if (picture && picture->height == height) width = picture->width;
    }
    return width;
  };
  const auto digit_size = [&] {
    float size = 1000;
    for (const DrawCommand& command : game().frame().commands) {
      const auto* glyph = std::get_if<GlyphCommand>(&command);
      if (glyph && glyph->letter >= U'0' && glyph->letter <= U'9') size = std::min(size, glyph->size);
    }
    return size;
  };
  objHUD& hud = the<objHUD>();
  for (const auto& [share, hero_width, foe_width] :
       {std::tuple{1.0, 100, 54}, std::tuple{0.5, 50, 27}, std::tuple{0.1, 10, 6}}) {
    hero().hp = hero().max_hp * share;
    hud.show_foe("Goblin", share);
    step();
    EXPECT_EQ(fill_width(6), hero_width) << "at " << share;
    EXPECT_EQ(fill_width(2), foe_width) << "at " << share;
  }
  hud.show_foe("Goblin", 0);
  step();
  EXPECT_EQ(fill_width(2), 0) << "a foe left with nothing shows an empty bar as it fades";
  hero().gold = 9999;
  step(30);
  const float long_numbers = digit_size();
  hero().gold = 10000;
  step(30);
  EXPECT_LT(digit_size(), long_numbers);
}

// A panel with a creature behind it eases toward half opacity, a tenth of the way each step.
TEST_F(Flow, APanelFadesWhileACreatureStandsBehindIt) {
  enter_hall();
  step(5);
  const objHUD& hud = the<objHUD>();
  ASSERT_EQ(hud.gold.alpha, 1);
  const View& view = game().view();
  Instance& goblin = world().spawn(type::objGoblin, view.x + view.width / 2 + 60, view.y + 10);
  step();
  EXPECT_DOUBLE_EQ(hud.gold.alpha, 0.95);
  EXPECT_EQ(hud.kills.alpha, 1);
  goblin.x += 1000;
  step();
  EXPECT_DOUBLE_EQ(hud.gold.alpha, 0.955);
}

// The gold panel's area begins 50 pixels right of the view's middle and the kills' 100, 2 below the top.
TEST_F(Flow, APanelsAreaBeginsWhereThePartSays) {
  const struct {
    double right;  // of the creature, from the view's middle
    bool gold, kills;
  } cases[]{{49, false, false}, {50, true, false}, {99, true, false}, {100, true, true}};
  for (const auto& each : cases) {
    enter_hall();
    step(5);
    const objHUD& hud = the<objHUD>();
    const View& view = game().view();
    Instance& goblin = world().spawn(type::objGoblin, 0, 0);
    goblin.x += view.x + view.width / 2.0 + each.right - goblin.bbox().right;
    goblin.y += view.y + 10 - goblin.bbox().top;
    step();
    EXPECT_EQ(hud.gold.alpha < 1, each.gold)
        << "a creature's right edge " << each.right << " right of the middle";
    EXPECT_EQ(hud.kills.alpha < 1, each.kills) << each.right;
  }
}

TEST_F(Flow, EffectsFadeWithDistanceAndSilenceStartsNothing) {
  enter_hall();
  save_volume(game(), &Volumes::master, 0.5);
  save_volume(game(), &Volumes::sfx, 0.5);
  const Instance& source = world().spawn(type::objPlayerSpawnPoint, hero().x + 160, hero().y);
  scr_play_sfx(source, sndChest);
  EXPECT_DOUBLE_EQ(machine().mixer.last("sndChest")->gain, 0.125);
  save_volume(game(), &Volumes::sfx, 0);
  scr_play_sfx(source, sndChest);
  EXPECT_EQ(machine().mixer.count("sndChest"), 1);
}

TEST_F(Flow, WithNoHeroAboutAnEffectPlaysAtFullVolume) {
  boot();
  save_volume(game(), &Volumes::master, 0.5);
  save_volume(game(), &Volumes::sfx, 0.5);
  ASSERT_EQ(count(type::objPlayer), 0);
  scr_play_sfx(world().spawn(type::objPlayerSpawnPoint, 5000, 5000), sndChest);
  EXPECT_DOUBLE_EQ(machine().mixer.last("sndChest")->gain, 0.25);
}

TEST_F(Flow, AWorldsTrackPlaysOnFromRoomToRoomAndReturnsAfterASting) {
  enter_hall(rm_level);
  enter_hall(rm_level2);
  EXPECT_EQ(machine().mixer.count("sndSongPalace"), 1);
  scr_sound_victory(game());
  EXPECT_FALSE(game().audio().is_playing(sndSongPalace));
  step(30);
  EXPECT_TRUE(game().audio().is_playing(sndSongPalace));
}

TEST_F(Flow, EachWorldHasItsTrackAndTheLastArenaNone) {
  const std::pair<RoomId, std::string_view> cases[]{{rm_town, "sndSongTown"},
                                                    {rm_level, "sndSongPalace"},
                                                    {rm_boss_firegolem, "sndSongPalace"},
                                                    {rm_level5, "sndSongSerenade"},
                                                    {rm_boss_firewisp, "sndSongSerenade"},
                                                    {rm_level13, "sndSongMountain"},
                                                    {rm_boss_rockgolem, "sndSongMountain"},
                                                    {rm_level20, "sndSongForest"},
                                                    {rm_boss_windwisp, "sndSongForest"},
                                                    {rm_level9, "sndSongTreeOfLife"},
                                                    {rm_boss_minotaur, "sndSongTreeOfLife"},
                                                    {rm_level24, "sndSongCave"},
                                                    {rm_boss_slug, "sndSongCave"},
                                                    {rm_level25, "sndSongOriental"},
                                                    {rm_boss_icegolem, "sndSongOriental"},
                                                    {rm_level32, "sndSongMistyWoods"},
                                                    {rm_boss_executioner, "sndSongMistyWoods"},
                                                    {rm_level33, "sndSongFallenEmpire"},
                                                    {rm_level36, "sndSongFallenEmpire"},
                                                    {rm_boss_elaniof, ""}};
  for (const auto& [room, track] : cases) {
    game().audio().stop_all();
    enter_hall(room);
    std::vector<std::string> songs;
    for (const std::string& sound : machine().mixer.playing()) {
      if (sound.starts_with("sndSong")) songs.push_back(sound);
    }
    EXPECT_EQ(songs, track.empty() ? std::vector<std::string>{} : std::vector{std::string(track)})
        << "room " << number_of(room);
  }
}

// The room looks after its track on its 30th step and every 30 steps after.
TEST_F(Flow, TheRoomBringsItsTrackBackEveryThirtySteps) {
  enter_hall(rm_level);  // the room's first step
  for (const int wait : {28, 29}) {
    game().audio().stop_all();
    step(wait);
    EXPECT_FALSE(game().audio().is_playing(sndSongPalace)) << "after " << wait << " more steps";
    step();
    EXPECT_TRUE(game().audio().is_playing(sndSongPalace));
  }
}

// The farther a background, the less of the view's way it keeps up with; world 8's sky keeps nearly all of
// it.
TEST_F(Flow, EachBackgroundKeepsUpWithItsShareOfTheView) {
  const std::string layers =
      "layer Backgrounds_1 depth=600\nlayer Backgrounds_2 depth=550\nlayer Background depth=520\n"
      "layer Backgrounds_3 depth=500\n";
  const struct {
    RoomId room;
    double near, middle, far, farthest;  // Backgrounds_3, Background, Backgrounds_2, Backgrounds_1
  } cases[]{{rm_level2, 0.45, 0.75, 0.3, 0.02}, {rm_level30, 0.45, 0.95, 0.3, 0.02}};
  for (const auto& each : cases) {
    enter_hall(each.room, layers, 2);
    step(80);
    const double view = game().view().x;
    ASSERT_GT(view, 200);
    Room& room = game().room();
    EXPECT_NEAR(room.layer("Backgrounds_3")->x, view * each.near, 1e-6);
    EXPECT_NEAR(room.layer("Background")->x, view * each.middle + (each.room == rm_level30 ? 200 : 0), 1e-6);
    EXPECT_NEAR(room.layer("Backgrounds_2")->x, view * each.far, 1e-6);
    EXPECT_NEAR(room.layer("Backgrounds_1")->x, view * each.farthest, 1e-6);
  }
}

// A world boss plays his own music; the arena's track comes back within 30 steps of his end.
TEST_F(Flow, AnArenasTrackWaitsForItsBossToGo) {
  enter_hall(rm_boss_minotaur);
  game().audio().stop_all();
  const auto heard = [&] {
    const std::vector<std::string> sounds = machine().mixer.playing();
    return std::find(sounds.begin(), sounds.end(), "sndSongTreeOfLife") != sounds.end();
  };
  Instance& boss = world().spawn(type::objMinotaur, 320, 200);
  step(31);
  EXPECT_FALSE(heard());
  boss.destroy();
  step(30);
  EXPECT_TRUE(heard());
}

// A sting sounds beside the track, and silenced music stops the track but keeps its voice.
TEST_F(Flow, AStingLeavesTheTrackCurrentAndSilencedMusicStartsNothing) {
  machine().mixer.one_shot_milliseconds = 5000;
  enter_hall(rm_level);
  const Voice track = global(game()).music;
  scr_play_music(game(), sndDefeat, false);
  EXPECT_EQ(global(game()).music, track);
  step(30);
  EXPECT_TRUE(game().audio().is_playing(sndSongPalace));
  EXPECT_TRUE(game().audio().is_playing(sndDefeat)) << "the track came back beside the sting";

  const Voice current = global(game()).music;
  save_volume(game(), &Volumes::music, 0);
  scr_play_music(game(), sndSongTown, true);
  EXPECT_FALSE(game().audio().is_playing(sndSongPalace));
  EXPECT_FALSE(game().audio().is_playing(sndSongTown));
  EXPECT_EQ(global(game()).music, current);
}

TEST_F(Flow, AShopkeeperSpeaksTwoStepsAfterHeIsAddressed) {
  enter_hall(rm_town, "put objMeleeStore 48 287\n");
  step(40);
  hold(Key{'C'});
  step();  // heard in this step
  release(Key{'C'});
  step();
  EXPECT_EQ(count(type::obj_textbox), 0);
  step();
  EXPECT_EQ(count(type::obj_textbox), 1);
}

// The label is drawn once the bubble has grown past 1.7 of its 2: it grows a tenth of the way from the second
// step of contact on, so in the twentieth.
TEST_F(Flow, AShopkeepersLabelShowsOnceTheBubbleHasNearlyOpened) {
  enter_hall(rm_town, "put objMeleeStore 40 287\n");
  int steps = 1;  // the hero touched him in the room's first step
  while (!shows(scr_localization(game(), 804)) && steps < 60) {
    step();
    ++steps;
  }
  EXPECT_EQ(steps, 20);
}

// The alchemist looks toward the hero, unless a block stands between them; the other keepers never turn.
TEST_F(Flow, TheAlchemistTurnsTowardAHeroHeCanSee) {
  const struct {
    const char* room;
    TypeId keeper;
    bool turns;
  } cases[]{{"put objAlchemist 300 287\n", type::objAlchemist, true},
            {"put objAlchemist 300 287\nput objMainBlock 150 272\n", type::objAlchemist, false},
            {"put objMeleeStore 300 287\n", type::objMeleeStore, false}};
  for (const auto& each : cases) {
    enter_hall(rm_town, each.room);
    step(2);
    EXPECT_EQ(the(each.keeper).image_xscale < 0, each.turns)
        << each.room << ": he stands to the hero's right";
  }
}

TEST_F(Flow, AShopkeeperAnswersAHeroWhoFacesHimOrAClick) {
  enter_hall(rm_town, "put objMeleeStore 32 287\n");
  step(40);
  EXPECT_TRUE(shows(scr_localization(game(), 804)));
  tap(Key{'C'});
  step(2);
  EXPECT_EQ(count(type::obj_textbox), 0);
  click(on_gui(the(type::objMeleeStore)));
  step(2);
  EXPECT_EQ(count(type::obj_textbox), 1);
  EXPECT_EQ(the<objLevel>().character, Character::melee);

  save(save_key::potion, true);
  enter_hall(rm_town, "put objAlchemist 48 287\n");
  tap(Key{'C'});
  step(2);
  EXPECT_EQ(count(type::obj_textbox), 1);
  EXPECT_NE(the<objLevel>().dialogue, 0) << "he skips the offer";
}

// Every keeper shows his own label and opens his own shop; the alchemist skips his offer once the potion is
// bought, and the others greet as ever.
TEST_F(Flow, EachShopkeeperShowsHisLabelAndOpensHisShop) {
  const struct {
    const char* keeper;
    int label;
    Character shop;
  } keepers[]{
      {"objAlchemist", 802, Character::alchemist},  {"objCollectionist", 803, Character::collectionist},
      {"objMeleeStore", 804, Character::melee},     {"objRangedStore", 805, Character::ranged},
      {"objSpecialStore", 806, Character::special}, {"objArmorStore", 807, Character::armor}};
  std::optional<int> greeting;
  for (const bool potion : {false, true}) {
    for (const auto& keeper : keepers) {
      SCOPED_TRACE(std::string(keeper.keeper) + (potion ? " with the potion" : ""));
      save(save_key::potion, potion);
      enter_hall(rm_town, std::string("put ") + keeper.keeper + " 48 287\n");
      step(40);
      EXPECT_TRUE(shows(scr_localization(game(), keeper.label)));
      tap(Key{'C'});
      step(2);
      ASSERT_EQ(count(type::obj_textbox), 1);
      EXPECT_EQ(the<objLevel>().character, keeper.shop);
      const int opened = the<objLevel>().dialogue;
      if (!greeting) greeting = opened;
      EXPECT_EQ(opened == *greeting, !(potion && keeper.shop == Character::alchemist));
    }
  }
}

// A digit that the player has made a move of is that move alone: it neither leaves the room unsaved nor
// strands the hero in an arena. The others still jump.
TEST_F(Flow, ADigitBoundToAMoveJumpsToNoArena) {
  save_key_binding(game(), &KeyBindings::jump, Key{'5'});
  enter_hall();
  step(5);
  const double floor = hero().y;
  tap(Key{'5'});
  EXPECT_EQ(room_id(), rm_level2);
  EXPECT_LT(hero().y, floor) << "he jumps";
  tap(Key{'6'});
  EXPECT_EQ(room_id(), rm_boss_slug);
}

}  // namespace
}  // namespace corvaleth
