// The commands that make the tutorial ghosts' recordings.

#include <fstream>

#include "core/hero/player.h"
#include "drive/script.h"
#include "story/tutorial/recording.h"

namespace corvaleth {
namespace {

// Held as a service of the game, so that record, the step hook and stop_recording all work on the
// same Take.
struct Take {
  std::string path;  // empty while nothing is being recorded
  Recording frames;
  std::function<void()> after_step;  // the driver's own
};

void record(Script& script, Words& words) {
  Driver& driver = script.driver;
  Take& take = driver.game().service<Take>();
  if (!take.path.empty()) throw ScriptError("a recording is running already");
  take = {words.text(), {}, driver.after_step};
  // The hook looks the Take up at each step and ends by calling the hook it replaced. A step
  // without a hero in the world adds no frame.
  driver.after_step = [&driver, before = driver.after_step] {
    if (const auto* hero = driver.world().first<objPlayer>()) {
      driver.game().service<Take>().frames.push_back(ghost_frame_of(*hero));
    }
    if (before) before();
  };
}

void stop_recording(Script& script, Words&) {
  // Emptied before the file is written, so a failed write still lets the next recording start.
  const Take take = std::exchange(script.driver.game().service<Take>(), {});
  if (take.path.empty()) throw ScriptError("no recording is running");
  script.driver.after_step = take.after_step;
  std::ofstream file(take.path);
  // std::endl flushes, so the check below sees a failed write.
  file << encode_recording(take.frames) << std::endl;
  if (!file) throw ScriptError("cannot write " + take.path);
}

constexpr Command kCommands[] = {
    {"record", "FILE", record},
    {"stop-recording", "", stop_recording},
};

}  // namespace

std::span<const Command> recording_commands() { return kCommands; }

}  // namespace corvaleth
