#include <benchmark/benchmark.h>

#include <chrono>

#include "app/game_catalog.h"
#include "core/hero/player.h"
#include "core/save/save.h"
#include "core/worlds.h"
#include "drive/driver.h"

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

// A hero who cannot die runs to and fro, jumping and swinging.
class Romp {
 public:
  explicit Romp(RoomId room) {
    Save(driver.game()).set(save_key::dialogue, kStoryOver);
    Save(driver.game()).set(save_key::boss_dialogues, kWorlds);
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
  std::chrono::duration<double, std::milli> worst{};
  for ([[maybe_unused]] auto step : state) {
    const Ref<> level = romp.driver.world().first(type::objLevel);
    const auto began = std::chrono::steady_clock::now();
    romp.step();
    if (level) worst = std::max<decltype(worst)>(worst, std::chrono::steady_clock::now() - began);
  }
  state.counters["worst_ms"] = worst.count();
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

void in_every_play_room(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond);
  for (int room = 0; room < number_of(roomEnd); ++room) {
    if (is_play_room(static_cast<RoomId>(room))) benchmark->Arg(room);
  }
}

BENCHMARK(step_in_room)->Apply(in_every_play_room)->Iterations(kMeasuredSteps);
BENCHMARK(step_and_frame_in_software)->Apply(in_every_play_room)->Iterations(kMeasuredFrames);
BENCHMARK(room_change)->Apply(in_every_play_room)->Iterations(kMeasuredChanges);

}  // namespace
}  // namespace corvaleth
