/*
 * Binds the script's commands to the pilot, the duellist and the chart. A handler reads its words,
 * makes a Pilot for that one errand and lets its ScriptErrors through. Since such a Pilot lives no
 * longer than its errand, the stalls of one command do not weigh on the next; what has to last,
 * the top-up switch and the counts for `report`, sits in the game's Logbook.
 */
#include <fmt/core.h>

#include "drive/pilot/duellist.h"
#include "drive/pilot/pilot.h"
#include "drive/script.h"

namespace corvaleth {
namespace {

// May run the game for up to a second until a hero appears, so an instance found before this call
// may be gone after it.
const objPlayer& the_hero(Driver& driver) {
  World& world = driver.world();
  if (!driver.step_until([&world] { return world.exists(type::objPlayer); }, kStepsPerSecond)) {
    throw ScriptError("there is no hero");
  }
  return *world.first<objPlayer>();
}

Cell read_cell(Words& words) {
  const int column = words.integer(kAllCells.left, kAllCells.right);
  return {column, words.integer(kAllCells.top, kAllCells.bottom)};
}

Instance* nearest(Driver& driver, TypeId family) {
  const objPlayer& hero = the_hero(driver);
  return driver.world().nearest(family, hero.x, hero.y);
}

Instance& read_nearest(Driver& driver, Words& words) {
  Instance* found = nearest(driver, words.type());
  if (!found) throw ScriptError("there is none of that type");
  return *found;
}

void go(Script& script, Words& words) {
  Pilot pilot(script.driver);
  if (words.number_follows()) {
    pilot.go_to(read_cell(words));
  } else {
    pilot.go_to(read_nearest(script.driver, words));
  }
}

void fight(Script& script, Words& words) {
  const TypeId family = words.type();
  const bool all_near = words.number_follows();
  // Without a range the bound is infinite and one foe is fought; with one, the nearest is sought
  // afresh from where each fight left him, until none is within it.
  const double range = all_near ? words.number() : HUGE_VAL;
  do {
    Instance* foe = nearest(script.driver, family);
    if (!foe || the_hero(script.driver).distance_to(*foe) > range) return;
    Pilot(script.driver).fight(*foe);
  } while (all_near);
}

void shoot_open(Script& script, Words& words) { Pilot(script.driver).shoot_open(read_cell(words)); }

void loot(Script& script, Words& /*words*/) { Pilot(script.driver).loot(); }

void win_fight(Script& script, Words& /*words*/) { Duellist(script.driver).win(); }

void crash_down(Script& script, Words& /*words*/) { Pilot(script.driver).crash_down(); }

void listen(Script& script, Words& /*words*/) { Pilot(script.driver).listen(); }

void top_up(Script& script, Words& words) {
  script.driver.game().service<Logbook>().top_up = words.one_of({"off", "on"}) == 1;
}

void report(Script& script, Words& /*words*/) {
  Logbook& logbook = script.driver.game().service<Logbook>();
  script.print(
      fmt::format(R"({{"seconds":{},"damage":{:.0f}}})", logbook.steps / kStepsPerSecond, logbook.damage));
  // Starts the counts again from zero but keeps the switch, which a plain reset would turn off.
  logbook = {.top_up = logbook.top_up};
}

void expect_no_pockets(Script& script, Words& words) {
  const Cell goal = cell_of(read_nearest(script.driver, words));
  const std::vector<Cell> pockets = Chart(script.driver).pockets(cell_of(the_hero(script.driver)), goal);
  if (pockets.empty()) return;
  throw ScriptError(fmt::format("no way leads on from {} cells, such as {} {}", pockets.size(),
                                pockets[0].column, pockets[0].row));
}

constexpr Command kCommands[] = {
    {"go", "COLUMN ROW, or TYPE", go},
    {"fight", "TYPE [RANGE]", fight},
    {"win-fight", "", win_fight},
    {"crash-down", "", crash_down},
    {"shoot-open", "COLUMN ROW", shoot_open},
    {"loot", "", loot},
    {"listen", "", listen},
    {"top-up", "on|off", top_up},
    {"report", "", report},
    {"expect no-pockets", "TYPE", expect_no_pockets},
};

}  // namespace

// The table has static storage, so the span stays valid.
std::span<const Command> pilot_commands() { return kCommands; }

}  // namespace corvaleth
