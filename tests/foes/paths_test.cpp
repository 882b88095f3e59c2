#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/combat/weapon.h"
#include "core/helpers/space.h"
#include "foes/foe_test.h"
#include "foes/paths/graph.h"
#include "foes/paths/pathfinder.h"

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

// A cell with nothing under it gets a wall node when a wall stands beside it, on either side, and nothing
// over it.
TEST_F(Paths, AWallNodeNeedsAWallBesideItAndNothingOverIt) {
  enter_course("\n....#.....\n...#......\n...#......\n1.........\n##########\n");
  create_room_nodes(game(), 16);
  std::vector<std::pair<double, double>> walls;
  for (const objNode* node : world().all<objNode>()) {
    if (node->footing == NodeFooting::wall) walls.emplace_back(node->x, node->y);
  }
  std::ranges::sort(walls);
  // Left of the wall on both its rows and right of it on the lower one, the upper having the block over it;
  // and right of the block at the top, with the room's edge over it.
  EXPECT_EQ(walls, (std::vector<std::pair<double, double>>{{40, 24}, {40, 40}, {72, 40}, {88, 8}}));
}

// The knight swings at a hero whose box meets the rectangle from 1 pixel behind it and 12 above its origin
// to 20 ahead and 6 below.
TEST_F(Paths, TheKnightSwingsAtAHeroRightInFrontOfIt) {
  struct Case {
    double ahead, above;  // the near side and the foot of the hero's box, from the knight's origin
    bool swings;
  };
  for (const auto& [ahead, above, swings] :
       {Case{19, 0, true}, {21, 0, false}, {10, 12, true}, {10, 13, false}, {-1, 0, true}, {-2, 0, false}}) {
    SCOPED_TRACE(fmt::format("{} ahead, {} above", ahead, above));
    enter_course("\n..............\n..............\n.1......p.....\n##############\n");
    objEnemy& knight = foe();
    step(3);
    bool swung = false;
    after_step = [&, ahead = ahead, above = above] {
      knight.facing = 1;
      const Box box = hero().bbox();
      // Behind it, the far side.
      hero().x += knight.x + ahead - (ahead < 0 ? box.right : box.left);
      hero().y += knight.y - above - box.bottom;
      hero().hsp = hero().vsp = 0;
      swung = swung || knight.melee_weapon->attacking;
    };
    after_step();
    step(4);
    after_step = nullptr;
    EXPECT_EQ(swung, swings);
  }
}

// How a follower turns its next node into its controls: standing on the floor of a long hall, with no
// hesitation of its own.
class Following : public Paths {
 protected:
  struct Controls {
    double move_x, move_jump;
    auto operator<=>(const Controls&) const = default;
  };

  objEntity& stand() {
    enter_course(
        "\n....................\n....................\n....................\n.1..................\n##########"
        "##########\n");
    auto& walker = *world().spawn(type::objPathfindingEnemy, 160, 63).as<objEntity>();
    step();
    walker.ground = true;
    walker.hsp = 0;
    return walker;
  }
  // The controls after `steps` calls with that node first.
  Controls follow(objEntity& walker, Point node, double last_move_x, int steps = 1) {
    Pathfinder pathfinder(walker);
    pathfinder.pathfinder_setup(1000, 0);
    pathfinder.path = {&world().spawn<objNode>(node.x, node.y)};
    walker.move_x = last_move_x;
    for (int done = 0; done < steps; ++done) {
      walker.move_jump = 0;
      pathfinder.pathfinder_step();
    }
    return {walker.move_x, walker.move_jump};
  }
};

// Toward a node on its own storey it walks at full speed; toward one above or below it slows to a
// sixteenth of the gap a pixel, but not below 0.3.
TEST_F(Following, ItSlowsForANodeAboveOrBelowAndNeverBelowAThird) {
  struct Case {
    double ahead, height;  // of the node: from its x, and above the foot of its box (negative: below)
    Controls controls;
  };
  const Case cases[] = {
      {24, 8, {1, 0}}, {8, 40, {0.5, 0}}, {12, 40, {0.75, 0}}, {2, 40, {0.3, 0}}, {40, 40, {1, 0}},
  };
  for (const Case& test : cases) {
    objEntity& walker = stand();
    const double foot = walker.bbox().bottom;
    const Controls got = follow(walker, {walker.x + test.ahead, foot - test.height}, 1);
    EXPECT_EQ(got.move_x, test.controls.move_x) << test.ahead << " ahead, " << test.height << " up";
  }
}

// A follower that walked the other way stops first, hesitates a step, and walks on the next.
TEST_F(Following, ItStopsBeforeItTurns) {
  objEntity& walker = stand();
  const Point node{walker.x + 40, walker.bbox().bottom - 8.0};
  EXPECT_EQ(follow(walker, node, -1).move_x, 0);
  EXPECT_EQ(follow(walker, node, 0).move_x, 0);
  EXPECT_EQ(follow(walker, node, 0, 2).move_x, 1);
}

