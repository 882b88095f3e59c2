#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>
#include <fstream>

#include "app/game_catalog.h"
#include "core/hero/player.h"
#include "core/save/save.h"
#include "core/worlds.h"
#include "drive/driver.h"
#include "drive/pilot/duellist.h"
#include "platform/clock.h"
#include "platform/desktop/paths.h"
#include "platform/disk_folder.h"
#include "platform/log.h"
#include "platform/sound/software_mixer.h"
#include "platform/sound/source.h"

namespace corvaleth {
namespace {

constexpr int kStoryOver = 46;
constexpr int kStepsToTheFight = 420;  // the fade-in and a boss's cut-in
constexpr int kMeasuredSteps = 1800;
constexpr int kMeasuredFrames = 240;
constexpr int kMeasuredChanges = 10;
constexpr int kTurnSteps = 240;
constexpr int kJumpSteps = 45;
constexpr int kSwordSteps = 20;
constexpr int kTourRounds = 3;
constexpr int kTourFrames = 300;  // in each room

// Time on the processor, which other programs do not lengthen.
double milliseconds_used() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// The mean and the worst of the times between calls of lap().
class Stopwatch {
 public:
  void restart() { began = milliseconds_used(); }
  void lap() {
    const double time = milliseconds_used() - began;
    began += time;
    total += time;
    worst = std::max(worst, time);
    ++laps;
  }
  void report(benchmark::State& state) const {
    state.counters = {{"laps", laps}, {"mean_ms", total / laps}, {"worst_ms", worst}};
  }

 private:
  double began = milliseconds_used();
  double total = 0, worst = 0, laps = 0;
};

// From here on, peak_mebibytes() counts only what is held from now, where the system allows it.
void restart_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double peak_mebibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

std::vector<RoomId> rooms_where(bool (*belongs)(RoomId)) {
  std::vector<RoomId> rooms;
  for (int room = 0; room < number_of(roomEnd); ++room) {
    if (belongs(static_cast<RoomId>(room))) rooms.push_back(static_cast<RoomId>(room));
  }
  return rooms;
}

void skip_story(Game& game) {
  Save(game).set(save_key::dialogue, kStoryOver);
  Save(game).set(save_key::boss_dialogues, kWorlds);
}

// A hero who cannot die runs to and fro, jumping and swinging.
class Romp {
 public:
  explicit Romp(RoomId room, const HeadlessOptions& options = {}) : driver(options) {
    skip_story(driver.game());
    driver.enter(room);
    while (clock < kStepsToTheFight) step();
  }

  void step() {
    const auto set = [this](Key key, bool down) { down ? driver.hold(key) : driver.release(key); };
    const bool going_right = ++clock / kTurnSteps % 3 != 2;
    set(Key::right, going_right);
    set(Key::left, !going_right);
    set(Key::space, clock % kJumpSteps < kJumpSteps / 2);
    set(Key{'Z'}, clock % kSwordSteps == 0);
    set(Key{'E'}, clock % 2 == 0);
    if (auto* hero = driver.world().first<objPlayer>()) hero->hp = hero->max_hp;
    driver.step();
  }

  Driver driver;

