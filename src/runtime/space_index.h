#pragma once

#include <array>
#include <vector>

#include "runtime/instance.h"

namespace corvaleth {

// The fixed instances, filed by the cells that they cover, so that a query costs the same in any size of
// room. Whatever lies far outside the room is filed under the outermost cells.
class SpaceIndex {
 public:
  struct Entry {
    Box box;
    Instance* instance;
    const Catalog::Family* families;
    bool is_box;
  };

  // Only while the index is empty.
  void resize(int room_width, int room_height);

  void insert(Instance& instance);
  void remove(Instance& instance);

  bool holds(TypeId family) const { return counts[number_of(family)] > 0; }

  // Visits each entry that overlaps the box once, until `visit` answers true.
  template <class Visit>
  bool search(const Box& box, Visit visit) const {
    const Box range = cells_of(box);
    for (int row = range.top; row <= range.bottom; ++row) {
      for (int column = range.left; column <= range.right; ++column) {
        for (const Entry& entry : cells[row * columns + column]) {
          if (!entry.box.overlaps(box)) continue;
          const bool met_before = (column > range.left && column_of(entry.box.left) < column) ||
                                  (row > range.top && row_of(entry.box.top) < row);
          if (!met_before && visit(entry)) return true;
        }
      }
    }
    return false;
  }

 private:
  static constexpr int kCellShift = 4;
  static constexpr int kMarginCells = 12;
  static_assert(1 << kCellShift == kCellSize);

  int column_of(int x) const { return std::clamp((x >> kCellShift) + kMarginCells, 0, columns - 1); }
  int row_of(int y) const { return std::clamp((y >> kCellShift) + kMarginCells, 0, rows - 1); }
  Box cells_of(const Box& box) const {
    return {column_of(box.left), row_of(box.top), column_of(box.right), row_of(box.bottom)};
  }

  template <class Change>
  void change_cells(const Instance& instance, int count_change, Change change);

  int columns = 1, rows = 1;
  std::vector<std::vector<Entry>> cells{1};
  std::array<int, Catalog::kMostTypes> counts{};
};

}  // namespace corvaleth
