#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvaleth {

struct SavedWorld {
  std::string name;
  std::string data;  // "" until it is first saved

  bool operator==(const SavedWorld&) const = default;
};

// A world of one copy's list, and what that copy did to it since it last read or wrote the file.
struct ListedWorld {
  SavedWorld world;
  std::optional<std::size_t> in_file;  // its place in the list as then read or written; none if made since
  bool saved_here = false;             // saved over since then
};

// Two copies of the game that share a folder each keep the list, so each takes in what the other wrote before
// it writes the file. `before` is the file as this copy last read or wrote it, `after` the file as it is now.
//
// A world that the other copy added stays, as does one that only this copy added. A world that only one copy
// changed or deleted keeps that change. Where both changed one world, this copy's change, the one being saved
// now, wins: a world that this copy deleted stays deleted, and one that it saved over keeps what it saved,
// even if the other copy deleted it. The list keeps the file's order, then this copy's own worlds.
struct MergedWorlds {
  std::vector<ListedWorld> worlds;                   // their places in the file now `after`
  std::vector<std::optional<std::size_t>> place_of;  // for each of this copy's worlds: none if it is gone
};
MergedWorlds merge_worlds(const std::vector<SavedWorld>& before, const std::vector<ListedWorld>& ours,
                          const std::vector<SavedWorld>& after);

}  // namespace corvaleth
