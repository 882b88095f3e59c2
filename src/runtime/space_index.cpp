/*
 * Files each fixed instance in every cell that its box covers and counts it under each family of
 * its lineage, so that a query reads only the cells near its box.
 */
#include "runtime/space_index.h"

namespace corvaleth {

void SpaceIndex::resize(int room_width, int room_height) {
  // Cells are 16 wide, so a room 320 wide gets 20 + 24 = 44 columns. Counts are not reset here,
  // hence the need for an empty index.
  columns = room_width / kCellSize + 2 * kMarginCells;
  rows = room_height / kCellSize + 2 * kMarginCells;
  cells.assign(static_cast<std::size_t>(columns) * rows, {});
}

template <class Change>
void SpaceIndex::change_cells(const Instance& instance, int count_change, Change change) {
  for (const TypeId family : instance.binding->lineage) counts[number_of(family)] += count_change;
  const Box range = cells_of(instance.indexed_box);
  for (int row = range.top; row <= range.bottom; ++row) {
    for (int column = range.left; column <= range.right; ++column) change(cells[row * columns + column]);
  }
}

void SpaceIndex::insert(Instance& instance) {
  const Shape shape = instance.shape();
  const Entry entry{shape.box(), &instance, &instance.binding->families, !shape.empty() && shape.is_box()};
  instance.indexed = true;
  // Remove finds the same cells through this stored box, even if the instance has changed its
  // place or shape since.
  instance.indexed_box = entry.box;
  change_cells(instance, 1, [&entry](std::vector<Entry>& cell) { cell.push_back(entry); });
}

void SpaceIndex::remove(Instance& instance) {
  instance.indexed = false;
  change_cells(instance, -1, [&instance](std::vector<Entry>& cell) {
    std::erase_if(cell, [&instance](const Entry& entry) { return entry.instance == &instance; });
  });
}

}  // namespace corvaleth
