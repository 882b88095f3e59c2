#include <benchmark/benchmark.h>

#include "catalog/rooms.h"
#include "catalog/sprites/hero.h"
#include "core/physics/entity.h"
#include "drive/driver.h"

namespace corvaleth {
namespace {

constexpr int kMovers = 200;
constexpr int kColumns = 200;
constexpr int kHallRows = 12;

// A closed hall on as many rows of solid tiles as it takes.
std::string hall_of(int tiles) {
  const std::string solid = std::string(kColumns, '#') + "\n";
  std::string text = "include legend.inc\ninclude places/town.inc\ngrid\n" + solid;
  for (int row = 0; row < kHallRows; ++row) text += "#" + std::string(kColumns - 2, '.') + "#\n";
  for (int row = 1; row < tiles / kColumns; ++row) text += solid;
  return text + "end\n";
}

// A whole step, its draw events included, of creatures that run, fall, land and bounce off walls.
void step_with_movers(benchmark::State& state) {
  Driver driver;
  driver.game().replace_room(rm_level2, hall_of(static_cast<int>(state.range(0))));
  driver.enter(rm_level2);

  std::vector<objEntity*> movers;
  for (int made = 0; made < kMovers; ++made) {
    auto& mover = driver.world().spawn<objEntity>(40 + made * 15, 100 + made % 90);
    mover.sprite_index = sprAdventurerRun;
    mover.move_x = made % 2 == 0 ? 1 : -1;
    mover.fall_damage = 0;
    movers.push_back(&mover);
  }

  std::size_t jumper = 0;
  for ([[maybe_unused]] auto step : state) {
    for (objEntity* mover : movers) {
      if (mover->collide_x) mover->move_x = -mover->move_x;
    }
    for (int jumps = 0; jumps < 2; ++jumps) movers[++jumper % movers.size()]->move_jump = 1;
    driver.step();
  }
}
BENCHMARK(step_with_movers)->ArgName("tiles")->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvaleth
