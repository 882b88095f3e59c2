#include <set>

#include "catalog/sprites/world.h"
#include "core/flow/transitions.h"
#include "core/globals.h"
#include "core/localization.h"
#include "world/ways/portal_gate.h"
#include "world/ways/room_graph.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

constexpr Key kInteract{'C'};

class Ways : public WorldTest {
 protected:
  static constexpr int kTravelSteps = 130;

  Ways() { empty_all_rooms(); }

  void empty_all_rooms() {
    for (int room = number_of(rm_town); room < number_of(roomEnd); ++room) {
      if (is_play_room(RoomId(room))) game().replace_room(RoomId(room), hall());
    }
  }
  // Presses the prompt, and answers where the hero arrives, if he leaves at all.
  std::optional<Destination> press_and_travel() {
    const RoomId from = room_id();
    tap(kInteract);
    if (!step_until([&] { return room_id() != from; }, kTravelSteps)) return std::nullopt;
    return Destination{room_id(), global(game()).level_spawn};
  }
  // The hero stands before such a way in that room, with whatever opens it.
  std::optional<Destination> take(const std::string& way, RoomId from) {
    enter_hall("put " + way.substr(0, way.find(' ')) + " 400 191 " +
                   way.substr(std::min(way.find(' '), way.size())) + "\nput objLever 400 191",
               from);
    empty_all_rooms();
    hero().key = true;
    put_hero(400, 191);
    step(40);
    return press_and_travel();
  }
};

struct Link {
  std::string way;
  int from, to, marker;
};

std::vector<Link> all_links() {
  std::vector<Link> links{
      {"objPreviousLevel", 11, 10, 2}, {"objPreviousLevel", 12, 10, 2}, {"objPreviousLevel", 27, 15, 2},
      {"objKeyDoor", 47, 48, 1},       {"objKeyDoor", 49, 50, 1},       {"objKeyDoor", 29, 30, 1},
      {"objKeyDoor", 30, 31, 1},       {"objKeyDoor", 18, 19, 1},       {"objKeyDoor", 43, 44, 1},
      {"objOpenDoor", 50, 51, 1},      {"objOpenDoorCave", 35, 36, 1},
  };
  for (const int from : {7,  8,  9,  10, 11, 12, 13, 14, 15, 17, 19, 20, 22, 23, 24, 25,
                         27, 28, 32, 33, 34, 35, 37, 38, 39, 40, 42, 43, 44, 45, 48, 49}) {
    links.push_back({"objNextLevel", from, from + 1, 1});
  }
  for (const int from : {8, 9, 10, 13, 14, 15, 28, 29})
    links.push_back({"objPreviousLevel", from, from - 1, 2});
  for (const char* door : {"objBossDoor", "objDoorAnimation"}) {
    links.insert(links.end(), {{door, 15, 16, 1}, {door, 12, 13, 1}, {door, 27, 16, 2}});
  }
  return links;
}

TEST_F(Ways, TheWholeRoomGraphCanBeWalkedAndHasNoOtherLinks) {
  std::vector<Link> links = all_links();
  std::set<std::pair<std::string, int>> linked;
  for (const Link& link : links) linked.emplace(link.way, link.from);
  for (const auto& [way, unused] : linked) {
    for (int room = 0; room <= number_of(roomEnd); ++room) {
      EXPECT_EQ(way_from(RoomId(room), game().catalog().types.named(way)).has_value(),
                linked.contains({way, room}))
          << way << " in room " << room;
    }
  }

  // The gates come first, while no world has a room to resume in.
  std::vector<Link> gates;
  int world = 0;
  for (const char* colour :
       {"Yellow", "Orange", "Brown", "Green", "Purple", "Blue", "White", "Black", "Green2"}) {
    const std::string gate = std::string("objPortalGate sprite=sprPortalGate") + colour;
    gates.push_back({gate, number_of(rm_town), 7 + 5 * world, 1});
    gates.push_back({gate, 11 + 5 * world, number_of(rm_town), world + 2});
    ++world;
  }
  links.insert(links.begin(), gates.begin(), gates.end());

  for (const Link& link : links) {
    EXPECT_EQ(take(link.way, RoomId(link.from)), (Destination{RoomId(link.to), link.marker}))
        << link.way << " in room " << link.from;
  }
}

