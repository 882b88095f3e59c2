#include <algorithm>
#include <utility>
#include <vector>

#include "foes/foe_test.h"
#include "foes/paths/graph.h"

namespace corvaleth {
namespace {

class Paths : public FoeTest {
 protected:
  void enter_course(const std::string& grid) {
    enter_text(
        "include legend.inc\nkey p objPathfindingEnemy\nkey d objDangerZone anchor=origin\n"
        "key n objNoNodeZone anchor=origin\nlayer Text depth=-100\nput objLevel 40 40\ngrid" +
        grid + "end\n");
    hero().hp = kSturdy;
  }
};

TEST_F(Paths, TheKnightReachesTheHeroOverGapsLedgesAndPlatforms) {
  for (const char* course : {R"(
#............................#
#............................#
#............................#
#............................#
#.............#####..........#
#.p.......#########.......1..#
#####.#################.######
#####.#################.######
)",
                             R"(
#............................#
#............................#
#............................#
#............................#
#.1...........###............#
####......#########.......p..#
######.###############.#######
######.###############.#######
)",
                             R"(
#..........#
#..p.......#
###====#####
#..........#
#..........#
#........1.#
############
)"}) {
    SCOPED_TRACE(course);
    for (int run = 0; run < 5; ++run) {
      enter_course(course);
      EXPECT_EQ(next_wound(1500), 100) << "it got to " << foe().x << ", " << foe().y;
    }
  }
}

TEST_F(Paths, ABomberBlowsUpInPlaceOfStriking) {
  meet("put objPathfindingEnemy 130 189 bomber=1");
  EXPECT_EQ(next_wound(300), 10);
  EXPECT_EQ(count(type::objEnemy), 0);
}

TEST_F(Paths, ZonesShapeTheWay) {
  enter_course(R"(
....................
.1...d....n..nn.....
####################
)");
  pathfinding_room_setup(game(), {.reach_across = 2, .reach_up = 1});
  const auto nodes_between = [&](double from, double to) {
    return get_path(hero(), {from, 24}, {to, 24}).size();
  };

  EXPECT_EQ(nodes_between(24, 24), 1U);
  EXPECT_EQ(nodes_between(136, 184), 3U) << "one missing node is jumped";
  EXPECT_EQ(nodes_between(184, 264), 0U) << "two are too many";
  EXPECT_EQ(nodes_between(24, 120), 0U);
  hero().x = 88;
  EXPECT_EQ(nodes_between(24, 120), 7U) << "a seeker in danger crosses it";
}

// A link costs a tenth of its length, rounded; across the edge of a wrapping room, the length across it.
TEST_F(Paths, ALinkCostsATenthOfItsLength) {
  const auto cost = [this](Point from, Point to) {
    for (const objNode* node : world().all<objNode>()) {
      if (node->x != from.x || node->y != from.y) continue;
      for (const objNode::Link& link : node->connections) {
        if (link.to->x == to.x && link.to->y == to.y) return link.cost;
      }
    }
    return -1;
  };
  enter_course("\n..........\n.1....n...\n##########\n");
  pathfinding_room_setup(game(), {.room_wrap = true, .reach_across = 2, .reach_up = 1});
  EXPECT_EQ(cost({40, 24}, {56, 24}), 2);
  EXPECT_EQ(cost({88, 24}, {120, 24}), 3) << "over the missing node";
  EXPECT_EQ(cost({8, 24}, {152, 24}), 2) << "across the edge";
}

// A jump up to a node beyond a wall needs a clear line: the wall's corner that it would clip bars the link.
TEST_F(Paths, AJumpUpPastACornerIsNoLink) {
  enter_text(
      "include legend.inc\nlayer Text depth=-100\nput objLevel 40 40\nput objNode 72 24\ngrid\n"
      "........\n...#....\n1..#....\n########\nend\n");
  pathfinding_room_setup(game(), {.reach_across = 1, .reach_up = 2});
  const auto links = [this](Point from) {
    std::vector<std::pair<double, double>> ends;
    for (const objNode* node : world().all<objNode>()) {
      if (node->x != from.x || node->y != from.y) continue;
      for (const objNode::Link& link : node->connections) ends.emplace_back(link.to->x, link.to->y);
    }
    std::ranges::sort(ends);
    return ends;
  };
  EXPECT_EQ(links({72, 40}), (std::vector<std::pair<double, double>>{{72, 24}, {88, 40}}));
}

TEST_F(Paths, OnlyAWrappingRoomLinksItsEdges) {
  for (const bool wraps : {false, true}) {
    enter_course("\n..........\n.1........\n##########\n");
    pathfinding_room_setup(game(), {.room_wrap = wraps});
    EXPECT_EQ(get_path(hero(), {8, 24}, {152, 24}).size(), wraps ? 2U : 10U);
  }
}

// A node on a one-way platform drops to the first node straight below it, whatever terrain lies between, and
// falls off either side to the first node under each neighbouring column.
TEST_F(Paths, APlatformDropsThroughToTheFirstNodeBelow) {
  enter_course("\n..........\n..-.......\n..n.......\n..#.......\n.1........\n##########\n");
  pathfinding_room_setup(game(), {.wall_nodes = false, .reach_across = 1, .reach_up = 1});
  std::vector<std::pair<double, double>> ends;
  for (const objNode* node : world().all<objNode>()) {
    if (node->x != 40 || node->y != 8) continue;
    for (const objNode::Link& link : node->connections) ends.emplace_back(link.to->x, link.to->y);
  }
  std::ranges::sort(ends);
  EXPECT_EQ(ends, (std::vector<std::pair<double, double>>{{24, 72}, {40, 72}, {56, 72}}));
}

// A point on a wall links only to the node one cell straight above it.
TEST_F(Paths, AWallPointLinksOnlyToTheNodeAboveIt) {
  enter_course("\n..........\n..........\n...#......\n...#......\n.1.#......\n##########\n");
  pathfinding_room_setup(game(), {.reach_across = 2, .reach_up = 2});
  const objNode* low = nullptr;
  for (const objNode* node : world().all<objNode>()) {
    if (node->footing == NodeFooting::wall && node->x < 56 && node->y == 56) low = node;
  }
  ASSERT_NE(low, nullptr);
  ASSERT_EQ(low->connections.size(), 1U);
  const objNode& above = *low->connections.front().to;
  EXPECT_EQ(above.footing, NodeFooting::wall);
  EXPECT_EQ(above.y, 40);
  EXPECT_EQ(above.x, low->x);
}

}  // namespace
}  // namespace corvaleth
