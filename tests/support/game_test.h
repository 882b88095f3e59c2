#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "catalog/rooms.h"
#include "drive/driver.h"

namespace corvaleth {

// The real game on a headless machine, with its saves in memory. Driver has the ways to play it:
//
//   TEST_F(GameTest, HeroRuns) {
//     enter_text("include places/palace.inc\ngrid\n.1......\n########\nend\nput objLevel 24 8");
//     hold(Key::right);
//     step(30);
//     EXPECT_GT(the<objPlayer>().x, 60);
//   }
//
// For another system or display, derive a fixture that hands its options to the constructor.
class GameTest : public testing::Test, public Driver {
 protected:
  explicit GameTest(const HeadlessOptions& options = {}) : Driver(options) {}

  // Enters a room written as in docs/rooms.md, which takes the place of `room` from now on.
  void enter_text(std::string text, RoomId room = rm_level2, int marker = 1);
  // Runs lines as corvaleth-drive does, and answers what they printed.
  std::string run_script(std::string_view lines);

  // The first instance of a family. Throws, and so fails the test, if there is none.
  Instance& the(TypeId family);
  template <class T>
  T& the() {
    return static_cast<T&>(the(type_of<T>));
  }
  int count(TypeId family) { return world().count(family); }

  void save_screenshot(const std::string& path) { screenshot().save_png(path); }
};

}  // namespace corvaleth