TEST_F(Ways, AnExitSavesTheGoldAndTheRoomThatTheTownGateResumes) {
  enter_hall("put objNextLevel 100 191", rm_level2);
  hero().gold = 340;
  walk_to(100);
  ASSERT_TRUE(step_until([&] { return room_id() == rm_level3; }, kTravelSteps));
  EXPECT_EQ(Save(game()).get(save_key::gold), 340);
  EXPECT_EQ(Save(game()).get(save_key::last_level), rm_level3);
  EXPECT_EQ(take("objPortalGate sprite=sprPortalGateYellow", rm_town), (Destination{rm_level3, 1}));
}

// Going back still saves the room after this one as the world's resume room; a hero who stays on an exit
// starts a fade-out in every step, all to the same place.
TEST_F(Ways, AWayBackSavesTheRoomAheadAndEveryStepOnAnExitStartsTheSameTravel) {
  enter_hall("put objPreviousLevel 100 191", rm_level3);
  put_hero(100, 191);
  step(3);
  const std::vector<Instance*> fades = world().all(type::objTransitionOut);
  ASSERT_GE(fades.size(), 3);
  for (const Instance* fade : fades) EXPECT_EQ(static_cast<const FadeOut*>(fade)->rm, rm_level2);
  EXPECT_EQ(global(game()).level_spawn, 2);
  ASSERT_TRUE(step_until([&] { return room_id() != rm_level3; }, kTravelSteps));
  EXPECT_EQ(room_id(), rm_level2);
  EXPECT_EQ(Save(game()).get(save_key::last_level_world(1)), rm_level4);
}

TEST_F(Ways, ATownGateOpensInTurnAndLeadsOnlyIntoItsOwnWorld) {
  const std::string gate = "objPortalGate sprite=sprPortalGatePurple";
  EXPECT_EQ(take(gate, rm_town), std::nullopt);
  EXPECT_EQ(the(type::objPortalGate).sprite_index, sprPortalGateClosed);

  Save(game()).set(save_key::world_completed(4), true);
  for (const RoomId stray : {roomEnd, rm_town, rm_level2, RoomId{900}}) {
    Save(game()).set(save_key::last_level_world(5), stray);
    EXPECT_EQ(take(gate, rm_town), (Destination{rm_level9, 1}));
  }
  Save(game()).set(save_key::last_level_world(5), rm_boss_minotaur);
  Save(game()).set(save_key::world_completed(5), true);
  EXPECT_EQ(take(gate, rm_town), (Destination{rm_boss_minotaur, 2}));
}

// Without him they lead on, as the whole graph shows.
TEST_F(Ways, TheFireGolemsExitsWaitForHisDeath) {
  enter_hall("put objNextLevel 100 191\nput objPreviousLevel 200 191", rm_boss_firegolem);
  world().spawn(type::objFireGolem, 600, 160);
  for (const double exit : {100, 200}) {
    put_hero(exit, 191);
    step(5);
  }
  EXPECT_EQ(count(type::objTransitionOut), 0);
}

TEST_F(Ways, AKeyRipensAndUnlocksItsDoor) {
  enter_hall("put objKeyDoor 40 191", rm_level11);
  EXPECT_EQ(press_and_travel(), std::nullopt);

  world().spawn(type::objKey, 60, 190);
  walk_to(56);
  step(30);
  EXPECT_FALSE(hero().key);
  ASSERT_TRUE(wait_until_gone(type::objKey, 30));
  walk_to(44);
  EXPECT_EQ(press_and_travel(), (Destination{rm_level12, 1}));
}

// A key can be taken from its sixtieth step: a hero standing on it from the first takes it then.
TEST_F(Ways, AKeyIsReadyOnItsSixtiethStep) {
  enter_hall("", rm_level11);
  step(10);
  world().spawn(type::objKey, hero().x, hero().y - 4);
  int steps = 0;
  for (; count(type::objKey) > 0 && steps < 100; ++steps) step();
  EXPECT_EQ(steps, 60);
  EXPECT_TRUE(hero().key);
}

TEST_F(Ways, ALeverDoorWaitsForItsLever) {
  enter_hall("put objDoorAnimation 40 191\nput objLever 200 191", rm_level5);
  EXPECT_EQ(press_and_travel(), std::nullopt);
  walk_to(200);
  walk_to(44);
  EXPECT_EQ(played("sndLever"), 1);
  EXPECT_EQ(press_and_travel(), (Destination{rm_level6, 1}));
}

