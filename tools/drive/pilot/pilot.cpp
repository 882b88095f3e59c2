/*
 * Brings the hero to the end of an errand by rehearsal. `run` charts the way and loops: `options`
 * lists manoeuvres, `decide` has `try_out` play them in copies of the process and picks one by its
 * Outcome, and `play` then carries it out in the real game. The same `play` serves both, so a
 * trial and the real move follow the same rules. Steps without progress build up in
 * `stalled_steps`, which makes later choices bolder until `run` gives up. The Logbook belongs to
 * the game and outlasts a single Pilot.
 */
#include "drive/pilot/pilot.h"

#include <fmt/core.h>

#include <deque>
#include <set>
#include <utility>

#include "drive/driver.h"
#include "drive/pilot/foresight.h"
#include "drive/pilot/repertoire.h"
#include "drive/words.h"
#include "runtime/scenery.h"

namespace corvaleth {
namespace {

constexpr int kLongestManoeuvre = 900;
constexpr int kLongestFlailing = 120;  // steps in the air, all in cells that he has been through
constexpr int kLongestConversation = 20'000;
constexpr int kSettlingSteps = 14;  // a foothold counts if he can stop on it
constexpr double kMostSinking = 40;

constexpr std::size_t kMostTriesAtOnce = 5;

constexpr int kPatience = 500;  // steps without progress before wild tries, and before damage matters less
constexpr int kMostStalledSteps = 3600;
constexpr int kLeastStall = 30;  // what even the shortest fruitless manoeuvre counts for
constexpr double kFoeInTheWay = 56;
constexpr double kDuellingCells = 3;

constexpr double kLootReach = 96, kLootHeight = 40;
constexpr int kMostTrips = 40, kTripSteps = 14;
constexpr TypeId kHoards[] = {type::objChest, type::objBigChest, type::objChest_Once, type::objBigChest_Once,
                              type::objMimic};

// A manoeuvre's worth, in cells of progress.
constexpr double kWorthTaking = 0.9;
constexpr double kCostOfDamage = 1;
constexpr double kWorthOfBlow = 4;
constexpr double kCostOfStep = 0.01;
constexpr double kCostOfVisit = 0.3;
constexpr double kWorthOfDone = 30;

template <class Range>
void append(std::vector<Manoeuvre>& list, const Range& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

Pilot::Pilot(Driver& driver) : driver(driver), logbook(driver.game().service<Logbook>()) {
  const HeadlessOptions& options = driver.machine().options;
  // Trials run in copies of the process, which would share an open window or socket with the real
  // game.
  if (options.window || options.network)
    throw ScriptError("the pilot needs a game without window or real sockets");
}

objPlayer* Pilot::hero() const { return driver.world().first<objPlayer>(); }

objPlayer& Pilot::living_hero() const {
  if (!hero()) throw ScriptError("there is no hero");
  return *hero();
}

void Pilot::step(const Keys& keys) {
  const std::pair<Key, bool> states[] = {
      {Key::left, keys.across < 0},     {Key::right, keys.across > 0},
      {Key::up, keys.down < 0},         {Key::down, keys.down > 0},
      {Key::space, keys.jump},          {kSwordKey, keys.extra == kSwordKey},
      {kBowKey, keys.extra == kBowKey}, {kRopeKey, keys.extra == kRopeKey}};
  // Each key in the table is set in every step, held or released, so nothing lingers from the step
  // before.
  for (const auto& [key, down] : states) down ? driver.hold(key) : driver.release(key);

  // A Ref, because the step may be his last; a death then adds no damage and shows only in the
  // missing hero.
  const Ref<objPlayer> player = hero();
  const double health = player ? player->hp : 0;
  driver.step();
  ++logbook.steps;
  if (!player) return;
  logbook.damage += std::max(0.0, health - player->hp);
  // Only after the loss is counted: a fall from 50 to 42 enters the logbook as 8 and is then made
  // good.
  if (logbook.top_up) player->hp = player->max_hp;
}

void Pilot::listen() {
  for (int steps = 0; driver.world().exists(type::obj_textbox); ++steps) {
    if (steps == kLongestConversation) throw ScriptError("the conversation does not end");
    // The key is pressed afresh every other step. `step` does not touch this key, and the steps it
    // counts are taken off again, so talk costs no time in the logbook.
    steps % 2 == 0 ? driver.hold(Key{'E'}) : driver.release(Key{'E'});
    step({});
    --logbook.steps;
  }
  driver.release(Key{'E'});
}

double Pilot::foes_health() const {
  double sum = 0;
  for (const Instance* foe : driver.world().all(type::objEnemy)) sum += foe->as<objEntity>()->hp;
  return sum;
}

void Pilot::go_to(Cell cell) {
  run({[cell] { return cell; },
       [this, cell] {
         const Point goal = foothold_in(cell);
         return hero() && has_foothold(*hero()) && std::abs(hero()->x - goal.x) <= kCellSize / 2.0 &&
                std::abs(hero()->y - goal.y) < kCellSize;
       }});
}

void Pilot::go_to(Instance& thing) {
  const Ref<> goal = &thing;
  run({[goal] { return cell_of(*goal); },
       [this, goal] {
         if (!goal) return true;
         if (!hero() || !goal->touches(Line{hero()->x, hero()->y, hero()->x, hero()->y - kCellSize})) {
           // While the room fades out he need not touch it any more; less than a cell away is
           // enough.
           return driver.world().exists(type::objTransitionOut) && hero() &&
                  hero()->gap_to(*goal) < kCellSize;
         }
         return has_foothold(*hero()) || driver.world().exists(type::objTransitionOut);
       }});
}

void Pilot::fight(Instance& foe) {
  const Ref<objEntity> quarry = foe.as<objEntity>();
  if (!quarry) throw ScriptError("that cannot be fought");
  run({[quarry] { return cell_of(*quarry); }, [quarry] { return !quarry; }, quarry});
}

void Pilot::crash_down() {
  const Cell start = cell_of(living_hero());
  // The place is where he stands, so the chart can show no gain and only `done` pays: from row 10
  // he must come to a foothold in row 12 or lower.
  run({.place = [start] { return start; },
       .done = [this,
                start] { return hero() && has_foothold(*hero()) && cell_of(*hero()).row > start.row + 1; },
       .special = jump_attack_on(foothold_in(start))});
}

void Pilot::shoot_open(Cell plug) {
  const Cell start = cell_of(living_hero());
  const Point feet = foothold_in(plug);
  run({.place = [start] { return start; },
       .done =
           [this, feet] {
             return !driver.world().any_in(Line{feet.x, feet.y, feet.x, feet.y - kCellSize},
                                           {type::objSolid});
           },
       .special = fire_arrow_at(feet)});
}

void Pilot::loot() {
  const objPlayer& player = living_hero();
  const Rectangle floor{player.x - kLootReach, player.y - kLootHeight, player.x + kLootReach, player.y};
  for (const TypeId family : kHoards) {
    while (Instance* hoard = driver.world().first_in(floor, {family})) Pilot(driver).fight(*hoard);
  }
  gather(floor);
}

// He only walks, and gives up rather than be hurt or leave the floor, as a trial on a copy foretells.
void Pilot::gather(const Rectangle& floor) {
  // It never ends by itself, so each trip lasts as long as its manoeuvre. It has no place, which
  // `play` and `try_out` do not ask for.
  const Errand stroll{.done = [] { return false; }};
  for (int trip = 0; trip < kMostTrips; ++trip) {
    const objPlayer& player = living_hero();
    const std::vector<Instance*> pickups = player.all_in(floor, type::objPickup);
    if (pickups.empty()) break;
    const auto nearer = [&player](Instance* one, Instance* other) {
      return player.distance_to(*one) < player.distance_to(*other);
    };
    const objEntity& pickup = *(*std::min_element(pickups.begin(), pickups.end(), nearer))->as<objEntity>();
    const bool is_coming = !pickup.on_ground() || player.gap_to(pickup) == 0;
    const Manoeuvre move{.kind = is_coming ? Manoeuvre::Kind::wait : Manoeuvre::Kind::walk,
                         .target = {pickup.x, player.y},
                         .steps = kTripSteps};
    Foresight trial([&] { return bytes_of(try_out(move, stroll)); });
    const auto outcome = value_of<Outcome>(trial.answer());
    if (!outcome.survived || outcome.damage > 0 || outcome.cell.row != cell_of(player).row) break;
    play(move, stroll);
  }
  step({});
}

// Answers whether he came to a foothold, or to the errand's end.
bool Pilot::play(const Manoeuvre& manoeuvre, const Errand& errand) {
  Hands hands(manoeuvre);
  std::set<Cell> passed;
  int flailing = 0;
  for (int steps = 0; steps < kLongestManoeuvre; ++steps) {
    // May run the game on, so the hero is looked up only afterwards.
    listen();
    const objPlayer* player = hero();
    if (!player) return false;
    if (errand.done() && (has_foothold(*player) || driver.world().exists(type::objTransitionOut)))
      return true;
    if (driver.world().exists(type::objTransitionOut)) return false;
    if (hands.finished(*player)) return true;
    const bool gets_on = passed.insert(cell_of(*player)).second || has_foothold(*player);
    flailing = gets_on ? 0 : flailing + 1;
    if (flailing > kLongestFlailing) return false;
    step(hands.next(*player));
  }
  return false;
}

// Only for a copy of the process.
Pilot::Outcome Pilot::try_out(const Manoeuvre& manoeuvre, const Errand& errand) {
  driver.after_step = nullptr;
  driver.machine().log.mute();
  driver.game().service<Curtain>().closed = true;
  const Logbook before = logbook;
  const double health = foes_health();
  if (!play(manoeuvre, errand)) return Outcome{};

  // `play` answers true only with a living hero, so he can be read here. Whether he survived and
  // what he lost are filled in after the settling steps, so a landing that gives way or hurts him
  // shows up.
  Outcome outcome{.done = errand.done(),
                  .cell = cell_of(*hero()),
                  .dealt = std::max(0.0, health - foes_health()),
                  .steps = logbook.steps - before.steps};
  const double landing = hero()->y;
  for (int steps = 0; steps < kSettlingSteps && hero(); ++steps) {
    // Pushes against his motion until the speed is no more than one step of acceleration; a
    // further push would send him back the other way.
    step({.across = std::abs(hero()->hsp) > hero()->ground_acc ? -sign(hero()->hsp) : 0});
  }
  const bool leaving = driver.world().exists(type::objTransitionOut);
  // A room that fades out or water counts as a landing; elsewhere he must not have sunk by 40 or
  // more since he came down.
  outcome.survived = hero() && (leaving || hero()->in_water ||
                                (has_foothold(*hero()) && hero()->y < landing + kMostSinking));
  outcome.damage = logbook.damage - before.damage;
  return outcome;
}

// A fighter need get no nearer than a few cells.
double Pilot::remaining(const Chart& chart, const Errand& errand, Cell cell) const {
  return std::max(chart.distance(cell), errand.quarry ? kDuellingCells : 0);
}

// The order is a ranking, because `decide` takes the first that serves: blows, then the special
// move, the chart's ways, the last steps to the goal, biding, and wild tries once he has stalled
// for more than 500 steps. The list is never empty.
std::vector<Manoeuvre> Pilot::options(const Chart& chart, const Errand& errand) {
  const objPlayer& player = *hero();
  std::vector<Manoeuvre> list;
  Instance* foe = driver.world().nearest(type::objEnemy, player.x, player.y);
  if (foe && player.gap_to(*foe) < kFoeInTheWay) append(list, attacks_on(player, *foe));
  // Without the check on `foe`, a quarry that is also the nearest foe would be listed twice.
  if (errand.quarry && (list.empty() || foe != errand.quarry.get()) &&
      player.gap_to(*errand.quarry) < 2 * kFoeInTheWay) {
    append(list, attacks_on(player, *errand.quarry));
  }
  if (errand.special) list.push_back(*errand.special);
  append(list, ways_on(player, chart));
  if (chart.distance(cell_of(player)) < kDuellingCells && !errand.quarry) {
    const Point goal = foothold_in(errand.place());
    list.push_back({.kind = Manoeuvre::Kind::walk, .target = goal, .steps = kCellSize});
    list.push_back({.kind = Manoeuvre::Kind::jump, .target = goal, .jump_steps = kCellSize});
  }
  append(list, ways_to_bide(player));
  if (stalled_steps > kPatience) append(list, wild_tries(player, random));
  return list;
}

Manoeuvre Pilot::decide(const Chart& chart, const Errand& errand) {
  const double here = remaining(chart, errand, cell_of(*hero()));
  const double impatience = stalled_steps / static_cast<double>(kPatience);
  // If no trial survives, he waits for one step and the list is drawn up anew.
  Manoeuvre best{.steps = 1};
  double best_worth = -HUGE_VAL;

  const std::vector<Manoeuvre> list = options(chart, errand);
  // A Foresight cannot be copied or moved; a deque adds at the back and drops the front without
  // moving the others.
  std::deque<Foresight> tries;
  for (std::size_t at = 0; at < list.size(); ++at) {
    // The first mostly serves. The more have failed, the more are tried side by side.
    const std::size_t at_once = std::min({1 + at / 2, kMostTriesAtOnce, list.size() - at});
    while (tries.size() < at_once) {
      tries.emplace_back([&, next = at + tries.size()] { return bytes_of(try_out(list[next], errand)); });
    }
    const Manoeuvre& manoeuvre = list[at];
    const auto outcome = value_of<Outcome>(tries.front().answer());
    tries.pop_front();
    if (!outcome.survived) continue;
    double worth = (outcome.done ? kWorthOfDone : here - remaining(chart, errand, outcome.cell)) +
                   (outcome.dealt > 0 ? kWorthOfBlow : 0);
    if (impatience > 1) worth -= kCostOfVisit * visits[outcome.cell];
    // Good enough ends the search, and the trials still running are cut short as `tries` goes.
    if (outcome.damage == 0 && worth >= kWorthTaking) return manoeuvre;

    // Three cells gained in 50 steps at 4 damage are worth 3 - 4 - 0.5 = -1.5 to a patient pilot.
    // After 1000 stalled steps impatience is 2, the damage is divided by 9, and the same move is
    // worth about 2.1, less any charge for visits.
    worth -= outcome.damage * kCostOfDamage / (1 + impatience * impatience * impatience) +
             outcome.steps * kCostOfStep;
    if (worth > best_worth) {
      best = manoeuvre;
      best_worth = worth;
    }
  }
  return best;
}

void Pilot::run(const Errand& errand) {
  driver.step_until([this] { return hero() != nullptr; }, kStepsPerSecond);
  listen();
  if (errand.done()) return;
  Chart chart(driver);
  Cell aim = errand.place();
  chart.aim_at(aim);

  double least = HUGE_VAL;
  int blocks = driver.world().count(type::objBlock);
  for (Cell last = aim; !errand.done();) {
    listen();
    if (!hero()) throw ScriptError(fmt::format("the hero died after cell {} {}", last.column, last.row));
    last = cell_of(*hero());
    if (stalled_steps > kMostStalledSteps) {
      throw ScriptError(fmt::format("the hero gets no further than cell {} {}", last.column, last.row));
    }

    // Only a change in the number of blocks counts as new terrain; the chart is then built anew
    // and must be aimed again, even if the place is the same.
    const bool terrain_changed = blocks != driver.world().count(type::objBlock);
    if (terrain_changed) chart = Chart(driver);
    if (terrain_changed || aim != errand.place()) chart.aim_at(aim = errand.place());
    blocks = driver.world().count(type::objBlock);

    const int began = logbook.steps;
    const double quarry_health = errand.quarry ? errand.quarry->hp : 0;
    play(decide(chart, errand), errand);
    // The head of the loop decides: it ends if the errand is done without him, else it throws with
    // the last cell he was seen in.
    if (!hero()) continue;

    const Cell now = cell_of(*hero());
    driver.game().log(fmt::format("pilot: cell {} {} at step {}, {:.0f} to go, damage {:.0f}", now.column,
                                  now.row, logbook.steps, chart.distance(now), logbook.damage));
    // A fruitless wait of 16 steps counts as 30, so short moves cannot put off the limit for long.
    stalled_steps += std::max(kLeastStall, logbook.steps - began);
    ++visits[now];
    // Only a new least distance or a wound to the quarry counts; going back over ground once won
    // does not.
    if (chart.distance(now) < least || (errand.quarry && errand.quarry->hp < quarry_health)) {
      least = std::min(least, chart.distance(now));
      stalled_steps = 0;
      visits.clear();
    }
  }
  step({});
}

}  // namespace corvaleth
