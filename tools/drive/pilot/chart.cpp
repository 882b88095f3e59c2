/*
 * Turns a room into a graph of the hero's moves and finds ways through it. The constructor marks
 * what the cells hold, then makes nodes of stances, each a cell with the jump reach left there and
 * whether the hero is falling, and links them to their neighbours. aim_at measures that graph
 * backward from a goal, and distance and way_from read what it stored, so it has to be called
 * before them. pockets needs no aim: it compares where the hero can get to with where he can get
 * out.
 */
#include "drive/pilot/chart.h"

#include <numeric>
#include <queue>

#include "core/terrain/block.h"
#include "drive/driver.h"
#include "drive/pilot/foresight.h"
#include "runtime/scenery.h"

namespace corvaleth {
namespace {

// A jump is a store of reach: a cell sideways takes one of it, a cell upward two.
constexpr int kJumpReach = 11;
// With two for each rise, a jump's 11 pays for five cells upward and a spring's 19 for nine, each
// with 1 left over.
constexpr int kSpringReach = 19;
constexpr int kWallReach = 4;
constexpr int kRopeReach = 6;
constexpr int kFallingReach = 3;
constexpr int kReachPerRise = 2;
// Reach runs from 0 to kSpringReach, falling or not, which gives 40 stances. A greater reach than
// the spring's would run into the next cell's entries in node_by_stance.
constexpr int kStancesPerCell = 2 * (kSpringReach + 1);

// Costs, in cells walked.
constexpr float kAirCost = 0.15F;  // for each reach spent, so that short jumps are preferred
constexpr float kWallCost = 1;
constexpr float kHarmCost = 15;
// Moves beyond the hero's reach are linked all the same at this price, so a route can still be
// found where the chart underrates him.
constexpr float kOverreachCost = 25;
constexpr float kUnreachable = 1e6;

constexpr int kSkyRows = 10;
constexpr int kRopeCells = 7;
constexpr int kUpdraftCells = 20;  // of a super jump, before the last spring's worth of it
constexpr int kWatchedSteps = 900;
constexpr int kEdgeSlack = 3;  // pixels by which a mask may poke into a cell without counting

// Rounds down and not toward zero, so pixel -1 lies in cell -1. The chart has cells left of the
// room and above it.
Cell cell_at(double x, double y) { return {floor_int(x / kCellSize), floor_int(y / kCellSize)}; }

// The strip, half a cell high, in which the feet of someone standing on the box would be.
Box layer_above(const Box& box) { return {box.left, box.top - kCellSize / 2, box.right, box.top - 1}; }

bool is_lift(const Instance& block) { return block.is_a(type::objLift) || block.is_a(type::objLift_Once); }

// Blocks that get no marks, so the chart treats their place as open.
bool gives_way(const Instance& block) {
  return block.is_a(type::objEnemyLimit) || block.is_a(type::objCrushingBlock) ||
         block.is_a(type::objCrushingBlock_Once) || block.is_a(type::objPushBlock) ||
         block.is_a(type::objPushBlock_Once);
}

}  // namespace

Cell cell_of(const Instance& instance) {
  const Box box = instance.bbox();
  // Looks half a cell up from the bottom, which is the lower of a tall creature's cells. A mask
  // shorter than that uses its top instead.
  return cell_at((box.left + box.right) / 2.0, std::max(box.top, box.bottom - kCellSize / 2 + 1));
}

Chart::Chart(Driver& driver) {
  const Room& room = driver.game().room();
  area = {-2, -kSkyRows, room.width / kCellSize + 1, room.height / kCellSize + 1};
  cells.resize(static_cast<std::size_t>(area.width()) * area.height());
  // The watching is an argument here, so it is over before the terrain is marked. It has to be,
  // since it overwrites the cells.
  mark_terrain(driver.world(), watch_movers(driver));
  mark_ropes(driver.world());

  node_by_stance.assign(cells.size() * kStancesPerCell, -1);
  starts.assign(cells.size(), -1);
  for (int row = area.top; row <= area.bottom; ++row) {
    for (int column = area.left; column <= area.right; ++column) {
      const Cell cell{column, row};
      // A hero who is held somewhere starts with a full jump; in the air he starts falling with no
      // reach.
      if (fits(cell))
        starts[index_of(cell)] = node_of(holds(cell) ? Stance{cell, kJumpReach} : Stance{cell, 0, true});
    }
  }
  // Linking adds nodes for stances not met before, so the size is read again each round. The loop
  // ends because a cell has at most kStancesPerCell of them.
  for (int node = 0; node < std::ssize(nodes); ++node) link_from(node);
  // Frees the table, which is needed only while nodes are made; node_of must not be called from
  // here on.
  node_by_stance = std::vector<int>();
  backward = forward.reversed();
}

// ---- What is in each cell.

void Chart::mark(const Box& pixels, Mark mark) {
  // The slack shrinks for thin masks so that the first cell never passes the last: a width of 5
  // loses 2 pixels on each side and keeps its middle one.
  const int slack_x = std::min(kEdgeSlack, (pixels.width() - 1) / 2);
  const int slack_y = std::min(kEdgeSlack, (pixels.height() - 1) / 2);
  const Cell first = cell_at(pixels.left + slack_x, pixels.top + slack_y);
  const Cell last = cell_at(pixels.right - slack_x, pixels.bottom - slack_y);
  const Box range = Box{first.column, first.row, last.column, last.row}.intersection(area);
  for (int row = range.top; row <= range.bottom; ++row) {
    for (int column = range.left; column <= range.right; ++column) cells[index_of({column, row})] |= mark;
  }
}

// Lets the room run on without its creatures, and marks where its blocks offer a ride.
// Answers, for each block in order, whether it moved.
std::vector<bool> Chart::watch_movers(Driver& driver) {
  World& world = driver.world();
  const std::vector<objBlock*> blocks = world.all<objBlock>();
  Foresight watch([&] {
    std::vector<std::pair<std::size_t, Ref<>>> movers;
    std::vector<Point> places;
    driver.game().service<Curtain>().closed = true;
    // Puts everything to sleep, then wakes the blocks one by one, so creatures neither move nor
    // get in the way.
    world.deactivate_all();
    for (std::size_t at = 0; at < blocks.size(); ++at) {
      blocks[at]->activate();
      places.push_back({blocks[at]->x, blocks[at]->y});
      if (blocks[at]->is_a(type::objSolidMoving) || blocks[at]->is_a(type::objSemiSolidMoving)) {
        movers.emplace_back(at, blocks[at]);
      }
    }
    world.activate(type::objPlatformReverse);

    std::string moved(blocks.size(), 0);
    for (int step = 0; step < kWatchedSteps && !movers.empty(); ++step) {
      driver.game().step();
      for (const auto& [at, block] : movers) {
        // A block may be destroyed during the watch, which empties its Ref. The rest are compared
        // with where they began, so a block that has not moved gets no ride.
        if (!block || Point{block->x, block->y} == places[at]) continue;
        moved[at] = 1;
        mark(layer_above(block->bbox()), kRide);
      }
    }
    // One character for each block, then one for each cell. The answer is split again at the
    // number of blocks.
    return moved + std::string(cells.begin(), cells.end());
  });

  const std::string seen = watch.answer();
  const auto rides = seen.begin() + std::ssize(blocks);
  std::copy(rides, seen.end(), cells.begin());
  return {seen.begin(), rides};
}

// The flags go by position, so the world has to list the same blocks in the same order here as in
// watch_movers.
void Chart::mark_terrain(World& world, const std::vector<bool>& moving) {
  const std::vector<objBlock*> blocks = world.all<objBlock>();
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    const objBlock& block = *blocks[at];
    const Box box = block.bbox();
    if (moving[at] || gives_way(block)) continue;
    // The first match decides, so the special kinds are asked about before plain solids: spikes
    // are harm even if they are solid too.
    if (is_lift(block)) {
      mark_lift(block);
    } else if (block.is_a(type::objLadder)) {
      mark(box, kLadder);
    } else if (block.is_a(type::objSpikes)) {
      mark(box, kHarm);
    } else if (block.is_a(type::objMainSlope) || block.is_a(type::objMainSlopeRight)) {
      mark(box, kFloor);
      // A slope is floor inside its box as well and is not solid, because the hero walks through
      // those cells.
      mark(layer_above(box), kFloor);
    } else if (block.is_a(type::objSolid) || block.is_a(type::objSemiSolid)) {
      // A semi-solid block is only a floor, so a way may lead up through it.
      if (block.is_a(type::objSolid)) mark(box, kSolid);
      mark(layer_above(box), kFloor);
    }
  }
  for (const Instance* liquid : world.all(type::objLiquid)) mark(liquid->bbox(), kWater);
  for (const TypeId family : kSpringFamilies) {
    for (const Instance* spring : world.all(family)) mark(spring->bbox(), kSpring);
  }
  for (const Instance* zone : world.all(type::objSuperJumpZone)) {
    Box column = zone->bbox();
    column.top -= kUpdraftCells * kCellSize;
    mark(column, kSpring);
  }
  // Of two stacked blocks, the lower one has marked a floor inside the upper. Such floors and
  // rides are removed here, after all blocks are marked.
  for (std::uint16_t& marks : cells) {
    if ((marks & (kSolid | kHarm)) != 0) marks &= ~(kFloor | kRide);
  }
}

