/*
 * Builds the path graph over a room and searches it. The setup stores its settings in the globals
 * first, because nodes read the cell size and reach from there, then creates the nodes, and links
 * them once they all exist. get_path picks the nodes nearest to the two points and runs the search
 * between them, giving back a list that begins with the start node itself.
 */
#include "foes/paths/graph.h"

#include <optional>
#include <queue>
#include <tuple>
#include <unordered_map>

#include "core/globals.h"

namespace corvaleth {
namespace {

// What a walker in the cell with that corner has to hold on to.
std::optional<NodeFooting> footing_in(const World& world, Point corner, int size, bool wall_nodes) {
  const auto lies = [&](TypeId family, int dx, int dy) {
    return world.any_in(Point{corner.x + dx * size, corner.y + dy * size}, {family});
  };
  // One less than the size keeps the neighbours out: with size 16, the corner (32, 48) covers 32
  // to 47 and 48 to 63.
  const Rectangle cell{corner.x, corner.y, corner.x + size - 1, corner.y + size - 1};
  // A node already in the cell counts as an occupant, so one placed by hand is not doubled.
  for (const TypeId occupant : {type::objSolid, type::objNode, type::objNoNodeZone}) {
    if (world.any_in(cell, {occupant})) return std::nullopt;
  }

  // The order ranks the footings: solid ground beats a platform, and a wall counts only where
  // there is no floor. A wall cell with a solid right above it gets no node.
  if (lies(type::objSolid, 0, 1)) return NodeFooting::ground;
  if (lies(type::objSemiSolid, 0, 1)) return NodeFooting::platform;
  const bool by_wall = lies(type::objSolid, -1, 0) || lies(type::objSolid, 1, 0);
  if (wall_nodes && by_wall && !lies(type::objSolid, 0, -1)) return NodeFooting::wall;
  return std::nullopt;
}

objNode* nearest_node(const World& world, Point at, bool floors_only) {
  std::vector<objNode*> nodes = world.all<objNode>();
  if (floors_only)
    std::erase_if(nodes, [](const objNode* node) { return node->footing == NodeFooting::wall; });
  const auto nearer = [at](const objNode* a, const objNode* b) {
    return point_distance(at.x, at.y, a->x, a->y) < point_distance(at.x, at.y, b->x, b->y);
  };
  return nodes.empty() ? nullptr : *std::min_element(nodes.begin(), nodes.end(), nearer);
}

// Dijkstra's search.
Path cheapest_path(objNode& start, objNode& goal, bool avoid_danger) {
  struct Visit {
    int cost = 0;
    objNode* from = nullptr;
  };
  // Equal costs go by id, so that every run takes the same way.
  using Candidate = std::tuple<int, InstanceId, objNode*>;

  // The start has no `from`, and that null ends the walk back at the bottom.
  std::unordered_map<const objNode*, Visit> best{{&start, {}}};
  std::priority_queue<Candidate, std::vector<Candidate>, std::greater<>> open;
  open.emplace(0, start.id(), &start);

  // Stops with the goal still on top of the queue. Its cost is final by then, since no link costs
  // less than zero, and an empty queue afterwards means that the goal can't be reached.
  while (!open.empty() && std::get<objNode*>(open.top()) != &goal) {
    const auto [cost, id, node] = open.top();
    open.pop();
    if (cost > best[node].cost) continue;  // it has been reached more cheaply since

    for (const objNode::Link& link : node->connections) {
      objNode* next = link.to.get();
      if (!next) continue;
      const int total = cost + link.cost;
      // A node known at cost 5 is skipped for a new total of 5, but at 4 it is recorded and queued
      // again. The older entry stays in the queue and is dropped when it comes up.
      if (const auto known = best.find(next); known != best.end() && known->second.cost <= total) continue;
      // Bars this link alone; the next node is not recorded, so another way may still lead to it.
      if (avoid_danger && node->any_in(Line{node->x, node->y, next->x, next->y}, type::objDangerZone))
        continue;
      best[next] = {total, node};
      open.emplace(total, next->id(), next);
    }
  }

  Path path;
  if (open.empty()) return path;
  for (objNode* node = &goal; node; node = best[node].from) path.emplace_front(node);
  return path;
}

}  // namespace

void pathfinding_room_setup(Game& game, const GraphSettings& settings) {
  Globals& shared = global(game);
  shared.grid_size = settings.grid_size;
  shared.room_wrap = settings.room_wrap;
  shared.nodes_connect_h = settings.reach_across;
  shared.nodes_connect_v = settings.reach_up;
  create_room_nodes(game, settings.grid_size, settings.wall_nodes);
  connect_all_nodes(game);
}

void create_room_nodes(Game& game, int grid_size, bool wall_nodes) {
  const double half = grid_size / 2.0;
  // The last column may stick out of the room: a width of 40 with cells of 16 gives 0, 16 and 32.
  for (int left = 0; left < game.room().width; left += grid_size) {
    for (int top = 0; top < game.room().height; top += grid_size) {
      const Point corner{static_cast<double>(left), static_cast<double>(top)};
      if (const auto footing = footing_in(game.world(), corner, grid_size, wall_nodes)) {
        // Nodes sit in the middle of their cells, so the corner (32, 48) with size 16 gives (40,
        // 56).
        create_node(game, {corner.x + half, corner.y + half}, *footing);
      }
    }
  }
}

objNode& create_node(Game& game, Point at, NodeFooting footing) {
  auto& node = game.world().spawn<objNode>(at.x, at.y);
  node.footing = footing;
  return node;
}

void connect_all_nodes(Game& game) {
  const std::vector<objNode*> nodes = game.world().all<objNode>();
  for (objNode* node : nodes) {
    // Clearing first lets this run again after a change without keeping old links. Links are
    // stored at their origin, so clearing one node loses none of those made for the others.
    node->connections.clear();
    node->link();
  }
  // Has to wait until every node is linked: linking looks for nodes at whole cells and measures
  // their distances, and hug_wall shifts them off the grid.
  for (objNode* node : nodes) {
    if (node->footing == NodeFooting::wall) node->hug_wall();
  }
}

Path get_path(const Body& seeker, Point from, Point to) {
  // Heading right, the search starts a quarter cell farther on, 4 pixels for cells of 16.
  const double lead = to.x > from.x ? global(seeker.game()).grid_size / 4.0 : 0;
  // At a brink the nearest node may be one on the wall below, from which no way leads on.
  objNode* start = nearest_node(seeker.world(), {from.x + seeker.hsp + lead, from.y}, seeker.on_ground());
  objNode* goal = nearest_node(seeker.world(), to, false);
  if (!start || !goal) return {};
  return cheapest_path(*start, *goal, !seeker.meets_at(0, 0, type::objDangerZone));
}

}  // namespace corvaleth
