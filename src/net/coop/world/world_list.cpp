#include "net/coop/world/world_list.h"

#include <algorithm>
#include <compare>

namespace corvaleth {
namespace {

// Past this many pairs to weigh, the worlds after the start that both lists share are not paired: both
// copies' are kept, so that none is lost, though one may then show twice. No list that a player makes comes
// near it.
constexpr std::size_t kMostPairs = std::size_t{1} << 18;

// Pairs each world of an earlier version of the list with the same world in a later one, or with none where
// the later one has lost it. Worlds are only ever added at the end, removed, or saved over in place, so those
// that stay keep their order. Of the ways to pair them in order by name, the one that finds the most worlds
// unchanged, then the most worlds, is taken: two worlds of one name that both changed may be taken for each
// other.
std::vector<std::optional<std::size_t>> pair_up(const std::vector<SavedWorld>& before,
                                                const std::vector<SavedWorld>& after) {
  std::vector<std::optional<std::size_t>> partner(before.size());
  std::size_t start = 0;
  for (; start < before.size() && start < after.size() && before[start] == after[start]; ++start) {
    partner[start] = start;
  }
  const std::size_t rows = before.size() - start;
  const std::size_t columns = after.size() - start;
  if (rows * columns > kMostPairs) return partner;

  struct Score {
    std::size_t unchanged = 0;
    std::size_t worlds = 0;
    auto operator<=>(const Score&) const = default;
  };
  // The best pairing of the worlds from `row` on with those from `column` on.
  std::vector<Score> best((rows + 1) * (columns + 1));
  const auto at = [&](std::size_t row, std::size_t column) -> Score& {
    return best[row * (columns + 1) + column];
  };
  const auto paired = [&](std::size_t row, std::size_t column) -> std::optional<Score> {
    const SavedWorld& earlier = before[start + row];
    const SavedWorld& later = after[start + column];
    if (earlier.name != later.name) return std::nullopt;
    Score score = at(row + 1, column + 1);
    ++score.worlds;
    if (earlier.data == later.data) ++score.unchanged;
    return score;
  };
  for (std::size_t row = rows; row-- > 0;) {
    for (std::size_t column = columns; column-- > 0;) {
      at(row, column) =
          std::max({at(row + 1, column), at(row, column + 1), paired(row, column).value_or(Score{})});
    }
  }
  for (std::size_t row = 0, column = 0; row < rows && column < columns;) {
    if (paired(row, column) == at(row, column)) {
      partner[start + row] = start + column;
      ++row;
      ++column;
    } else if (at(row + 1, column) == at(row, column)) {
      ++row;
    } else {
      ++column;
    }
  }
  return partner;
}

}  // namespace

MergedWorlds merge_worlds(const std::vector<SavedWorld>& before, const std::vector<ListedWorld>& ours,
                          const std::vector<SavedWorld>& after) {
  std::vector<std::optional<std::size_t>> earlier(after.size());  // its place before, for each world now
  const std::vector<std::optional<std::size_t>> partner = pair_up(before, after);
  for (std::size_t place = 0; place < before.size(); ++place) {
    if (partner[place]) earlier[*partner[place]] = place;
  }
  std::vector<std::optional<std::size_t>> ours_of(before.size());  // what this copy still holds of each
  for (std::size_t index = 0; index < ours.size(); ++index) {
    if (ours[index].in_file) ours_of[*ours[index].in_file] = index;
  }

  MergedWorlds merged{.place_of = std::vector<std::optional<std::size_t>>(ours.size())};
  for (std::size_t place = 0; place < after.size(); ++place) {
    const std::optional<std::size_t> was = earlier[place];
    const std::optional<std::size_t> mine = was ? ours_of[*was] : std::nullopt;
    if (was && !mine) continue;  // this copy deleted it
    if (mine) merged.place_of[*mine] = merged.worlds.size();
    if (mine && ours[*mine].saved_here) {
      merged.worlds.push_back({ours[*mine].world, place, true});
    } else {
      merged.worlds.push_back({after[place], place});
    }
  }
  for (std::size_t index = 0; index < ours.size(); ++index) {
    const ListedWorld& world = ours[index];
    // One that the other copy deleted is gone, unless this copy saved over it.
    if (merged.place_of[index] || (world.in_file && !world.saved_here)) continue;
    merged.place_of[index] = merged.worlds.size();
    merged.worlds.push_back({world.world, std::nullopt, world.saved_here});
  }
  return merged;
}

}  // namespace corvaleth
