/*
 * Fights a boss step by step until it is gone, the hero dies or the foe's health has stood still
 * for too long. Every eight steps in which he may act, each tactic open to him is played out in a
 * forked copy of the process and scored, and the best is taken up. A tactic is an opening move of
 * fixed length, after which an attack suited to the kind of foe goes on. Fight and copies share
 * the same key-giving functions, and the same step, which keeps the clock and the bow count that
 * those functions read.
 */
#include "drive/pilot/duellist.h"

#include <fmt/core.h>

#include <deque>
#include <string_view>

#include "core/helpers/space.h"
#include "core/hero/adventurer.h"
#include "core/hero/bow.h"
#include "core/hero/sword.h"
#include "core/worlds.h"
#include "drive/driver.h"
#include "drive/pilot/foresight.h"
#include "drive/words.h"
#include "foes/bosses/necromancer/summons.h"
#include "runtime/scenery.h"

namespace corvaleth {
namespace {

constexpr int kLongestStalemate = 3 * 60 * kStepsPerSecond;
constexpr int kLongestTriumph = 1000;

// Long enough to see a wind-up land, and a while after, so that what he does next counts too.
constexpr int kLookAhead = 120;
constexpr int kStepsBetweenChoices = 8;
constexpr std::size_t kMostCopiesAtOnce = 3;

// A tactic's worth. What he deals is a share of his opponent's health, what he takes a share of his own.
constexpr double kCostOfHurt = 1.5;
constexpr double kWorthOfWin = 100;
constexpr double kCostOfDeath = 1000;
constexpr double kWorthOfOpening = 0.05;  // as much as that share of its health

// The weapons' timing, in steps.
constexpr int kBowDraw = 3;
constexpr int kChargeHold = objAdventurer::kFullCharge + 3;
constexpr int kHopHold = 24;
constexpr int kLeapFirstHold = 14, kLeapGap = 2, kLeapSecondHold = 20;

constexpr double kSwordGap = 12;
constexpr double kAimSlack = 6, kStanceSlack = 30;
constexpr int kLongestDraw = 60;
constexpr double kFireArrowGap = 8;
constexpr double kCorner = 50;
constexpr int kFlightSteps = 100, kJumpSteps = 20;
constexpr double kPlungeRange = 24;
constexpr double kOverhead = 8;

enum class Need : std::uint8_t { nothing, bow, dash, fire_arrow, jump_attack };

struct Opening {
  std::string_view name;
  int steps;
  Need need;
};

// By the moves, in their order.
constexpr Opening kOpenings[] = {
    {"press on", 0, Need::nothing},
    {"stand", 20, Need::nothing},
    {"back off", 20, Need::nothing},
    {"close in", 20, Need::nothing},
    {"hop", 30, Need::nothing},
    {"hop back", 30, Need::nothing},
    {"hop in", 30, Need::nothing},
    {"leap back", 40, Need::nothing},
    {"leap in", 40, Need::nothing},
    {"dash back", kChargeHold + 10, Need::dash},
    {"dash in", kChargeHold + 10, Need::dash},
    {"swing", 40, Need::nothing},
    {"shoot level", 24, Need::bow},
    {"shoot up", 24, Need::bow},
    {"shoot fire", kChargeHold + 20, Need::fire_arrow},
    {"plunge", 60, Need::jump_attack},
};

// Moves index the table directly. The static_assert in tactics() compares only the counts, so a
// new move must take the same place in both lists.
const Opening& opening_of(auto move) { return kOpenings[static_cast<std::size_t>(move)]; }

int toward(const Instance& hero, double x) { return x > hero.x ? 1 : -1; }
bool special_is_ready(const objPlayer& hero) { return hero.as<objAdventurer>()->special_is_ready(); }

bool has(const objPlayer& player, Need need) {
  const auto& hero = *player.as<objAdventurer>();
  const objAdventurerSword* sword = hero.sword();
  const objAdventurerBow* bow = hero.bow();
  switch (need) {
    case Need::nothing: return true;
    case Need::bow: return bow != nullptr;
    case Need::dash: return sword && sword->dash_unlocked && hero.special_is_ready();
    case Need::fire_arrow: return bow && bow->fire_arrow && hero.special_is_ready();
    case Need::jump_attack: return sword && sword->jump_attack_unlocked && hero.special_is_ready();
  }
  return false;
}

// Two presses of the jump key: down for steps 0 to 13, up for 14 and 15, down again for 16 to 35.
// The gap makes the second press a new one.
bool hold_leap(int step) {
  return step < kLeapFirstHold ||
         (step >= kLeapFirstHold + kLeapGap && step < kLeapFirstHold + kLeapGap + kLeapSecondHold);
}

// A foe that is gone counts as 0, so a kill in the look-ahead is credited with all the health it
// had left.
double health_of(const Instance* foe) { return foe ? foe->as<objEntity>()->hp : 0; }

}  // namespace

void Duellist::win() {
  boss = find_boss();
  double last_health = 0;
  for (int stalemate = 0, chosen = kStepsBetweenChoices; boss; ++stalemate) {
    pilot.listen();
    if (!boss) break;
    const double health = health_of(opponent());
    // Any change resets the count, up or down, as does a phantom with other health taking the
    // boss's place.
    if (std::exchange(last_health, health) != health) stalemate = 0;
    if (stalemate > kLongestStalemate)
      throw ScriptError(fmt::format("{} cannot be hurt", opponent()->type_name()));
    if (is_dead()) throw ScriptError("the hero died");

    // While he may not act, the count is left alone, so a cut-in uses up none of the eight steps.
    if (may_act() && ++chosen >= kStepsBetweenChoices) {
      tactic = choose();
      chosen = 0;
    }
    step(next_keys());
  }
  // A blow that fells them both is no victory.
  if (is_dead()) throw ScriptError("the hero died");
  for (int steps = 0; steps < kLongestTriumph && driver.world().exists(type::objDead); ++steps) step({});
}

Ref<objEntity> Duellist::find_boss() const {
  if (const std::optional<Stage> stage = stage_of(driver.room_id())) {
    for (Instance* found : driver.world().all_even_hidden(stage->info().boss)) return found->as<objEntity>();
  }
  throw ScriptError("there is no boss");
}

// The boss, or the phantom that fights for him.
objEntity* Duellist::opponent() const {
  for (const Summon& summon : kSummons) {
    if (Instance* phantom = driver.world().first(summon.type)) return phantom->as<objEntity>();
  }
  return boss.get();
}

// A cut-in hides him for a while.
bool Duellist::is_dead() const {
  return driver.world().exists(type::objGameOver_new) ||
         driver.world().all_even_hidden(type::objPlayer).empty();
}

// tactics(), choose() and the attacks use the hero and the opponent without a null check, so this
// must hold before they run.
bool Duellist::may_act() const {
  const objEntity* foe = opponent();
  return driver.world().first<objPlayer>() && foe && foe->active();
}

// What he is doing goes on first, so that it wins a tie, and pressing on next.
std::vector<Duellist::Tactic> Duellist::tactics() const {
  static_assert(std::size(kOpenings) == static_cast<std::size_t>(Move::plunge) + 1);
  const objPlayer& hero = *driver.world().first<objPlayer>();
  std::vector<Tactic> list;
  // Listed with its step, so that its forecast goes on from there: a hop at step 8 of 30 has 22 to
  // go. A fresh hop is listed as well.
  if (tactic.step < opening_of(tactic.move).steps) list.push_back(tactic);
  for (std::size_t move = 0; move < std::size(kOpenings); ++move) {
    if (has(hero, kOpenings[move].need)) list.push_back({.move = static_cast<Move>(move)});
  }
  return list;
}

Duellist::Tactic Duellist::choose() {
  const std::vector<Tactic> list = tactics();
  std::deque<Foresight> copies;
  std::size_t asked = 0;
  Tactic best = list.front();
  double best_worth = -HUGE_VAL;
  // Copies are started and answered in list order, so the front of the queue belongs to the
  // candidate at hand. Each answer taken makes room for one more copy.
  for (const Tactic& candidate : list) {
    while (copies.size() < kMostCopiesAtOnce && asked < list.size()) {
      // The lambda runs in the copy's own memory, so foresee() may change this object freely. The
      // Forecast comes back as bytes and so must hold plain values, no pointers.
      copies.emplace_back([this, next = list[asked++]] { return bytes_of(foresee(next)); });
    }
    const double value = worth(value_of<Forecast>(copies.front().answer()));
    copies.pop_front();
    if (value > best_worth) {
      best = candidate;
      best_worth = value;
    }
  }
  const objEntity& foe = *opponent();
  driver.game().log(fmt::format("duellist: {} at step {}, worth {:.3f}; {:.0f} health left, {} {:.0f}",
                                opening_of(best.move).name, clock, best_worth,
                                driver.world().first<objPlayer>()->hp, foe.type_name(), foe.hp));
  return best;
}

// Only for a copy of the process.
Duellist::Forecast Duellist::foresee(const Tactic& tried) {
  driver.after_step = nullptr;
  driver.machine().log.mute();
  driver.game().service<Curtain>().closed = true;
  tactic = tried;

  const Logbook& logbook = driver.game().service<Logbook>();
  const double damage_before = logbook.damage;
  const double health = driver.world().first<objPlayer>()->hp;
  const Ref<objEntity> foe = opponent();
  const double foe_health = foe->hp;
  const bool foe_was_open = foe->can_damage;
  const double foe_scale = std::max(1.0, foe->as<objEnemy>()->maxhp);

  Forecast forecast{.alive = true};
  for (; forecast.steps < kLookAhead; ++forecast.steps) {
    pilot.listen();
    if (!boss) {
      forecast.won = true;
      break;
    }
    if (is_dead()) {
      forecast.alive = false;
      break;
    }
    step(next_keys());
  }
  // His loss is measured against the health he has now, the foe's against its maximum. So 2 damage
  // counts 0.2 at 10 health but 0.5 at 4, and he grows more careful as he weakens.
  forecast.taken = (logbook.damage - damage_before) / health;
  forecast.dealt = (foe_health - health_of(foe.get())) / foe_scale;
  forecast.opened = foe && !foe_was_open && foe->can_damage;
  return forecast;
}

double Duellist::worth(const Forecast& forecast) const {
  // A later death scores higher: dying at step 30 gives -970, at step 100 gives -900, so a doomed
  // hero still plays for time.
  if (!forecast.alive) return forecast.steps - kCostOfDeath;
  // Dealing 0.2 while taking 0.1 is worth 0.2 - 0.15 = 0.05, as much as opening a foe without a
  // scratch.
  const double gain = forecast.won ? kWorthOfWin : forecast.dealt + (forecast.opened ? kWorthOfOpening : 0);
  return gain - kCostOfHurt * forecast.taken;
}

// While he may not act, the tactic's step stands still and the opening resumes where it stopped.
// The step counts on past the opening's length, which is how the attack takes over.
Keys Duellist::next_keys() {
  if (!may_act()) return {};
  const objPlayer& hero = *driver.world().first<objPlayer>();
  const objEntity& foe = *opponent();
  const bool opens = tactic.step < opening_of(tactic.move).steps;
  const Keys keys = opens ? opening(hero, foe) : attack(hero, foe);
  ++tactic.step;
  return keys;
}

Keys Duellist::opening(const objPlayer& hero, const objEntity& foe) const {
  const int way = toward(hero, foe.x);
  const int step = tactic.step;
  const bool held = step < kChargeHold;
  switch (tactic.move) {
    case Move::press_on:
    case Move::stand: return {};
    case Move::back_off: return {.across = -way};
    case Move::close_in: return {.across = way};
    case Move::hop: return {.jump = step < kHopHold};
    case Move::hop_back: return {.across = -way, .jump = step < kHopHold};
    case Move::hop_in: return {.across = way, .jump = step < kHopHold};
    case Move::leap_back: return {.across = -way, .jump = hold_leap(step)};
    case Move::leap_in: return {.across = way, .jump = hold_leap(step)};
    case Move::dash_back: return {.across = -way, .extra = held ? kSwordKey : Key::none};
    case Move::dash_in: return {.across = way, .extra = held ? kSwordKey : Key::none};
    case Move::swing:
      return {.across = hero.facing == way ? 0 : way, .extra = step % 2 == 0 ? kSwordKey : Key::none};
    case Move::shoot_level: return {.across = way, .extra = step < kBowDraw ? kBowKey : Key::none};
    case Move::shoot_up: return {.across = way, .down = -1, .extra = step < kBowDraw ? kBowKey : Key::none};
    case Move::shoot_fire: return {.across = way, .extra = held ? kBowKey : Key::none};
    case Move::plunge: {
      const bool over = std::abs(foe.x - hero.x) < kOverhead;
      // The sword waits until the jump count is at its maximum and the first hold is over, then is
      // pressed on every other step.
      const bool second = hero.jumps == hero.jumps_max && step > kLeapFirstHold;
      return {.across = over ? 0 : way,
              .jump = hold_leap(step),
              .extra = second && step % 2 == 0 ? kSwordKey : Key::none};
    }
  }
  return {};
}

// Every step of the fight and of a copy must go through here: a step without the bow key sets
// drawn back to 0, and shoot() and shoot_fire() tell from it whether he is drawing.
void Duellist::step(const Keys& keys) {
  pilot.step(keys);
  drawn = keys.extra == kBowKey ? drawn + 1 : 0;
  ++clock;
}

// The named kinds are tested first; only the other foes are sorted by whether they fly.
Keys Duellist::attack(const objPlayer& hero, const objEntity& foe) {
  if (foe.is_a(type::objElaniof)) return foe.is_open_to_shock_wave() ? plunge(hero, foe) : Keys{};
  if (foe.is_a(type::objIceGolem) || foe.is_a(type::objElaniofIceGolem)) return shoot_fire(hero, foe);
  if (foe.is_a(type::objSlugBoss) || foe.is_a(type::objElaniofSlugBoss)) return keep_away(hero, foe);
  return foe.as<objEnemy>()->flying ? shoot(hero, foe) : slash(hero, foe);
}

// A slug throws a swordsman back before his blow lands. So he shoots, and leaps over it when he is cornered.
Keys Duellist::keep_away(const objPlayer& hero, const objEntity& foe) {
  const int way = toward(hero, foe.x);
  const double space_behind = way > 0 ? hero.x : hero.room().width - hero.x;
  if (flight_steps == 0 && space_behind < kCorner && hero.gap_to(foe) < kCorner) {
    // Fixed for the whole flight, so that he keeps running the same way once he has passed the
    // foe.
    flight_way = way;
    flight_steps = kFlightSteps;
  }
  if (flight_steps == 0) return shoot(hero, foe);
  // The jump key is let go when the count reaches 80, 60, 40, 20 and 0, so that it can be pressed
  // anew.
  return {.across = flight_way, .jump = --flight_steps % kJumpSteps != 0};
}

// He keeps close even to a foe that cannot be hurt, for that is what makes a golem smash.
Keys Duellist::slash(const objPlayer& hero, const objEntity& foe) const {
  const int way = toward(hero, foe.x);
  if (hero.gap_to(foe) > kSwordGap || hero.facing != way) return {.across = way};
  return {.extra = foe.can_damage && clock % 2 == 0 ? kSwordKey : Key::none};
}

// Arrows fly level or at 45 degrees, and almost at once.
Keys Duellist::shoot(const objPlayer& hero, const objEntity& foe) const {
  const double rise = mid_y(hero) - mid_y(foe);
  const bool level = std::abs(rise) < foe.bbox().height() / 2.0;
  // How far he is off the diagonal: a foe 60 to the side and 50 above gives 10. That is too much
  // to start on a foe that keeps still, but a moving one may come into line, so he draws.
  const double error = level ? 0 : std::abs(std::abs(foe.x - hero.x) - rise);
  const Keys aim{.across = toward(hero, foe.x), .down = level ? 0 : -1};

  // Empty keys let go of the bow. It must have been held for at least two steps, and after more
  // than 60 he shoots whether in line or not.
  if (drawn > 1 && (error < kAimSlack || drawn > kLongestDraw)) return {};
  if (drawn > 0 || error < kAimSlack || (error < kStanceSlack && !equal(foe.x, foe.xprevious))) {
    return {.across = aim.across, .down = aim.down, .extra = kBowKey};
  }
  // Walks to the diagonal on the roomier side: in a room 400 wide, with the foe at 300 and 50
  // above him, he makes for 250.
  const bool has_space_on_the_left = foe.x > foe.room().width / 2.0;
  return {.across = toward(hero, foe.x + (has_space_on_the_left ? -rise : rise))};
}

// From close by, so that no minion takes the blast in its place.
Keys Duellist::shoot_fire(const objPlayer& hero, const objEntity& foe) const {
  const int way = toward(hero, foe.x);
  const auto* archer = hero.as<objAdventurer>();
  // At full charge he lets go only while the foe stands on the ground; otherwise the test below
  // can keep the bow held.
  if (archer->bow_special_charge >= objAdventurer::kFullCharge && foe.on_ground()) return {};
  const bool draws = special_is_ready(hero) && (drawn > 0 || hero.gap_to(foe) < kFireArrowGap);
  return {.across = way, .extra = draws ? kBowKey : Key::none};
}

// The sword, pressed after the second jump, is the jump attack.
Keys Duellist::plunge(const objPlayer& hero, const objEntity& foe) const {
  if (foe.x > foe.room().width) return {};

  const bool near = std::abs(foe.x - hero.x) < kPlungeRange;
  Keys keys{.across = near ? 0 : toward(hero, foe.x)};
  // Without the special he only stays near the foe and waits. With it, he lets go of the jump key
  // for one step in 20, so that the next press is a new jump.
  if (!near || !special_is_ready(hero)) return keys;
  keys.jump = clock % kJumpSteps != 0;
  if (hero.jumps == hero.jumps_max && clock % 2 == 0) keys.extra = kSwordKey;
  return keys;
}

}  // namespace corvaleth
