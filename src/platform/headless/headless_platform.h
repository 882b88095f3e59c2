#pragma once

#include <memory>
#include <string>

#include "platform/desktop/paths.h"
#include "platform/disk_folder.h"
#include "platform/headless/collecting_log.h"
#include "platform/headless/manual_clock.h"
#include "platform/headless/recording_mixer.h"
#include "platform/headless/recording_services.h"
#include "platform/headless/scripted_window.h"
#include "platform/memory_folder.h"
#include "platform/platform.h"
#include "platform/simulated_network.h"

namespace corvaleth {

struct HeadlessOptions {
  std::uint64_t seed = 1;
  Size display{1920, 1080};
  SystemType system = SystemType::gnu_linux;
  std::int64_t system_version = 0;
  std::string save_folder;          // empty: the saves are kept in memory
  DiskCalls* save_calls = nullptr;  // between the save folder on disk and the system, if not the system's own

  // Machines that share an internet can meet, and its owner advances it. Without one, the machine has its
  // own.
  SimulatedInternet* internet = nullptr;
  std::string address = "10.0.0.1";

  // Real parts to use. The window and the log work beside the deterministic ones, the others in their place.
  Window* window = nullptr;
  Log* log = nullptr;
  Clock* clock = nullptr;
  Mixer* mixer = nullptr;
  Network* network = nullptr;
};

// A whole machine that touches nothing outside the process, and does the same every time.
class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(const HeadlessOptions& options = {});
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // What a game is given.
  Platform platform();
  Folder& saves() { return disk_saves ? static_cast<Folder&>(*disk_saves) : memory_saves; }

  // Lets the time of one step pass.
  void advance_step();

  HeadlessOptions options;  // a change of system shows in the next game
  ManualClock clock;
  ScriptedWindow window;
  RecordingMixer mixer;
  RecordingServices services;
  CollectingLog log;
  DiskFolder data{data_folder()};
  MemoryFolder memory_saves;
  SimulatedInternet own_internet;
  SimulatedNetwork network;

 private:
  std::unique_ptr<DiskFolder> disk_saves;
};

}  // namespace corvaleth