// It jumps for a node above it, more than half a cell over its head, once it has stood 10 steps; the
// farther the node, the stronger the jump: a 32nd of the distance from its middle, at least 0.75.
TEST_F(Following, ItJumpsForAHigherNodeByItsDistance) {
  for (const double above : {20.0, 28.0, 40.0}) {
    objEntity& walker = stand();
    const Point node{mid_x(walker), mid_y(walker) - above};
    if (node.y >= walker.bbox().top - 8) continue;
    EXPECT_EQ(follow(walker, node, 0, 10).move_jump, 0) << above;
    const double strength = std::clamp(above / 32, 0.75, 1.0);
    EXPECT_EQ(follow(walker, node, 0, 11).move_jump, strength) << above;
  }
}

// Running at it faster than a pixel a step, it jumps for a far node only if it lies more than 20 degrees
// above the level, on either side.
TEST_F(Following, ItJumpsForAFarNodeOnlyAboveTwentyDegrees) {
  for (const double side : {1.0, -1.0}) {
    for (const auto& [degrees, jumps] : {std::pair{19.5, false}, {20.5, true}}) {
      objEntity& walker = stand();
      walker.hsp = 1.5 * side;
      constexpr double kAway = 100;
      const double rise = kAway * std::tan(degrees * std::numbers::pi / 180);
      const Point node{mid_x(walker) + kAway * side, mid_y(walker) - rise};
      EXPECT_EQ(follow(walker, node, side, 11).move_jump > 0, jumps) << side << " at " << degrees;
    }
  }
}

// Running off the end of the floor toward a node beyond, it jumps: at full strength for a node as high as its
// middle or higher, a 48th weaker for each pixel lower. With floor still ahead two steps on, it only walks.
TEST_F(Following, AtTheBrinkItJumpsTheWeakerTheLowerTheNode) {
  struct Case {
    double below_middle, run;  // of the node; its own speed toward the brink
    double strength;
  };
  // Its box reaches 7 pixels below its middle: a node level with its feet or lower is no reason to jump.
  for (const Case& test : {Case{-6, 2, 1}, {3, 2, 0.9375}, {6, 2, 0.875}, {7, 2, 0}, {6, 0, 0}}) {
    enter_course(
        "\n....................\n....................\n....................\n.1..................\n##########"
        "..........\n");
    auto& walker = *world().spawn(type::objPathfindingEnemy, 163, 63).as<objEntity>();
    step();
    walker.ground = true;
    walker.hsp = test.run;
    const Point node{walker.x + 60, mid_y(walker) + test.below_middle};
    EXPECT_DOUBLE_EQ(follow(walker, node, 1).move_jump, test.strength)
        << test.below_middle << " " << test.run;
  }
}

// With a period of 10 it plans on its 12th step on the ground, and every 12 after that.
TEST_F(Following, ItPlansOnItsTwelfthStepOnTheGround) {
  objEntity& walker = stand();
  pathfinding_room_setup(game(), {});
  Pathfinder pathfinder(walker);
  pathfinder.pathfinder_setup(10, 0);
  pathfinder.goal = {walker.x + 64, walker.y};
  std::vector<int> plans;
  for (int steps = 1; steps <= 36; ++steps) {
    walker.ground = true;
    pathfinder.pathfinder_step();
    if (!pathfinder.path.empty()) plans.push_back(steps);
    pathfinder.path.clear();
  }
  EXPECT_EQ(plans, (std::vector{12, 24, 36}));
}

// Only in a wrapping room is a node's copy beyond the edge nearer: elsewhere a narrow room is crossed the
// long way, both by the cost of a link and by the follower's steps.
TEST_F(Following, ANarrowRoomIsCrossedTheLongWayUnlessItWraps) {
  for (const bool wraps : {false, true}) {
    SCOPED_TRACE(wraps ? "wraps" : "has edges");
    enter_course("\n....\n...#\n.1..\n####\n");
    pathfinding_room_setup(game(), {.room_wrap = wraps, .wall_nodes = false});
    int cost = -1;
    for (const objNode* node : world().all<objNode>()) {
      if (node->x != 8 || node->y != 40) continue;
      for (const objNode::Link& link : node->connections) {
        if (link.to->x == 56 && link.to->y == 8) cost = link.cost;
      }
    }
    EXPECT_EQ(cost, wraps ? 4 : 6) << "the jump up and across from the left foot to the right ledge";

    objEntity& walker = stand();
    global(game()).room_wrap = wraps;
    walker.x = 24;
    const Controls got = follow(walker, {296, walker.bbox().bottom - 8.0}, 1);
    EXPECT_EQ(walker.facing, wraps ? -1 : 1) << "toward a node near the far edge";
    EXPECT_EQ(got.move_x, wraps ? 0 : 1);
  }
}

}  // namespace
}  // namespace corvaleth
