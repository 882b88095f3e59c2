#include <map>
#include <sstream>

#include "catalog/sprites/world.h"
#include "world/ways/portal_gate.h"
#include "world/world_test.h"

namespace corvaleth {
namespace {

using Values = std::map<std::string, std::multiset<double>>;

// "field v v; field v": the values that a room gives its instances, in any order.
Values read_values(std::string_view listed) {
  Values values;
  std::istringstream fields{std::string(listed)};
  for (std::string field; std::getline(fields, field, ';');) {
    std::istringstream words(field);
    std::string name;
    words >> name;
    for (double value = 0; words >> value;) values[name].insert(value);
  }
  return values;
}

// What each room gives, leaving out what changes nothing (a value that its type has anyway). Spikes with only
// a `spikevsp` are thrown down, `delay` is the axe's wait before it swings.
const std::map<RoomId, std::string_view> kRoomValues{
    {rm_level, "spawn_point 2; tutorial 1 2 -1"},
    {rm_level2, "spawn_point 2; tutorial 3 4 5 -1 -1"},
    {rm_level3, "spawn_point 2; tutorial 6 -1"},
    {rm_level4, "spawn_point 2"},
    {rm_level5, "spikehsp -3; spawn_point 2; load 150 125 100 50 100; tutorial 7 -1"},
    {rm_level6, "load 120 60 30 90 150; mimic 1; spawn_point 2"},
    {rm_level7, "acc -0.025; mimic 1; spawn_point 2; spikehsp -3 3"},
    {rm_level8, "mimic 1 1 1; spawn_point 2"},
    {rm_boss_firewisp, ""},
    {rm_level13, "load 75 25 95 20; tutorial 8 -1"},
    {rm_level14, "load 60 30 90 120 150; spawn_point 2"},
    {rm_level15, ""},
    {rm_level16, "angle 0 180 0 180 0; load 50 100 100 50 100 50"},
    {rm_level17, "spikehsp -3 -3; tutorial 9 -1"},
    {rm_level18, "spikehsp 3"},
    {rm_level19, "spikehsp -3 -3 3 3"},
    {rm_level20, "spikehsp -3 2"},
    {rm_level9, "delay 60 30; spawn_point 2; tutorial 10 -1"},
    {rm_level10, "load 45 30 15; spawn_point 2"},
    {rm_level11, ""},
    {rm_level12, "spikehsp -3 -3 3 3; spawn_point 2"},
    {rm_boss_minotaur, "spawn_point 2; spikehsp -3 3"},
    {rm_level21, "spawn_point 2"},
    {rm_level22, "spawn_point 2; spikehsp -2 2"},
    {rm_level23, "spawn_point 2; spikehsp -3 -3 -3 -3 -3 -3 3 -3 3 3 3 3; spikevsp 3"},
    {rm_level24, ""},
    {rm_level25, "spawn_point 2; tutorial 11 -1"},
    {rm_level26, "spawn_point 2; angle 0 180 0 180; spikehsp -3 -3"},
    {rm_level27, "spawn_point 2; angle 0; load 10 20 30 40 50 60"},
    {rm_level28, "spawn_point 2; load 10 20 30 60 70 80 110 120 130 180 170 160; angle 0 180 0; spikehsp -3"},
    {rm_level29, ""},
    {rm_level30, "spawn_point 2; spikehsp -3 -3 3 3 3 3 3 -3 -3 -3 -3 -3 -3 3 3 3 3 3; angle 0 180"},
    {rm_level31, "spawn_point 2; angle 0; spikehsp -3 -3 -3"},
    {rm_level32, "spawn_point 2; spikehsp -3 -3 3 3 3 3"},
    {rm_level33, ""},
    {rm_level34, "spawn_point 2; spikehsp -3 -3 -3 -3 3 3 3 3"},
    {rm_level35, "spawn_point 2; spikehsp -3 -3 3 3 -2 -2 2 2"},
    {rm_level36,
     "spawn_point 2; load 140 130 120 110 100 90 80 70 60 50 40 30 20 10; "
     "spikehsp -3 -3 -3 -3 -3 -3 3 3 3 3 3 -3 -3 3 -3"},
    {rm_boss_elaniof, ""},
};

const std::map<std::string, double, std::less<>> kNoChange{
    {"spawn_point", 1}, {"tutorial", 0}, {"load", 0},    {"mimic", 0},
    {"spikehsp", 0},    {"spikevsp", 0}, {"acc", 0.025}, {"delay", 1}};

class RoomValues : public WorldTest {
 protected:
  Values values_in(RoomId room) {
    enter(room);
    Values values;
    for (const Placement& placement : game().room().placements) {
      for (const RoomValue& value : placement.values) {
        const auto same = kNoChange.find(value.key);
        if (value.key == "angle" || (same != kNoChange.end() && value.number() != same->second))
          values[value.key].insert(value.number());
      }
    }
    return values;
  }
};

// Our rooms hold more traps and platforms than these, each tuned its own way; the lessons are all there are.
TEST_F(RoomValues, EachRoomTunesItsMarkersLessonsTrapsAndPlatformsAsTheTableSays) {
  for (const auto& [room, listed] : kRoomValues) {
    SCOPED_TRACE(game().catalog().rooms.name(room));
    Values found = values_in(room);
    for (const auto& [field, wanted] : read_values(listed)) {
      EXPECT_TRUE(std::ranges::includes(found[field], wanted)) << field;
    }
    EXPECT_EQ(found["tutorial"], read_values(listed)["tutorial"]);
  }
}

TEST_F(RoomValues, TheTownHasAGateOfEachColourAndAnArrivalFromEachWorld) {
  enter(rm_town);
  std::multiset<std::string> colours, markers;
  for (const Placement& placement : game().room().placements) {
    for (const RoomValue& value : placement.values) {
      if (value.key == "sprite" && placement.type == type::objPortalGate) colours.insert(value.text);
      if (value.key == "spawn_point") markers.insert(value.text);
    }
  }
  EXPECT_EQ(colours,
            (std::multiset<std::string>{"sprPortalGateYellow", "sprPortalGateOrange", "sprPortalGateBrown",
                                        "sprPortalGateGreen", "sprPortalGatePurple", "sprPortalGateBlue",
                                        "sprPortalGateWhite", "sprPortalGateBlack", "sprPortalGateGreen2"}));
  EXPECT_EQ(markers, (std::multiset<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

TEST_F(RoomValues, ANewGameFindsOnlyTheFirstWorldsGateOpen) {
  enter(rm_town);
  step(3);
  std::vector<SpriteId> open;
  for (const objPortalGate* gate : world().all<objPortalGate>()) {
    if (gate->sprite_index != sprPortalGateClosed) open.push_back(gate->sprite_index);
  }
  EXPECT_EQ(count(type::objPortalGate), 9);
  EXPECT_EQ(open, std::vector{sprPortalGateYellow});
}

}  // namespace
}  // namespace corvaleth
