/*
 * Turns rows of text into a running room and moves the game through it step by step. The rows are
 * joined to a fixed legend and put in the place of rm_level2, which is then started or restarted.
 * The timing helpers all go through step, which advances the machine before the game.
 */
#include "playground.h"

#include <utility>

#include "app/bindings/bindings.h"
#include "catalog/names.h"
#include "catalog/rooms.h"
#include "catalog/sprites/core.h"
#include "catalog/sprites/hero.h"
#include "core/terrain/block.h"

namespace corvaleth {
namespace {

// Ends at "grid" because build appends the rows and the closing "end". The foe's hp must agree
// with kFoeHealth.
constexpr std::string_view kLegend = R"(key # objMainBlock
key = objMainPlatform anchor=corner
key / objMainSlopeRight
key \ objMainSlope
key D objDirtBlock
key I objIceBlock
key M objMudBlock
key X objEnemyLimit
key H objLadder
key T objLadderTop anchor=ceiling
key | objPlatformReverse
key @ objAdventurer
key f objEnemy hp=1000
key m objSolidMoving
key r objRope
grid
)";

Catalog make_catalog() {
  Catalog catalog;
  catalog.first_screen = {352, 224};
  add_names(catalog);
  bind_creatures(catalog);
  bind_flow(catalog);
  catalog.provide<CoopHooks, StagedCoop>();

  for (const TypeId creature : {type::objEnemy, type::objDead, type::objPickup, type::objIceGolem}) {
    catalog.bind_kind<objEntity, objEntity>(creature, {.sprite = sprAdventurerIdle});
  }
  catalog.bind_kind<objSolid, objSolid>(type::objSolidMoving, {.sprite = sprMainBlock});
  for (const TypeId marker : {type::objRope, type::obj_textbox, type::objPieceTrail, type::objArrowBounce}) {
    catalog.bind_kind<Instance>(marker, {.sprite = sprPixel});
  }
  return catalog;
}

}  // namespace

const Catalog& Playground::catalog() {
  // Made on the first call and kept until the process ends, so each test's Game shares it.
  static const Catalog core = make_catalog();
  return core;
}

void Playground::build(const std::vector<std::string>& rows) {
  std::string text(kLegend);
  for (const std::string& row : rows) text += row + "\n";
  game.replace_room(rm_level2, text + "end\n");

  // exchange gives back the old flag: false for a fixture's first build, true for later ones,
  // which find the game already running.
  if (std::exchange(started, true)) {
    game.restart_room();
    step();
  } else {
    game.start(rm_level2);
  }
  step(2);
}

void Playground::build_hall(const std::string& ground) {
  // The blank rows and `ground` make kFloor / kCellSize rows together, which puts the top of the
  // hashes at kFloor.
  std::vector<std::string> rows(kFloor / kCellSize - 1, ".");
  rows.push_back(ground);
  rows.emplace_back(40, '#');
  build(rows);
}

void Playground::step(int count) {
  for (; count > 0; --count) {
    machine.advance_step();
    game.step();
  }
}

bool Playground::step_until(const std::function<bool()>& condition, int most_steps) {
  for (; most_steps > 0 && !condition(); --most_steps) step();
  // Asked once more, so that a condition met by the very last step still counts.
  return condition();
}

std::vector<int> Playground::steps_heard(const std::string& sound, int steps) {
  std::vector<int> heard;
  for (int at = 1; at <= steps; ++at) {
    const int before = machine.mixer.count(sound);
    step();
    // Two starts within one step give one entry.
    if (machine.mixer.count(sound) > before) heard.push_back(at);
  }
  return heard;
}

int Playground::steps_in(State state, int most) {
  int held = 0;
  while (hero().state == state && held < most) {
    step();
    ++held;
  }
  // Zero if he was not in that state to begin with; `most` if he never left it.
  return held;
}

void Playground::tap(Key key, int steps) {
  hold(key);
  step(steps);
  release(key);
  step();
}

}  // namespace corvaleth
