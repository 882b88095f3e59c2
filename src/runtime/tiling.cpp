/*
 * Turns terrain tiles and props into pieces of the room's scenery, grouped by depth. Add_tile only
 * records a tile and marks its cell under the sets it names, while add_prop makes its piece at
 * once. Finish then paints every tile by which neighbours are marked, so all tiles must be added
 * before it. Frames left open are drawn from dice seeded by place, so a room looks the same on
 * each visit.
 */
#include "runtime/tiling.h"

#include "runtime/random.h"
#include "runtime/scenery.h"

namespace corvaleth {
namespace {

constexpr int kHalf = kCellSize / 2;

// Tiles of a set, beside its block of 3 x 3.
constexpr Cell kCentre{1, 1};
constexpr Cell kInnerCorners{3, 0};
constexpr std::array<Cell, 2> kDeepInside{{{3, 1}, {3, 2}}};
constexpr int kDeepReach = 2;

enum StripFrame : int { kLeftEnd, kMiddle, kRightEnd, kSingle };

// The row fills the upper half of the seed and the column the lower, so cells (1, 2) and (2, 1)
// roll differently.
Random dice_of(Cell cell) { return Random(static_cast<std::uint64_t>(cell.row) << 32 ^ cell.column); }

Box square(int left, int top, int size) { return {left, top, left + size - 1, top + size - 1}; }

Point corner_of(Cell cell) { return {1.0 * cell.column * kCellSize, 1.0 * cell.row * kCellSize}; }

}  // namespace

void Tiling::add_tile(Cell cell, const TileLook& look, int depth) {
  tiles.push_back({cell, look, depth});
  // A set named by joins is only marked, not painted: the cell counts as a neighbour for tiles of
  // that set.
  for (const SpriteId set : {look.tiles, look.strip, look.joins}) {
    if (set == SpriteId::none) continue;
    std::vector<bool>& cells = cells_of_set[set];
    cells.resize(static_cast<std::size_t>(kAllCells.width()) * kAllCells.height());
    cells[cell_number(cell)] = true;
  }
}

void Tiling::add_prop(SpriteId id, int frame, Point at, bool mirrored, int depth) {
  const Sprite& sprite = sprites[id];
  // The origin lands on the rounded place. Mirrored, it is measured from the right edge: with
  // width 20, origin 5 and place 100, the piece starts at 85 instead of 95.
  const int x = round_int(at.x);
  const int y = round_int(at.y);
  pieces_at(depth).push_back({.sprite = id,
                              .frame = frame < 0 ? variant(id, {x, y}) : frame,
                              .part = {0, 0, sprite.width - 1, sprite.height - 1},
                              .x = x - (mirrored ? sprite.width - sprite.origin_x : sprite.origin_x),
                              .y = y - sprite.origin_y,
                              .mirrored = mirrored});
}

void Tiling::finish() {
  for (const Tile& tile : tiles) {
    if (tile.look.tiles != SpriteId::none) paint_from_set(tile);
    if (tile.look.strip != SpriteId::none) paint_from_strip(tile);
    if (tile.look.look != SpriteId::none) {
      const Sprite& sprite = sprites[tile.look.look];
      const Point corner = corner_of(tile.cell);
      // Adding the origin cancels its subtraction in add_prop, so the picture's top left corner
      // meets the cell's.
      add_prop(tile.look.look, -1, {corner.x + sprite.origin_x, corner.y + sprite.origin_y}, false,
               tile.depth);
    }
  }
  // A second pass, so that within a depth the fringes come after the pieces of all tiles,
  // neighbours included.
  for (const Tile& tile : tiles) trim(tile);
  arrange_scenery(room);
}

std::vector<Piece>& Tiling::pieces_at(int depth) {
  for (Scenery& scenery : room.scenery) {
    if (scenery.depth == depth) return scenery.pieces;
  }
  return room.scenery.emplace_back(Scenery{.depth = depth}).pieces;
}

int Tiling::variant(SpriteId sprite, Cell cell) const {
  return dice_of(cell).integer(0, sprites[sprite].frame_count() - 1);
}

// Terrain that touches the room's edge is taken to go on beyond it.
bool Tiling::joined(SpriteId set, Cell cell) const {
  const std::vector<bool>& cells = cells_of_set.at(set);
  // Tiles placed beyond the edge count as themselves. The bounds are tested first because a
  // neighbour may lie outside the grid.
  if (kAllCells.contains(cell.column, cell.row) && cells[cell_number(cell)]) return true;
  // Otherwise the nearest cell of the room answers: in a room 320 wide, column 20 is judged by
  // column 19. A cell inside the room clamps to itself and stays open. The set must have been
  // marked by add_tile, or the lookup throws.
  return cells[cell_number({std::clamp(cell.column, 0, (room.width - 1) / kCellSize),
                            std::clamp(cell.row, 0, (room.height - 1) / kCellSize)})];
}

bool Tiling::enclosed(SpriteId set, Cell cell, int reach) const {
  for (int rows = -reach; rows <= reach; ++rows) {
    for (int columns = -reach; columns <= reach; ++columns) {
      if (!joined(set, cell.moved(columns, rows))) return false;
    }
  }
  return true;
}

// The tile of the set that gives a cell its quarter toward (side_x, side_y), each -1 or 1. An open side of
// its own counts first; failing that the far side's, so that a thick edge keeps its whole tile.
Cell Tiling::source_of_quarter(const Tile& tile, int side_x, int side_y) const {
  const auto open = [&](int columns, int rows) {
    return !joined(tile.look.tiles, tile.cell.moved(columns, rows));
  };
  const bool open_beside = open(side_x, 0);
  const bool open_beyond = open(0, side_y);
  // Both sides are joined and only the diagonal is missing, so this quarter shows a notch.
  if (!open_beside && !open_beyond && open(side_x, side_y)) return kInnerCorners;
  // With only the left side open, the left quarters pick column 0 directly and the right ones
  // through their far side. All four name cell (0, 1), and the tile is painted whole.
  return kCentre.moved(open_beside ? side_x : (open(-side_x, 0) ? -side_x : 0),
                       open_beyond ? side_y : (open(0, -side_y) ? -side_y : 0));
}

void Tiling::paint_from_set(const Tile& tile) {
  const SpriteId set = tile.look.tiles;
  const auto paint = [&](Cell source, int dx, int dy, int size) {
    pieces_at(tile.depth)
        .push_back({.sprite = set,
                    .frame = variant(set, tile.cell),
                    .part = square(source.column * kCellSize + dx, source.row * kCellSize + dy, size),
                    .x = tile.cell.column * kCellSize + dx,
                    .y = tile.cell.row * kCellSize + dy});
  };

  // A reach of 2 asks for a full block of 5 x 5 cells around this one.
  if (enclosed(set, tile.cell, kDeepReach)) {
    // Moving the cell by the grid's width gives a seed that no real cell has, so this choice is
    // not tied to the frame that variant picks for the same cell.
    paint(dice_of(tile.cell.moved(kAllCells.width(), 0)).choose(kDeepInside), 0, 0, kCellSize);
    return;
  }
  const std::array sources{source_of_quarter(tile, -1, -1), source_of_quarter(tile, 1, -1),
                           source_of_quarter(tile, -1, 1), source_of_quarter(tile, 1, 1)};
  if (std::count(sources.begin(), sources.end(), sources[0]) == std::ssize(sources)) {
    paint(sources[0], 0, 0, kCellSize);
    return;
  }
  for (int quarter = 0; quarter < std::ssize(sources); ++quarter) {
    // The quarters run left to right, then down, as the sources do: quarter 2 is the lower left,
    // at dx 0 and dy 8.
    paint(sources[quarter], quarter % 2 * kHalf, quarter / 2 * kHalf, kHalf);
  }
}

void Tiling::paint_from_strip(const Tile& tile) {
  const SpriteId strip = tile.look.strip;
  const bool left = joined(strip, tile.cell.moved(-1, 0));
  const bool right = joined(strip, tile.cell.moved(1, 0));
  // A neighbour on the right only makes this the left end. The sprite's frames must follow the
  // enum's order.
  const StripFrame frame = left ? (right ? kMiddle : kRightEnd) : (right ? kLeftEnd : kSingle);
  add_prop(strip, frame, corner_of(tile.cell), false, tile.depth);
}

void Tiling::trim(const Tile& tile) {
  const auto open = [&](int rows) {
    // A tile without a set has nothing to join, so it counts as open above and below.
    return tile.look.tiles == SpriteId::none || !joined(tile.look.tiles, tile.cell.moved(0, rows));
  };
  if (tile.look.fringe != SpriteId::none && open(-1)) {
    add_prop(tile.look.fringe, -1, corner_of(tile.cell), false, tile.depth);
  }
  if (tile.look.hang != SpriteId::none && open(1)) {
    // The corner of the cell below is this tile's lower edge.
    add_prop(tile.look.hang, -1, corner_of(tile.cell.moved(0, 1)), false, tile.depth);
  }
}

}  // namespace corvaleth
