#pragma once

#include <span>
#include <vector>

#include "catalog/objects.h"
#include "runtime/instance.h"
#include "runtime/tiling.h"

namespace corvaleth {

inline constexpr TypeId kSpringFamilies[] = {type::objSpringUp, type::objSpringUp_Once, type::objSpringLeft,
                                             type::objSpringRight};

class Driver;

// The cell that holds a creature's feet.
Cell cell_of(const Instance& instance);

// A room as cells, with a rough idea of how far the hero jumps. It tells the pilot which way to try; whether
// a move works is for the real game to say.
class Chart {
 public:
  explicit Chart(Driver& driver);

  // Measures every cell's distance from the goal.
  void aim_at(Cell goal);
  double distance(Cell cell) const;
  // The next cells of the best way on.
  std::vector<Cell> way_from(Cell cell, int length) const;

  // The hero can stand there at any time; or at some time, on a block that comes by.
  bool is_floor(Cell cell) const { return has(cell, kFloor); }
  bool is_ride(Cell cell) const { return has(cell, kRide); }
  bool is_ladder(Cell cell) const { return has(cell, kLadder); }
  bool is_water(Cell cell) const { return has(cell, kWater); }

  // The floor cells that the hero can reach from `start` and then leave neither for `goal` nor by dying.
  std::vector<Cell> pockets(Cell start, Cell goal) const;

 private:
  enum Mark : std::uint16_t {
    kSolid = 1,
    kFloor = 2,
    kRide = 4,
    kLadder = 8,
    kWater = 16,
    kSpring = 32,
    kRope = 64,
    kHarm = 128,
  };

  // The hero in a cell, with what is left of his jump.
  struct Stance {
    Cell cell;
    int reach = 0;
    bool falling = false;
  };
  struct Link {
    int node;
    float cost;
    bool plausible;  // false: beyond a plain jump, but a dash or a swing may do it
  };
  // In two flat lists: a heap of many small ones makes every copy of the process slow.
  struct Graph {
    std::vector<Link> links;
    std::vector<int> first{0};  // by node: where its links begin

    std::span<const Link> from(int node) const;
    Graph reversed() const;
  };

  int index_of(Cell cell) const { return (cell.row - area.top) * area.width() + cell.column - area.left; }
  bool has(Cell cell, int marks) const {
    return area.contains(cell.column, cell.row) && (cells[index_of(cell)] & marks) != 0;
  }
  bool fits(Cell cell) const;
  bool holds(Cell cell) const;

  void mark(const Box& pixels, Mark mark);
  void mark_terrain(World& world, const std::vector<bool>& moving);
  void mark_lift(const Instance& lift);
  void mark_ropes(World& world);
  std::vector<bool> watch_movers(Driver& driver);

  int node_of(const Stance& stance);
  int start_node(Cell cell) const;
  void link_from(int node);
  void link(int from, int columns, int rows);
  std::vector<bool> spread(std::vector<int> open, const Graph& graph) const;

  Box area;  // in cells
  std::vector<std::uint16_t> cells;

  std::vector<Stance> nodes;
  std::vector<int> node_by_stance;  // only while the chart is made
  std::vector<int> starts;          // by cell: the node of a hero who is found there
  Graph forward, backward;
  std::vector<float> distances;
  std::vector<int> next;
};

}  // namespace corvaleth
