#include <fmt/core.h>

#include "core/flow/spawn_point.h"
#include "core/hero/player.h"
#include "routes/play_rooms.h"
#include "support/game_test.h"

namespace corvaleth {
namespace {

constexpr int kTenSeconds = 600;
constexpr int kLeastScreens = 6;
constexpr int kScreenArea = 352 * 198;

// Values that a room must give, each to an instance of its own; it may give more.
struct Tuning {
  RoomId room;
  const char* key;
  std::vector<double> values;
};

const Tuning kTunings[] = {
    {rm_town, "spawn_point", {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {rm_level, "tutorial", {0, 1, 2, -1}},
    {rm_level2, "tutorial", {3, 4, 5, -1, -1}},
    {rm_level3, "tutorial", {6, -1}},
    {rm_level5, "tutorial", {7, -1}},
    {rm_level5, "spikehsp", {-3}},
    {rm_level5, "load", {150, 125, 100, 50, 100}},
    {rm_level6, "load", {120, 60, 30, 90, 150}},
    {rm_level6, "mimic", {1}},
    {rm_level7, "acc", {-0.025}},
    {rm_level7, "mimic", {1}},
    {rm_level7, "spikehsp", {-3, 3}},
    {rm_level8, "mimic", {1, 1, 1}},
    {rm_level13, "load", {75, 25, 95, 20}},
    {rm_level13, "tutorial", {8, -1}},
    {rm_level14, "load", {60, 30, 90, 120, 150}},
    {rm_level16, "angle", {0, 180, 0, 180, 0}},
    {rm_level16, "load", {50, 100, 100, 50, 100, 50}},
    {rm_level17, "spikehsp", {-3, -3}},
    {rm_level17, "tutorial", {9, -1}},
    {rm_level18, "spikehsp", {3}},
    {rm_level19, "spikehsp", {-3, -3, 3, 3}},
    {rm_level20, "spikehsp", {-3, 2}},
    {rm_level9, "delay", {60, 30}},
    {rm_level9, "tutorial", {10, -1}},
    {rm_level10, "load", {45, 30, 15}},
    {rm_level12, "spikehsp", {-3, -3, 3, 3}},
    {rm_boss_minotaur, "spikehsp", {-3, 3}},
    {rm_level21, "damage", {50}},
    {rm_level22, "spikehsp", {-2, 2}},
    {rm_level23, "damage", {50, 50, 50}},
    {rm_level23, "attack_timer", {100}},
    {rm_level23, "hp", {50, 50, 400, 400, 400}},
    {rm_level23, "spikehsp", {-3, -3, -3, -3, -3, -3, -3, 3, 3, 3, 3, 3}},
    {rm_level23, "spikevsp", {3}},
    {rm_level25, "tutorial", {11, -1}},
    {rm_level26, "angle", {0, 180, 0, 180}},
    {rm_level26, "spikehsp", {-3, -3}},
    {rm_level27, "angle", {0}},
    {rm_level27, "load", {0, 10, 20, 30, 40, 50, 60}},
    {rm_level27, "damage", std::vector<double>(7, 15)},
    {rm_level28, "load", {10, 20, 30, 60, 70, 80, 110, 120, 130, 180, 170, 160}},
    {rm_level28, "damage", std::vector<double>(12, 15)},
    {rm_level28, "angle", {0, 180, 0}},
    {rm_level28, "spikehsp", {-3}},
    {rm_level30, "angle", {0, 180}},
    {rm_level30, "spikehsp", std::vector<double>(8, -3)},
    {rm_level30, "spikehsp", std::vector<double>(10, 3)},
    {rm_level31, "angle", {0}},
    {rm_level31, "spikehsp", {-3, -3, -3}},
    {rm_level32, "spikehsp", {-3, -3, 3, 3, 3, 3}},
    {rm_level34, "spikehsp", {-3, -3, -3, -3, 3, 3, 3, 3}},
    {rm_level35, "spikehsp", {-3, -3, 3, 3, -2, -2, 2, 2}},
    {rm_level36, "load", {140, 130, 120, 110, 100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
    {rm_level36, "spikehsp", {-3, -3, -3, -3, -3, -3, -3, -3, -3, 3, 3, 3, 3, 3, 3}},
};

const std::set<RoomId> kLevelsWithoutMarker2{rm_level11, rm_level13, rm_level15, rm_level16,
                                             rm_level17, rm_level18, rm_level19, rm_level20,
                                             rm_level24, rm_level29, rm_level33};
const std::set<RoomId> kLevelsWithKeyDoor{rm_level11, rm_level12, rm_level14, rm_level33};

class RoomRules : public GameTest, public testing::WithParamInterface<RoomId> {
 protected:
  RoomRules() { run_script("save dialogue 46"); }

  int placed(TypeId family) {
    const std::vector<Placement>& all = game().room().placements;
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const Placement& placement) {
      return game().catalog().is_a(placement.type, family);
    }));
  }

  std::multiset<double> values_of(std::string_view key) {
    std::multiset<double> values;
    for (const Placement& placement : game().room().placements) {
      const auto last = std::find_if(placement.values.rbegin(), placement.values.rend(),
                                     [key](const RoomValue& value) { return value.key == key; });
      if (last != placement.values.rend()) values.insert(last->number());
    }
    return values;
  }

  std::multiset<int> markers() {
    std::multiset<int> numbers;
    for (const auto* marker : world().all_even_hidden<objPlayerSpawnPoint>())
      numbers.insert(marker->spawn_point);
    return numbers;
  }

  void check_way_on(RoomId room) {
    if (kLevelsWithKeyDoor.contains(room)) {
      EXPECT_EQ(placed(type::objKeyDoor), 1);
      EXPECT_GE(placed(type::objRedOgre), 1);
    } else if (room == rm_level36) {
      EXPECT_GT(the(type::objOpenDoor).x, game().room().width / 2);
    } else if (room == rm_level24) {
      EXPECT_EQ(placed(type::objOpenDoorCave), 1);
    } else if (is_level_room(room)) {
      EXPECT_GE(placed(type::objNextLevel), 1);
    } else {
      EXPECT_EQ(placed(type::objPortalGate), room == rm_town ? kWorlds : 1);
      EXPECT_EQ(placed(type::objNextLevel), 0);
    }
    if (room == rm_level9) {
      EXPECT_EQ(placed(type::objPreviousLevel) + placed(type::objBossDoor), 0);
    }
  }
};

TEST_P(RoomRules, HasItsControllerMarkersWayOnIdsAndValues) {
  const RoomId id = GetParam();
  enter(id);
  Room& room = game().room();
  EXPECT_EQ(placed(type::objLevel), 1);
  EXPECT_TRUE(room.layer("Text"));
  check_way_on(id);

  const std::multiset<int> numbers = markers();
  EXPECT_TRUE(numbers.contains(kEntranceMarker));
  for (const int number : numbers) EXPECT_EQ(numbers.count(number), 1U) << "marker " << number;
  if (is_level_room(id)) {
    EXPECT_NE(numbers.contains(kExitMarker), kLevelsWithoutMarker2.contains(id));
    EXPECT_GE(room.width * room.height, kLeastScreens * kScreenArea);
  } else if (is_boss_room(id)) {
    EXPECT_EQ(numbers.contains(kExitMarker), id == rm_boss_minotaur);
  }

  std::set<InstanceId> ids;
  for (const Placement& placement : room.placements) {
    EXPECT_TRUE(ids.insert(placement.id).second && room_of_placed_id(placement.id) == id)
        << "line " << placement.line;
  }

  for (const Tuning& tuning : kTunings) {
    if (tuning.room != id) continue;
    const std::multiset<double> given = values_of(tuning.key);
    const std::multiset<double> wanted(tuning.values.begin(), tuning.values.end());
    EXPECT_TRUE(std::includes(given.begin(), given.end(), wanted.begin(), wanted.end()))
        << tuning.key << " wants " << testing::PrintToString(wanted) << ", has "
        << testing::PrintToString(given);
  }
}

TEST_P(RoomRules, IsSafeAtEveryMarkerAndLosesNothingByItself) {
  enter(GetParam());
  for (const int marker : markers()) {
    run_script("save \"boss dialogues\" 0");  // the opening holds an arena's fight back
    enter(GetParam(), marker);
    const Ref<objPlayer> hero = &the<objPlayer>();
    const Point start{hero->x, hero->y};
    std::vector<std::pair<Ref<>, std::string>> things;
    for (Instance* thing : world().all(type::objEntity)) {
      if (!thing->is_placed() || thing->is_a(type::objBomb) || thing->is_a(type::objPickup)) continue;
      things.emplace_back(
          thing, fmt::format("{} of cell {} {}", thing->type_name(), floor_int(thing->xstart / kCellSize),
                             floor_int(thing->ystart / kCellSize)));
    }

    step(kTenSeconds);
    ASSERT_TRUE(hero) << "at marker " << marker;
    EXPECT_EQ(hero->hp, hero->max_hp) << "at marker " << marker;
    EXPECT_LT(point_distance(start.x, start.y, hero->x, hero->y), kCellSize) << "at marker " << marker;
    for (const auto& [thing, name] : things) {
      EXPECT_TRUE(thing && thing->y < game().room().height) << name << " is lost, hero at marker " << marker;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomRules, testing::ValuesIn(rooms_where(is_play_room)), name_of_test);

}  // namespace
}  // namespace corvaleth