 private:
  int clock = 0;
};

RoomId room_of(benchmark::State& state) {
  const auto room = static_cast<RoomId>(state.range(0));
  state.SetLabel(std::string(game_catalog().rooms.name(room)));
  return room;
}

// With its draw events, but no pixels. The worst leaves out the steps that change the room.
void step_in_room(benchmark::State& state) {
  Romp romp(room_of(state));
  Stopwatch watch;
  for ([[maybe_unused]] auto step : state) {
    const Ref<> level = romp.driver.world().first(type::objLevel);
    romp.step();
    level ? watch.lap() : watch.restart();
  }
  watch.report(state);
}

// Every step from the fade-in to the boss's death, the phantoms of the last fight included.
void whole_fight(benchmark::State& state, bool with_frames) {
  Driver driver;
  skip_story(driver.game());
  for (const auto& ability : {save_key::bow_unlocked, save_key::dash_unlocked, save_key::jump_attack_unlocked,
                              save_key::triple_arrow_unlocked, save_key::fire_arrow_unlocked}) {
    Save(driver.game()).set(ability, true);
  }
  driver.game().service<Logbook>().top_up = true;
  driver.enter(room_of(state));

  Screenshot picture = driver.screenshot();
  Stopwatch watch;
  driver.after_step = [&] {
    if (with_frames) picture.redraw(driver.game().frame());
    watch.lap();
  };
  for ([[maybe_unused]] auto fight : state) Duellist(driver).win();
  watch.report(state);
}

void step_and_frame_in_software(benchmark::State& state) {
  Romp romp(room_of(state));
  Screenshot picture = romp.driver.screenshot();
  for ([[maybe_unused]] auto step : state) {
    romp.step();
    picture.redraw(romp.driver.game().frame());
  }
}

// Out of a room and into it again, with its first step.
void room_change(benchmark::State& state) {
  Romp romp(room_of(state));
  for ([[maybe_unused]] auto change : state) {
    romp.driver.game().restart_room();
    romp.driver.step(2);
  }
}

// Keeps nothing, as the game's own log writes the debug output nowhere unless asked.
class QuietLog final : public Log {
 public:
  void debug(std::string_view) override {}
  void warning(std::string_view) override {}
};

// Through every room with every frame drawn; an iteration is one round. The times are those of entering a
// room and drawing its first frame, for which a new place's sheets must be read. Run it alone for its memory:
// the peak of each round, which a later round should not exceed. The sounds go through the game's own mixer,
// drawn on as a sound device would, and the test machine's log lets its lines go, so that what is measured is
// what the game holds.
void tour(benchmark::State& state) {
  DiskFolder data(data_folder());
  QuietLog quiet;
  SoftwareMixer voices(data, quiet);
  Romp romp(rm_town, {.mixer = &voices});
  std::vector<float> heard(static_cast<std::size_t>(kSampleRate / kStepsPerSecond * kSpeakers));
  Screenshot picture = romp.driver.screenshot();
  Stopwatch watch;
  std::vector<double> peaks;
  for ([[maybe_unused]] auto round : state) {
    restart_peak();
    for (const RoomId room : rooms_where(is_play_room)) {
      watch.restart();
      romp.driver.enter(room);
      for (int frame = 0; frame < kTourFrames; ++frame) {
        picture.redraw(romp.driver.game().frame());
        if (frame == 0) watch.lap();
        romp.step();
        voices.render(heard);
      }
      romp.driver.machine().log.lines.clear();
    }
    peaks.push_back(peak_mebibytes());
  }
  watch.report(state);
  for (std::size_t round = 0; round < peaks.size(); ++round) {
    state.counters["round" + std::to_string(round + 1) + "_MiB"] = peaks[round];
  }
}

template <bool (*belongs)(RoomId)>
void in_every(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond);
  for (const RoomId room : rooms_where(belongs)) benchmark->Arg(number_of(room));
}

BENCHMARK(step_in_room)->Apply(in_every<is_play_room>)->Iterations(kMeasuredSteps);
BENCHMARK(step_and_frame_in_software)->Apply(in_every<is_play_room>)->Iterations(kMeasuredFrames);
BENCHMARK_CAPTURE(whole_fight, steps, false)->Apply(in_every<is_boss_room>)->Iterations(1);
BENCHMARK_CAPTURE(whole_fight, frames, true)->Apply(in_every<is_boss_room>)->Iterations(1);
BENCHMARK(room_change)->Apply(in_every<is_play_room>)->Iterations(kMeasuredChanges);
BENCHMARK(tour)->Unit(benchmark::kSecond)->Iterations(kTourRounds);

}  // namespace
}  // namespace corvaleth