// The letters of the prompt over a door or gate, as drawn in this step, without the blanks between its words.
std::u32string prompt_letters(Game& game) {
  constexpr Colour kPromptColour{228, 166, 114};
  std::u32string letters;
  for (const DrawCommand& command : game.frame().commands) {
    const auto* glyph = std::get_if<GlyphCommand>(&command);
    // The gold on the panel is drawn in the same colour.
    if (glyph && glyph->top == kPromptColour && glyph->letter != U' ' &&
        !(glyph->letter >= U'0' && glyph->letter <= U'9')) {
      letters += glyph->letter;
    }
  }
  return letters;
}

std::u32string letters_of(const std::string& text) {
  std::u32string letters;
  for (const char letter : text) {
    if (!std::isspace(static_cast<unsigned char>(letter))) letters += static_cast<unsigned char>(letter);
  }
  return letters;
}

TEST_F(Ways, EachDoorAndGateSaysWhetherItLetsTheHeroThrough) {
  constexpr int kEnter = 800, kShut = 801, kNeedsKey = 902, kClosedGate = 901;
  const struct {
    const char* way;
    double x;
    RoomId room;
    bool key;
    int marker, text;
  } ways[] = {
      {"objBossDoor", 400, rm_level5, false, 1, kEnter},
      {"objBossDoor", 400, rm_level6, false, 1, kShut},
      {"objDoorAnimation", 400, rm_level5, false, 1, kShut},
      {"objKeyDoor", 400, rm_level11, false, 1, kNeedsKey},
      {"objKeyDoor", 400, rm_level11, true, 1, kEnter},
      {"objKeyDoor", 400, rm_level11, false, 2, kEnter},
      {"objKeyDoor", 400, rm_boss_minotaur, true, 1, kNeedsKey},
      {"objOpenDoor", 400, rm_level36, false, 1, kEnter},
      {"objOpenDoor", 300, rm_level36, false, 1, kShut},
      {"objOpenDoor", 400, rm_level35, false, 1, kShut},
      {"objOpenDoorCave", 400, rm_level24, false, 1, kEnter},
      {"objPortalGate", 400, rm_town, false, 1, kClosedGate},
      {"objPortalGate sprite=sprPortalGateYellow", 400, rm_town, false, 1, kEnter},
      {"objPortalGate sprite=sprPortalGateOrange", 400, rm_town, false, 1, kClosedGate},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(testing::Message() << way.way << " at " << way.x << " in "
                                    << game().catalog().rooms.name(way.room)
                                    << (way.key ? " with the key" : "") << " at marker " << way.marker);
    const std::string kind(way.way);
    const auto blank = std::min(kind.find(' '), kind.size());
    enter_hall("put " + kind.substr(0, blank) + " " + std::to_string(static_cast<int>(way.x)) + " 191" +
                   kind.substr(blank),
               way.room, way.marker);
    hero().key = way.key;
    put_hero(way.x, 191);
    step(40);
    EXPECT_EQ(prompt_letters(game()), letters_of(scr_localization(game(), way.text)));
  }
}

// A gate or door is pressed by the interaction key, Enter or the pad's fourth face button, or by a click in
// the 50 by 110 pixels about its bubble: 25 to each side, from 40 above the bubble's anchor to 70 below it.
// The anchor stands 48 px above a gate or a boss door and 32 px above a key door.
TEST_F(Ways, AGateOrDoorIsPressedByItsKeysOrAClickAboutItsBubble) {
  struct Press {
    Key key = Key::none;
    std::optional<PadButton> button;
    Point click{};  // from the gate, if no key or button
  };
  const auto draws_in = [&](const std::string& way, RoomId room, const Press& press) {
    enter_hall("put " + way + "\n", room);
    hero().key = true;
    put_hero(400, 191);
    step(40);
    if (press.key != Key::none) {
      tap(press.key);
    } else if (press.button) {
      tap(*press.button);
    } else {
      const View& view = game().view();
      const Size gui = game().screen().gui;
      const Point at{400 + press.click.x, 191 + press.click.y};
      pointer_down({(at.x - view.x) * gui.width / view.width, (at.y - view.y) * gui.height / view.height});
      step();
      pointer_up({0, 0});
    }
    step(5);
    return hero().image_alpha < 1;
  };
  machine().window.connect_pad(0);
  const struct {
    const char* way;
    RoomId room;
    double anchor;
  } ways[] = {{"objPortalGate 400 191 sprite=sprPortalGateYellow", rm_town, 48},
              {"objBossDoor 400 191", rm_level8, 48},
              {"objKeyDoor 400 191", rm_level11, 32}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    EXPECT_TRUE(draws_in(way.way, way.room, {.key = kInteract}));
    EXPECT_TRUE(draws_in(way.way, way.room, {.key = Key::enter}));
    EXPECT_TRUE(draws_in(way.way, way.room, {.button = PadButton::face4}));
    EXPECT_FALSE(draws_in(way.way, way.room, {.key = Key{'X'}}));
    EXPECT_FALSE(draws_in(way.way, way.room, {.button = PadButton::face1}));
    const double top = -way.anchor - 40, bottom = -way.anchor + 70;
    for (const auto& [click, inside] :
         {std::pair{Point{0, top}, true}, std::pair{Point{0, top - 1}, false},
          std::pair{Point{0, bottom}, true}, std::pair{Point{0, bottom + 1}, false},
          std::pair{Point{25, -way.anchor}, true}, std::pair{Point{-25, -way.anchor}, true},
          std::pair{Point{26, -way.anchor}, false}, std::pair{Point{-26, -way.anchor}, false}}) {
      SCOPED_TRACE(testing::Message() << "a click at " << click.x << ", " << click.y);
      EXPECT_EQ(draws_in(way.way, way.room, {.click = click}), inside);
    }
  }
}

