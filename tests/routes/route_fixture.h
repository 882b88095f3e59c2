#pragma once

#include <fmt/core.h>

#include "drive/pilot/pilot.h"
#include "drive/script.h"
#include "routes/play_rooms.h"
#include "runtime/load_error.h"
#include "support/flow_test.h"

namespace corvaleth {

// Plays routes as a player would: stuck or dead, he takes the level or the fight again from its start.
// --gtest_random_seed=N gives the game other luck.
class RouteFixture : public FlowTest {
 protected:
  static constexpr int kFadeSteps = 300;

  RouteFixture() : FlowTest({.seed = static_cast<std::uint64_t>(GTEST_FLAG_GET(random_seed)) + 1}) {}

  static bool sets_the_stage(const std::string& line) {
    Words words(line);
    return words.take("save") || words.take("room");
  }

  // The route of the room that he is in, less the lines that set its stage.
  void play_route() {
    const RoomId room = room_id();
    std::string lines;
    for (const std::string& line : route_of(room)) lines += sets_the_stage(line) ? "\n" : line + "\n";
    play_room(lines, name_of(room) + ".txt");
  }

  // Plays those lines in the room that he is in, and takes the room again from its start, twice at most,
  // should he die or get stuck there.
  void play_room(const std::string& lines, const std::string& name) {
    constexpr int kMostTries = 3;

    const RoomId room = room_id();
    for (int tries = 1;; ++tries) {
      try {
        return script.run(lines, name);
      } catch (const LoadError& error) {
        if (tries == kMostTries || room_id() != room) throw;
        fmt::print("{}; he tries again\n", error.what());
        start_over();
      }
    }
  }

  Script script{*this};

 private:
  void start_over() {
    constexpr int kRestartRow = 4;
    constexpr int kMenuDelay = 20;

    const Ref<> old_level = &the(type::objLevel);
    Pilot(*this).step({});
    if (count(type::objPlayer) > 0) {
      tap(Key{'P'});
      step(kMenuDelay);
      for (int row = 0; row < kRestartRow; ++row) tap(Key::down);
      tap(Key::enter);
    }
    if (!step_until([&] { return !old_level && count(type::objPlayer) > 0; }, 2 * kFadeSteps))
      throw std::runtime_error("the level does not start again");
  }
};

}  // namespace corvaleth