void Chart::mark_lift(const Instance& lift) {
  for (const int way : {-1, 1}) {
    // Follows the lift up and then down, pixel by pixel, until something stops it. The height of
    // the area ends the walk where nothing does.
    for (int dy = 0; std::abs(dy) < area.height() * kCellSize; dy += way) {
      if (lift.place_meeting(lift.x, lift.y + dy, type::objSolid) ||
          lift.place_meeting(lift.x, lift.y + dy, type::objPlatformReverse)) {
        break;
      }
      mark(layer_above(lift.bbox().moved(0, dy)), kRide);
    }
  }
}

void Chart::mark_ropes(World& world) {
  for (const Instance* rope : world.all(type::objRope)) {
    const int length = kRopeCells * kCellSize;
    // Covers the space a rope may swing through: seven cells to either side, and from one to seven
    // cells below its origin.
    mark(Box{-length, kCellSize, length, length}.moved(round_int(rope->x), round_int(rope->y)), kRope);
  }
}

// The hero is two cells high.
bool Chart::fits(Cell cell) const {
  return area.contains(cell.column, cell.row) && !has(cell, kSolid) && !has(cell.moved(0, -1), kSolid);
}

bool Chart::holds(Cell cell) const { return has(cell, kFloor | kRide | kLadder | kWater); }

