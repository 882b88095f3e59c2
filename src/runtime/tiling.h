#pragma once

#include <map>
#include <vector>

#include "runtime/room.h"
#include "runtime/sprite.h"

namespace corvaleth {

struct Cell {
  int column = 0;
  int row = 0;

  Cell moved(int columns, int rows) const { return {column + columns, row + rows}; }
  friend auto operator<=>(Cell, Cell) = default;  // NOLINT(modernize-use-nullptr)
};

// Every cell of a room lies within these, those outside its edges too.
inline constexpr Box kAllCells{-64, -64, 959, 447};

// Counts the cells row by row.
constexpr int cell_number(Cell cell) {
  return (cell.row - kAllCells.top) * kAllCells.width() + cell.column - kAllCells.left;
}

// How a cell of terrain looks; see docs/rooms.md.
struct TileLook {
  SpriteId tiles = SpriteId::none;
  SpriteId strip = SpriteId::none;
  SpriteId look = SpriteId::none;
  SpriteId joins = SpriteId::none;
  SpriteId fringe = SpriteId::none;
  SpriteId hang = SpriteId::none;

  bool paints() const { return tiles != SpriteId::none || strip != SpriteId::none || look != SpriteId::none; }
};

// Gathers a room's tiles and props and turns them into scenery, each tile picked by its neighbours.
class Tiling {
 public:
  Tiling(const SpriteBank& sprites, Room& room) : sprites(sprites), room(room) {}

  void add_tile(Cell cell, const TileLook& look, int depth);
  // A frame below 0 is picked by the prop's place.
  void add_prop(SpriteId sprite, int frame, Point at, bool mirrored, int depth);

  // Once the room's size is known.
  void finish();

 private:
  struct Tile {
    Cell cell;
    TileLook look;
    int depth;
  };

  std::vector<Piece>& pieces_at(int depth);
  int variant(SpriteId sprite, Cell cell) const;
  bool joined(SpriteId set, Cell cell) const;
  bool enclosed(SpriteId set, Cell cell, int reach) const;
  Cell source_of_quarter(const Tile& tile, int side_x, int side_y) const;

  void paint_from_set(const Tile& tile);
  void paint_from_strip(const Tile& tile);
  void trim(const Tile& tile);

  const SpriteBank& sprites;
  Room& room;
  std::vector<Tile> tiles;
  std::map<SpriteId, std::vector<bool>> cells_of_set;
};

}  // namespace corvaleth
