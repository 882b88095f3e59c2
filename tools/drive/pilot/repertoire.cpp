/*
 * Lists the manoeuvres worth trying from where the hero stands; it neither plays nor judges them.
 * `ways_on` follows the chart's way and adds walks, climbs, strokes and jumps to the landings on
 * it, with rides, springs, ropes and dashes after them. The other lists do without the chart:
 * blows at a foe, ways to pass the time, and random tries. Entries near the front are tried first,
 * so the plainest moves stand there.
 */
#include "drive/pilot/repertoire.h"

#include "core/save/save.h"

namespace corvaleth {
namespace {

using Kind = Manoeuvre::Kind;
using List = std::vector<Manoeuvre>;

constexpr int kWayLength = 48;  // cells of the chart's way that are looked at
constexpr int kWalkCells = 4;
constexpr int kStepsPerCell = 14;
constexpr int kMostLandings = 4;
constexpr double kMoverRange = 190;
constexpr double kRopeRange = 230;
constexpr int kDashCharge = 23;
constexpr int kWildTries = 30;

struct JumpStyle {
  bool run_up;
  int jump_steps;
  int second_jump;
  int steer_after;
};

constexpr JumpStyle kStepOff{true, 0, 0, 0};
// Other functions pick from these by index: 0 is the full jump with a run-up, 1 the same from a
// standstill, 3 and 4 the two with a second jump at 32 and at 22. Changing the order changes
// swings, dashes, rides, leaps and biding.
constexpr JumpStyle kJumpStyles[] = {{true, 24, 0, 0},    {false, 24, 0, 0},  {true, 8, 0, 0},
                                     {true, 24, 32, 0},   {false, 24, 22, 0}, {true, 24, 44, 0},
                                     {false, 24, 22, 16}, {false, 4, 0, 0}};
constexpr JumpStyle kBounceStyles[] = {{false, 14, 0, 0}, {false, 14, 32, 0}, {false, 24, 32, 20}};

Manoeuvre jump_to(Point target, const JumpStyle& style, Instance* follow = nullptr) {
  return {.kind = Kind::jump,
          .target = target,
          .follow = follow,
          .run_up = style.run_up,
          .jump_steps = style.jump_steps,
          .second_jump = style.second_jump,
          .steer_after = style.steer_after};
}

Manoeuvre walk_to(Point target, int cells) {
  return {.kind = Kind::walk, .target = target, .steps = cells * kStepsPerCell};
}

// The special move of that key's weapon, from a standstill.
Manoeuvre charge_at(Point target, Key key) {
  constexpr int kTurn = 2, kHold = 30, kUntilItIsOver = 64;
  // Step 0 turns him, the key is down from step 2 to step 31, and the manoeuvre lasts until step
  // 64 so the move can run its course.
  return {.kind = Kind::charge, .target = target, .steps = kUntilItIsOver, .extra = {key, kTurn, kHold}};
}

void add_jumps(List& list, const objPlayer& hero, Point target, Instance* follow = nullptr) {
  // y grows downward, so this target lies below him: he can drop through a platform if it is
  // nearly under him, or step off the edge.
  if (target.y > hero.y) {
    if (std::abs(target.x - hero.x) < 3 * kCellSize)
      list.push_back({.kind = Kind::drop, .target = target, .follow = follow});
    list.push_back(jump_to(target, kStepOff, follow));
  }
  for (const JumpStyle& style : kJumpStyles) list.push_back(jump_to(target, style, follow));
}

void add_wall_climbs(List& list, Point target) {
  for (const int second_jump : {0, 22}) {
    // The chart is not asked which side the wall is on; both are tried.
    for (const int lean : {-1, 1}) {
      list.push_back({.kind = Kind::jump,
                      .target = target,
                      .jump_steps = 24,
                      .second_jump = second_jump,
                      .lean = lean,
                      .hug_wall = true});
    }
  }
}

void add_swings(List& list, Point target) {
  for (const int grab : {12, 24, 36}) {
    for (const int steps : {40, 55, 70, 90}) {
      Manoeuvre swing = jump_to(target, kJumpStyles[0]);
      // 14 steps after the rope key comes up: pressed at 12 and held for 40, it is let go at 52
      // and the jump comes at 66.
      swing.second_jump = grab + steps + 14;
      swing.extra = {kRopeKey, grab, steps};
      list.push_back(swing);
    }
  }
}

void add_dashes(List& list, Point target) {
  for (const int charge_from : {0, 8}) {
    for (const int second_jump : {0, 62}) {
      Manoeuvre dash = jump_to(target, kJumpStyles[0]);
      dash.second_jump = second_jump;
      dash.extra = {kSwordKey, charge_from, kDashCharge};
      list.push_back(dash);
    }
  }
}

void add_bounces(List& list, const objPlayer& hero, Point target) {
  for (const TypeId family : kSpringFamilies) {
    for (Instance* spring : hero.all_in(Circle{hero.x, hero.y, kMoverRange / 2}, family)) {
      for (const JumpStyle& style : kBounceStyles) {
        list.push_back(jump_to(target, style));
        list.back().by_way_of = spring;
      }
    }
  }
}

// The first cell of each stretch of floor along the way, and one further in.
std::vector<Cell> landings(const Chart& chart, const std::vector<Cell>& way, std::size_t from) {
  std::vector<Cell> found;
  int on_floor = 0;
  for (std::size_t at = from; at < way.size() && std::ssize(found) < kMostLandings; ++at) {
    const bool holds = chart.is_floor(way[at]) || chart.is_ladder(way[at]) || chart.is_water(way[at]);
    on_floor = holds ? on_floor + 1 : 0;
    // With floor in cells 4 to 8 of the way this takes cells 4 and 6: the very edge, and a spot
    // with some room for error.
    if (on_floor == 1 || on_floor == 3) found.push_back(way[at]);
  }
  // Keeps the result filled for any way that has cells; `ways_on` reads its first entry unasked.
  if (found.empty() && !way.empty()) found.push_back(way.back());
  return found;
}

void add_rides(List& list, const objPlayer& hero) {
  for (const TypeId family : {type::objSolidMoving, type::objSemiSolidMoving}) {
    for (Instance* block : hero.all_in(Circle{hero.x, hero.y, kMoverRange}, family)) {
      const Box box = block->bbox();
      const Point middle{(box.left + box.right) / 2.0, box.top - 1.0};
      // On the block he stands on, only a lift is worth an entry: the target one cell up or down
      // tells `Hands` which key to press. Other blocks are jumped to if they moved in the last
      // step or are lifts.
      if (hero.place_meeting(hero.x, hero.y + 1, *block)) {
        if (!block->is_a(type::objLift) && !block->is_a(type::objLift_Once)) continue;
        for (const int way : {-1, 1})
          list.push_back({.kind = Kind::ride_lift, .target = {hero.x, hero.y + way * kCellSize}});
      } else if (block->x != block->xprevious || block->y != block->yprevious || block->is_a(type::objLift) ||
                 block->is_a(type::objLift_Once)) {
        for (const JumpStyle& style : {kStepOff, kJumpStyles[0], kJumpStyles[1], kJumpStyles[3]}) {
          list.push_back(jump_to(middle, style, block));
        }
      }
    }
  }
}

}  // namespace

// The middle of the cell, just above its lower edge: for column 3 and row 5, x is 3.5 cells and y
// one less than 6 cells.
Point foothold_in(Cell cell) { return {(cell.column + 0.5) * kCellSize, (cell.row + 1.0) * kCellSize - 1}; }

std::vector<Manoeuvre> ways_on(const objPlayer& hero, const Chart& chart) {
  const Cell here = cell_of(hero);
  const std::vector<Cell> way = chart.way_from(here, kWayLength);
  if (way.empty()) return {};
  const auto stretch = [&way](auto belongs) {
    return std::find_if_not(way.begin(), way.end(), belongs) - way.begin();
  };

  List list;
  const auto floor = stretch([&](Cell cell) { return chart.is_floor(cell); });
  // Longest first, halved each time: on four or more cells of floor he is offered 4, 2 and 1, each
  // with time for one cell more.
  for (auto cells = std::min<std::ptrdiff_t>(floor, kWalkCells); cells > 0; cells /= 2) {
    list.push_back(walk_to(foothold_in(way[cells - 1]), static_cast<int>(cells) + 1));
  }
  if (const auto rungs = stretch([&](Cell cell) { return cell.column == way[0].column; });
      rungs > 0 && (chart.is_ladder(way[0]) || chart.is_ladder(here))) {
    const auto cells = std::min<std::ptrdiff_t>(rungs, kWalkCells);
    list.push_back({.kind = Kind::climb,
                    .target = foothold_in(way[cells - 1]),
                    .steps = static_cast<int>(cells + 1) * kCellSize});
  }
  if (hero.in_water) {
    for (const std::size_t ahead : {3, 6, 1}) {
      list.push_back(
          {.kind = Kind::swim, .target = foothold_in(way[std::min(ahead, way.size() - 1)]), .steps = 36});
    }
  }

  // On a long floor the landings begin at its fourth cell, so there are jumps along the floor too;
  // on a short one they begin past its end.
  const std::vector<Cell> targets = landings(chart, way, floor > kWalkCells ? kWalkCells - 1 : floor);
  for (const Cell cell : targets) add_jumps(list, hero, foothold_in(cell));
  add_rides(list, hero);

  const bool can_dash = Save(hero.game()).get(save_key::dash_unlocked);
  const Instance* rope = hero.world().nearest(type::objRope, hero.x, hero.y);
  if (can_dash && targets[0].row == here.row) list.push_back(charge_at(foothold_in(targets[0]), kSwordKey));
  for (const Cell cell : targets) {
    add_bounces(list, hero, foothold_in(cell));
    if (here.row - cell.row > 2) add_wall_climbs(list, foothold_in(cell));
    if (rope && hero.distance_to(*rope) < kRopeRange) add_swings(list, foothold_in(cell));
    if (can_dash && std::abs(cell.column - here.column) > 2 * kWalkCells) add_dashes(list, foothold_in(cell));
  }
  return list;
}

std::vector<Manoeuvre> attacks_on(const objPlayer& hero, Instance& foe) {
  const Point at{foe.x, foe.y};
  List list;
  for (const int steps : {56, 24})
    list.push_back({.kind = Kind::strike, .target = at, .follow = &foe, .steps = steps});
  if (hero.ranged_weapon) list.push_back({.kind = Kind::shoot, .target = at, .follow = &foe, .steps = 48});
  if (foe.y < hero.y - kCellSize) {
    for (const int strike_at : {6, 16}) {
      // The foe is overhead: he jumps to land a cell short of it, at his own height, and strikes
      // on the way, early or late.
      Manoeuvre leap = jump_to({foe.x - sign(foe.x - hero.x) * kCellSize, hero.y}, kJumpStyles[1]);
      leap.extra = {kSwordKey, strike_at, 2};
      list.push_back(leap);
    }
  }
  return list;
}

Manoeuvre jump_attack_on(Point floor) {
  constexpr JumpStyle kTwoHops{false, 10, 14, 0};
  constexpr int kUntilFloorGives = 80;
  Manoeuvre leap = jump_to(floor, kTwoHops);
  // The second jump at step 14 is possible since the first press ends after 10; the sword follows
  // at 22.
  leap.extra = {kSwordKey, kTwoHops.second_jump + 8, 2};
  // The least length; without it the manoeuvre could end on a foothold 7 steps after the take-off.
  leap.steps = kUntilFloorGives;
  return leap;
}

Manoeuvre fire_arrow_at(Point target) { return charge_at(target, kBowKey); }

std::vector<Manoeuvre> ways_to_bide(const objPlayer& hero) {
  List list{{.kind = Kind::wait, .steps = 16}};
  for (const int side : {-hero.facing, hero.facing})
    list.push_back(walk_to({hero.x + side * 1.5 * kCellSize, hero.y}, 2));
  for (const int cells : {0, -3, 3})
    list.push_back(jump_to({hero.x + cells * kCellSize, hero.y}, kJumpStyles[1]));
  list.push_back(jump_to({hero.x, hero.y}, kJumpStyles[4]));
  return list;
}

std::vector<Manoeuvre> wild_tries(const objPlayer& hero, Random& random) {
  List list;
  for (int made = 0; made < kWildTries; ++made) {
    // Drawn once for the whole list, so the copies and the real game play the same values. A
    // repeated entry sets the odds: of the four jump lengths two are the full 24.
    Manoeuvre wild =
        jump_to({hero.x + random.real(-kMoverRange, kMoverRange),
                 hero.y + random.real(-kMoverRange, kMoverRange / 2)},
                {random.integer(0, 1) == 1, random.choose({0, 6, 24, 24}),
                 random.choose({0, random.integer(12, 60)}), random.choose({0, random.integer(4, 40)})});
    wild.lean = random.integer(-1, 1);
    wild.hug_wall = random.integer(0, 3) == 0;
    wild.extra = {random.choose({Key::none, kRopeKey, kSwordKey}), random.integer(0, 40),
                  random.integer(2, 110)};
    // With the rope key he keeps to his heading rather than steer back to the target.
    wild.overshoot = wild.extra.key == kRopeKey;
    list.push_back(wild);
  }
  return list;
}

}  // namespace corvaleth