// ---- The ways between cells.

std::span<const Chart::Link> Chart::Graph::from(int node) const {
  // The links of a node lie together, from first[node] up to first[node + 1], so first has one
  // entry more than there are nodes.
  return {links.begin() + first[node], links.begin() + first[node + 1]};
}

Chart::Graph Chart::Graph::reversed() const {
  Graph back{std::vector<Link>(links.size()), std::vector<int>(first.size())};
  // Counts arrivals one place further on, so that the sum turns them into starting points. Nodes
  // with 2, 0 and 1 arrivals give 0 2 0 1, and then 0 2 2 3.
  for (const Link& link : links) ++back.first[link.node + 1];
  std::partial_sum(back.first.begin(), back.first.end(), back.first.begin());

  // A copy, because these places move on as links are filled in while back.first has to keep the
  // starts.
  std::vector<int> vacant = back.first;
  for (int node = 0; node + 1 < std::ssize(first); ++node) {
    for (const Link& link : from(node)) back.links[vacant[link.node]++] = {node, link.cost, link.plausible};
  }
  return back;
}

int Chart::node_of(const Stance& stance) {
  int& node =
      node_by_stance[index_of(stance.cell) * kStancesPerCell + stance.reach * 2 + (stance.falling ? 1 : 0)];
  if (node < 0) {
    node = static_cast<int>(nodes.size());
    nodes.push_back(stance);
  }
  return node;
}

// The hero's middle may hang over an edge that he stands on, so a neighbouring floor counts.
int Chart::start_node(Cell cell) const {
  // The cell itself is tried first, then the one below, the sides and the one above. If none holds
  // him, he is taken to be falling in his own cell, or has no node if he does not fit there.
  for (const Cell near : {cell, cell.moved(0, 1), cell.moved(-1, 0), cell.moved(1, 0), cell.moved(0, -1)}) {
    if (fits(near) && holds(near)) return starts[index_of(near)];
  }
  return fits(cell) ? starts[index_of(cell)] : -1;
}

void Chart::link_from(int node) {
  const Cell cell = nodes[node].cell;
  link(node, 0, -1);
  link(node, 0, 1);
  for (const int side : {-1, 1}) {
    link(node, side, 0);
    // A diagonal step down needs room both beside and below, so that it does not cut through a
    // corner.
    if (fits(cell.moved(side, 0)) && fits(cell.moved(0, 1))) link(node, side, 1);
  }
  // Closes the node's range of links, so nodes have to be linked in order and once each.
  forward.first.push_back(static_cast<int>(forward.links.size()));
}

