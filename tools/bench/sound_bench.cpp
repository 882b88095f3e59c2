#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/sounds.h"
#include "core/settings/volumes.h"
#include "core/sound.h"
#include "drive/driver.h"

namespace corvaleth {
namespace {

namespace fs = std::filesystem;

// A "music.ini" of that many bytes: the volumes, then keys that the game does not know.
std::string music_file(std::size_t size) {
  std::string text = "[save1]\nmaster volume=0.8\nsfx volume=0.5\n";
  for (int key = 0; text.size() + 12 <= size; ++key) text += "k" + std::to_string(1'000'000 + key) + "=1\n";
  return text;
}

// Runs `sound` once an iteration in a game whose save folder holds such a "music.ini".
template <class Sound>
void with_volumes_on_disk(benchmark::State& state, Sound sound) {
  const fs::path root = fs::temp_directory_path() / ("corvaleth-bench-" + std::to_string(getpid()));
  fs::create_directories(root);
  std::ofstream(root / "music.ini") << music_file(static_cast<std::size_t>(state.range(0)));
  {
    Driver driver(HeadlessOptions{.save_folder = root.string()});
    for ([[maybe_unused]] auto once : state) sound(driver.game());
  }
  fs::remove_all(root);
}

// Each effect reads the volumes, so this is what a large settings file costs every sword blow.
void effect_with_volumes_on_disk(benchmark::State& state) {
  with_volumes_on_disk(state, [](Game& game) { scr_play_sfx_loud(game, sndChest); });
}
BENCHMARK(effect_with_volumes_on_disk)
    ->ArgName("bytes")
    ->Arg(100)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);

// The reading alone: a look at the file's stamp while it is unchanged.
void volumes_on_disk(benchmark::State& state) {
  with_volumes_on_disk(state, [](Game& game) { benchmark::DoNotOptimize(volumes(game)); });
}
BENCHMARK(volumes_on_disk)->ArgName("bytes")->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvaleth
