/*
 * Builds small device folders below the test's temporary directory and compares what
 * has_graphics_card answers for each with the answer expected of it.
 */
#include "platform/sdl/graphics_card.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

#ifdef __linux__
TEST(GraphicsCard, IsSeenByTheDeviceFilesOfItsDriver) {
  struct Case {
    std::vector<std::string> files;  // under a stand-in for /dev
    bool card;
  };
  const std::vector<Case> cases{
      {{}, false},
      {{"null", "tty0"}, false},
      {{"dri/by-path/placeholder"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidia0", "nvidiactl"}, true},
      {{"nvidiactl"}, false},
  };
  for (const Case& test : cases) {
    // The process number keeps test programs that run side by side out of each other's folder.
    const fs::path devices = fs::path(testing::TempDir()) / ("devices " + std::to_string(getpid()));
    // Clears what a broken-off run with the same process number may have left, which would add
    // files to the first case.
    fs::remove_all(devices);
    fs::create_directories(devices);
    for (const std::string& file : test.files) {
      // An ofstream creates no folders, so "dri/card0" needs "dri" made first.
      fs::create_directories((devices / file).parent_path());
      std::ofstream(devices / file).put('\0');
    }
    EXPECT_EQ(has_graphics_card(devices), test.card) << ::testing::PrintToString(test.files);
    fs::remove_all(devices);
  }
}

TEST(GraphicsCard, IsNotThereWhereNoDevicesCanBeRead) {
  EXPECT_FALSE(has_graphics_card(fs::path(testing::TempDir()) / "no such folder"));
}
#endif

}  // namespace
}  // namespace corvaleth