void Chart::link(int from, int columns, int rows) {
  // A copy, since node_of may add to nodes and move them in memory.
  const Stance before = nodes[from];
  Stance after{before.cell.moved(columns, rows), before.reach, before.falling};
  if (!fits(after.cell)) return;

  // Two for a step up, one for a step sideways and nothing for a step down.
  const int needed = rows < 0 ? kReachPerRise : 1 - rows;
  // Once falling, the hero cannot rise again until something below gives him new reach.
  const bool plausible = before.reach >= needed && !(rows < 0 && before.falling);
  float cost = std::hypot(static_cast<float>(columns), static_cast<float>(rows));
  // A step at full jump reach costs nothing extra. With 7 left of 11 it costs 0.6 more, so long
  // flights add up.
  if (rows <= 0) cost += kAirCost * static_cast<float>(std::max(0, kJumpReach - before.reach));
  if (!plausible) cost += kOverreachCost;
  if (has(after.cell, kHarm) || has(after.cell.moved(0, -1), kHarm)) cost += kHarmCost;

  after.reach = std::max(0, before.reach - needed);
  // A fall leaves at most 3 cells of drift, however much of the jump was left.
  if (rows > 0) after = {after.cell, std::min(after.reach, kFallingReach), true};

  const bool at_wall = has(after.cell.moved(-1, 0), kSolid) || has(after.cell.moved(1, 0), kSolid);
  // The first match decides what the new cell gives. A spring comes first with its full reach.
  // Footing restores a jump, except to a hero rising with more than that: one who leaves a spring
  // with 19 and rises past a floor keeps his 17. Ropes and walls only top up a smaller reach, and
  // a wall costs extra.
  if (has(after.cell, kSpring)) {
    after = {after.cell, kSpringReach};
  } else if (holds(after.cell) && !(rows < 0 && after.reach > kJumpReach)) {
    after = {after.cell, kJumpReach};
  } else if (has(after.cell, kRope) && rows == 0 && after.reach < kRopeReach) {
    after = {after.cell, kRopeReach};
  } else if (at_wall && rows <= 0 && after.reach < kWallReach) {
    after = {after.cell, kWallReach};
    cost += kWallCost;
  }

  forward.links.push_back({node_of(after), cost, plausible});
}

void Chart::aim_at(Cell goal) {
  // Searches from the goal along the reversed links, cheapest first, so one search serves every
  // starting cell. A new goal needs just another call, as the graph stays as it is.
  distances.assign(nodes.size(), kUnreachable);
  next.assign(nodes.size(), -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;

  // A goal in a wall, or beyond the room, stands for the nearest cell that has room for the hero.
  const auto gap = [goal](const Stance& stance) {
    return std::abs(stance.cell.column - goal.column) + std::abs(stance.cell.row - goal.row);
  };
  int least = kAllCells.width();
  for (const Stance& stance : nodes) least = std::min(least, gap(stance));
  for (int node = 0; node < std::ssize(nodes); ++node) {
    // All stances in the nearest cells are goals, since it does not matter how the hero arrives.
    if (gap(nodes[node]) == least) open.emplace(distances[node] = 0, node);
  }

  while (!open.empty()) {
    const auto [distance, node] = open.top();
    open.pop();
    // A node is queued again whenever a cheaper way to it turns up, and its older entries are
    // dropped here.
    if (distance > distances[node]) continue;
    for (const Link& link : backward.from(node)) {
      if (distance + link.cost >= distances[link.node]) continue;
      open.emplace(distances[link.node] = distance + link.cost, link.node);
      next[link.node] = node;
    }
  }
}

double Chart::distance(Cell cell) const {
  const int node = start_node(cell);
  return node < 0 ? kUnreachable : distances[node];
}

std::vector<Cell> Chart::way_from(Cell cell, int length) const {
  std::vector<Cell> way;
  // The starting cell is left out and the goal has no next, so a way A, B, C gives B and C, or
  // just B for a length of 1.
  for (int node = start_node(cell); node >= 0 && (node = next[node]) >= 0 && std::ssize(way) < length;) {
    way.push_back(nodes[node].cell);
  }
  return way;
}

// Finds what can be reached from the open nodes over plausible links alone. A node of -1, from a
// cell without room, is skipped.
std::vector<bool> Chart::spread(std::vector<int> open, const Graph& graph) const {
  std::vector<bool> reached(nodes.size());
  while (!open.empty()) {
    const int node = open.back();
    open.pop_back();
    if (node < 0 || reached[node]) continue;
    reached[node] = true;
    for (const Link& link : graph.from(node)) {
      if (link.plausible) open.push_back(link.node);
    }
  }
  return reached;
}

// Finds floors that the hero can plausibly get to but not leave.
std::vector<Cell> Chart::pockets(Cell start, Cell goal) const {
  std::vector<int> ways_out{start_node(goal)};
  for (int node = 0; node < std::ssize(nodes); ++node) {
    const Cell cell = nodes[node].cell;
    // The bottom row and harm count as ways out beside the goal, so a floor from which he can drop
    // or die is no pocket.
    if (cell == goal || cell.row == area.bottom || has(cell, kHarm)) ways_out.push_back(node);
  }
  const std::vector<bool> reached = spread({start_node(start)}, forward);
  // Going backward from the ways out marks the nodes from which one of them can be reached.
  const std::vector<bool> free = spread(ways_out, backward);

  std::vector<Cell> traps;
  for (int node = 0; node < std::ssize(nodes); ++node) {
    // A cell may be listed more than once, because several stances share it.
    if (reached[node] && !free[node] && is_floor(nodes[node].cell)) traps.push_back(nodes[node].cell);
  }
  return traps;
}

}  // namespace corvaleth
