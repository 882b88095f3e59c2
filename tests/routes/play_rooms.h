/*
 * Helpers shared by the route tests that pick rooms out of the catalogue, name test cases after
 * them and load their scripts. A room's catalogue name is both the suffix of its test and the name
 * of its route file, so renaming a room means renaming that file.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "app/game_catalog.h"
#include "core/worlds.h"
#include "platform/desktop/paths.h"
#include "platform/disk_folder.h"

namespace corvaleth {

inline std::string name_of(RoomId room) { return std::string(game_catalog().rooms.name(room)); }

inline std::string name_of_test(const testing::TestParamInfo<RoomId>& test) { return name_of(test.param); }

// Takes a plain function pointer, so a lambda passed here must capture nothing.
inline std::vector<RoomId> rooms_where(bool (*belongs)(RoomId)) {
  std::vector<RoomId> rooms;
  for (int number = 0; number < game_catalog().rooms.end(); ++number) {
    if (belongs(static_cast<RoomId>(number))) rooms.push_back(static_cast<RoomId>(number));
  }
  return rooms;
}

// The lines of the driver script that plays a room; none if it is missing.
inline std::vector<std::string> route_of(RoomId room) {
  const std::string file = "routes/" + name_of(room) + ".txt";
  std::istringstream text(DiskFolder(beside_program("test-data")).read(file).value_or(""));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

}  // namespace corvaleth