// A lever plays through its frames one a step; as it ends, every lever door of the room opens together, a
// frame a step, each with its own sound. It works once. A pressure plate only plays its frames.
TEST_F(Ways, ALeverOpensEveryLeverDoorAsItsPullEndsAndAPlateOpensNone) {
  enter_hall("put objDoorAnimation 100 191\nput objDoorAnimation 500 191\nput objLever 300 191", rm_level5);
  const Instance& lever = the(type::objLever);
  const std::vector<Instance*> doors = world().all(type::objDoorAnimation);
  ASSERT_EQ(doors.size(), 2);
  put_hero(300, 191);
  int steps = 0;
  while (played("sndDoorOpen") == 0 && steps < 100) {
    step();
    ++steps;
    ASSERT_EQ(doors[0]->image_index, 0);
  }
  EXPECT_EQ(played("sndDoorOpen"), 2);
  EXPECT_NEAR(steps, lever.image_number(), 1);
  EXPECT_EQ(lever.image_index, lever.image_number() - 1);
  for (int frame = 1; frame < doors[0]->image_number(); ++frame) {
    step();
    for (const Instance* door : doors) ASSERT_NEAR(door->image_index, frame, 1e-9);
  }
  put_hero(40, 191);
  step(5);
  put_hero(300, 191);
  step(40);
  EXPECT_EQ(played("sndLever"), 1);
  EXPECT_EQ(played("sndDoorOpen"), 2);

  enter_hall("put objDoorAnimation 100 191\nput objPressurePlate 300 191", rm_level5);
  const Instance& plate = the(type::objPressurePlate);
  put_hero(300, 191);
  step(60);
  EXPECT_EQ(plate.image_index, plate.image_number() - 1);
  EXPECT_EQ(the(type::objDoorAnimation).image_index, 0);
  EXPECT_EQ(played("sndDoorOpen") + played("sndLever"), 3);  // as before: the plate is silent
}

// Only the fire wisp's gate is three quarters of the size, to see and to touch.
TEST_F(Ways, TheFireWispsGateIsSmaller) {
  for (const auto& [room, scale] :
       {std::pair{rm_boss_firewisp, 0.75}, std::pair{rm_boss_firegolem, 1.0}, std::pair{rm_town, 1.0}}) {
    SCOPED_TRACE(number_of(room));
    enter_hall("put objPortalGate 400 191 sprite=sprPortalGateOrange", room);
    const Instance& gate = the(type::objPortalGate);
    EXPECT_EQ(gate.image_xscale, scale);
    EXPECT_EQ(gate.image_yscale, scale);
  }
}

