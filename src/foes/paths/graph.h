#pragma once

#include <deque>

#include "core/physics/body.h"
#include "foes/paths/node.h"

namespace corvaleth {

struct GraphSettings {
  int grid_size = 16;
  bool room_wrap = false;  // the room's left and right edges meet
  bool wall_nodes = true;
  int reach_across = 6, reach_up = 3;  // in cells
};

// Lays nodes over the room's terrain, beside any that are placed, and links them.
void pathfinding_room_setup(Game& game, const GraphSettings& settings);
void create_room_nodes(Game& game, int grid_size, bool wall_nodes = true);
objNode& create_node(Game& game, Point at, NodeFooting footing = NodeFooting::ground);
void connect_all_nodes(Game& game);

// The next node to reach comes first.
using Path = std::deque<Ref<objNode>>;

// The cheapest way from the node nearest to `from` to the one nearest to `to`. Empty when there is none.
Path get_path(const Body& seeker, Point from, Point to);

}  // namespace corvaleth
