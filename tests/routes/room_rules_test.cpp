#include <fmt/core.h>

#include <sstream>

#include "core/flow/spawn_point.h"
#include "core/hero/player.h"
#include "routes/play_rooms.h"
#include "support/game_test.h"

namespace corvaleth {
namespace {

constexpr int kTenSeconds = 600;
constexpr int kLeastScreens = 6;
constexpr int kScreenArea = 352 * 198;

// A grid's rows, each with the number of its line in the file.
using GridRows = std::vector<std::pair<int, std::string>>;

std::vector<GridRows> grids_in(const std::string& text) {
  std::vector<GridRows> grids;
  std::istringstream lines(text);
  bool in_grid = false;
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (in_grid && line == "end") {
      in_grid = false;
    } else if (in_grid) {
      grids.back().emplace_back(number, line);
    } else if (line.starts_with("grid")) {
      in_grid = true;
      grids.emplace_back();
    }
  }
  return grids;
}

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

TEST_P(RoomRules, HasItsControllerMarkersWayOnAndIds) {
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

// Spikes hurt once for each strip that the hero touches, so a place where he touches two at once costs him
// two blows: on the middle difficulty, all his health. Wherever he can be, he touches one strip at most.
TEST_P(RoomRules, NoPlaceLetsTheHeroTouchTwoStripsOfSpikesAtOnce) {
  enter(GetParam());
  const Instance& hero = the<objPlayer>();
  const Box body = hero.bbox().moved(-round_int(hero.x), -round_int(hero.y));
  const std::vector<Instance*> strips = world().all(type::objSpikes);
  for (std::size_t first = 0; first < strips.size(); ++first) {
    for (std::size_t second = first + 1; second < strips.size(); ++second) {
      const Box one = strips[first]->bbox(), other = strips[second]->bbox();
      // Where his origin may lie for his body to reach into both boxes.
      const Box both{std::max(one.left, other.left) - body.right, std::max(one.top, other.top) - body.bottom,
                     std::min(one.right, other.right) - body.left,
                     std::min(one.bottom, other.bottom) - body.top};
      for (int y = both.top; y <= both.bottom; ++y) {
        for (int x = both.left; x <= both.right; ++x) {
          const bool touches_both =
              hero.place_meeting(x, y, *strips[first]) && hero.place_meeting(x, y, *strips[second]);
          if (!touches_both || hero.place_meeting(x, y, type::objSolid)) continue;
          ADD_FAILURE() << "at " << x << " " << y << " he touches the strips of cells "
                        << one.left / kCellSize << " " << one.top / kCellSize << " and "
                        << other.left / kCellSize << " " << other.top / kCellSize;
          x = both.right;
          y = both.bottom;
        }
      }
    }
  }
}

// A grid whose first and last rows are its longest is drawn as a rectangle, as the terrain is: a shorter row
// has lost a cell, and all that follows in it stands a cell to the left. Other grids, of back walls and
// props, end their rows where they have nothing more to lay.
TEST_P(RoomRules, AGridDrawnAsARectangleHasAllItsRowsAsLong) {
  const std::string file = "rooms/" + name_of(GetParam()) + ".room";
  for (const GridRows& grid : grids_in(machine().data.read(file).value())) {
    if (grid.empty()) continue;
    const std::size_t longest =
        std::ranges::max(grid, {}, [](const auto& row) { return row.second.size(); }).second.size();
    if (grid.front().second.size() != longest || grid.back().second.size() != longest) continue;
    for (const auto& [line, row] : grid) EXPECT_EQ(row.size(), longest) << file << ":" << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomRules, testing::ValuesIn(rooms_where(is_play_room)), name_of_test);

}  // namespace
}  // namespace corvaleth