// Pressed, a gate or door draws the hero in: a tenth of the way a step toward a point 15 px above its origin,
// fading by 0.02 a step, and after 50 steps the travel begins.
TEST_F(Ways, APressedGateDrawsTheHeroInForFiftyStepsBeforeHeTravels) {
  for (const auto& [way, room] : {std::pair{"objPortalGate 400 191 sprite=sprPortalGateYellow", rm_town},
                                  std::pair{"objBossDoor 400 191", rm_level8}}) {
    SCOPED_TRACE(way);
    enter_hall(std::string("put ") + way, room);
    put_hero(390, 191);
    step(5);
    hold(kInteract);
    step();
    release(kInteract);
    ASSERT_LT(hero().image_alpha, 1);
    for (int drawn = 2; drawn <= 49; ++drawn) {
      const Point before{hero().x, hero().y};
      step();
      ASSERT_NEAR(hero().x - before.x, (400 - before.x) / 10, 1e-9) << drawn;
      ASSERT_NEAR(hero().y - before.y, (176 - before.y) / 10, 1e-9) << drawn;
      ASSERT_NEAR(hero().image_alpha, 1 - 0.02 * drawn, 1e-9) << drawn;
      ASSERT_EQ(count(type::objTransitionOut), 0) << drawn;
    }
    step();
    EXPECT_GT(count(type::objTransitionOut), 0);
  }
}

// The prompt grows by a tenth of the way a step from the step after the hero arrives: its text shows from the
// 20th step of contact, at 17/20 of its size and growing, and stands at full size from the 30th.
TEST_F(Ways, APromptsTextShowsFromTheTwentiethStepOfContactAndIsWholeFromTheThirtieth) {
  const auto text_size = [&] {
    float size = 0;
    for (const DrawCommand& command : game().frame().commands) {
      const auto* glyph = std::get_if<GlyphCommand>(&command);
      if (glyph && glyph->top == Colour{228, 166, 114} && glyph->letter == U'E') size = glyph->size;
    }
    return size;
  };
  for (const char* way : {"objPortalGate 400 191 sprite=sprPortalGateYellow", "objOpenDoorCave 400 191"}) {
    SCOPED_TRACE(way);
    enter_hall(std::string("put ") + way,
               std::string(way).find("Gate") != std::string::npos ? rm_town : rm_level24);
    put_hero(400, 191);
    std::vector<float> sizes;
    for (int contact = 1; contact <= 32; ++contact) {
      step();
      sizes.push_back(text_size());
    }
    const float full = sizes.back();
    ASSERT_GT(full, 0);
    EXPECT_EQ(sizes[18], 0) << "the 19th step";
    EXPECT_GT(sizes[19], 0.8 * full) << "the 20th step";
    EXPECT_LT(sizes[28], full) << "the 29th step";
    EXPECT_EQ(sizes[29], full) << "the 30th step";
  }
}

// While a dialogue box is open a gate's prompt is gone at once and a press does nothing; so it is for the
// lever door, but the boss door keeps its prompt.
TEST_F(Ways, WhileSomeoneSpeaksAGateNeitherShowsItsPromptNorTakesAPress) {
  const struct {
    const char* way;
    RoomId room;
    bool hides, presses;
  } ways[] = {{"objPortalGate 400 191 sprite=sprPortalGateYellow", rm_town, true, false},
              {"objBossDoor 400 191", rm_level8, false, true},
              {"objDoorAnimation 400 191", rm_level5, true, false},
              {"objOpenDoor 400 191", rm_level36, true, true},
              {"objKeyDoor 400 191", rm_level11, false, false}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    enter_hall(std::string("put ") + way.way, way.room);
    put_hero(400, 191);
    step(40);
    ASSERT_FALSE(prompt_letters(game()).empty());
    world().spawn(type::obj_textbox, 0, 0);
    step();
    EXPECT_EQ(prompt_letters(game()).empty(), way.hides);
    tap(kInteract);
    step(5);
    EXPECT_EQ(hero().image_alpha < 1, way.presses);
  }
}

TEST_F(Ways, ADoorThatLeadsNowhereLeavesTheHeroBe) {
  EXPECT_EQ(take("objBossDoor", rm_level6), std::nullopt);
  EXPECT_EQ(hero().image_alpha, 1);
  walk_to(300);
}

// An arena's gate takes its colour when the boss dies, sees it in its next step and opens a step after that:
// a press in between does nothing.
TEST_F(Ways, AnArenasGateOpensTwoStepsAfterItTakesItsColour) {
  for (const int waited : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "pressed " << waited + 1 << " steps after");
    enter_hall("put objPortalGate 400 191", rm_boss_firegolem);
    put_hero(400, 191);
    step(40);
    open_portal_gates(game(), 1);
    step(waited);
    tap(kInteract);
    step(3);
    EXPECT_EQ(hero().image_alpha < 1, waited == 1);
  }
  EXPECT_TRUE(step_until([&] { return room_id() == rm_town; }, kTravelSteps));
  EXPECT_EQ(global(game()).level_spawn, 2);
}

}  // namespace
}  // namespace corvaleth
