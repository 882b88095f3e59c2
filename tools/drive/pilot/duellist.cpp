#include "drive/pilot/duellist.h"

#include <fmt/core.h>

#include "core/helpers/space.h"
#include "core/hero/adventurer.h"
#include "core/worlds.h"
#include "drive/driver.h"
#include "drive/words.h"
#include "foes/bosses/necromancer/summons.h"

namespace corvaleth {
namespace {

constexpr int kLongestStalemate = 3 * 60 * kStepsPerSecond;
constexpr int kLongestTriumph = 1000;
constexpr double kReserve = 1000;  // health that outlasts the worst single step

constexpr double kSwordGap = 12;
constexpr double kAimSlack = 6, kStanceSlack = 30;
constexpr int kLongestDraw = 60;
constexpr double kFireArrowGap = 8;
constexpr double kCorner = 50;
constexpr int kFlightSteps = 100, kJumpSteps = 20;
constexpr double kPlungeRange = 24;

int toward(const Instance& hero, double x) { return x > hero.x ? 1 : -1; }
bool special_is_ready(const objPlayer& hero) { return hero.as<objAdventurer>()->special_is_ready(); }

}  // namespace

void Duellist::win() {
  const Ref<objEntity> boss = find_boss();
  double last_health = 0;
  for (int stalemate = 0; boss; ++stalemate, ++clock) {
    pilot.listen();
    if (!boss) break;
    const objEntity& foe = opponent(*boss);
    if (std::exchange(last_health, foe.hp) != foe.hp) stalemate = 0;
    if (stalemate > kLongestStalemate) throw ScriptError(fmt::format("{} cannot be hurt", foe.type_name()));
    if (driver.world().exists(type::objGameOver_new)) throw ScriptError("the hero died");

    const objPlayer* hero = driver.world().first<objPlayer>();
    step(hero && foe.active() ? attack(*hero, foe) : Keys{});
  }
  for (int steps = 0; steps < kLongestTriumph && driver.world().exists(type::objDead); ++steps) step({});
}

Ref<objEntity> Duellist::find_boss() const {
  if (const std::optional<Stage> stage = stage_of(driver.room_id())) {
    for (Instance* boss : driver.world().all_even_hidden(stage->info().boss)) return boss->as<objEntity>();
  }
  throw ScriptError("there is no boss");
}

// The boss, or the phantom that fights for him.
const objEntity& Duellist::opponent(const objEntity& boss) const {
  for (const Summon& summon : kSummons) {
    if (const Instance* phantom = driver.world().first(summon.type)) return *phantom->as<objEntity>();
  }
  return boss;
}

void Duellist::step(const Keys& keys) {
  objPlayer* hero = driver.world().first<objPlayer>();
  if (hero && driver.game().service<Logbook>().top_up) hero->hp = hero->max_hp + kReserve;
  pilot.step(keys);
  drawn = keys.extra == kBowKey ? drawn + 1 : 0;
}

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
    flight_way = way;
    flight_steps = kFlightSteps;
  }
  if (flight_steps == 0) return shoot(hero, foe);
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
  const double error = level ? 0 : std::abs(std::abs(foe.x - hero.x) - rise);
  const Keys aim{.across = toward(hero, foe.x), .down = level ? 0 : -1};

  if (drawn > 1 && (error < kAimSlack || drawn > kLongestDraw)) return {};
  if (drawn > 0 || error < kAimSlack || (error < kStanceSlack && !equal(foe.x, foe.xprevious))) {
    return {.across = aim.across, .down = aim.down, .extra = kBowKey};
  }
  const bool has_space_on_the_left = foe.x > foe.room().width / 2.0;
  return {.across = toward(hero, foe.x + (has_space_on_the_left ? -rise : rise))};
}

// From close by, so that no minion takes the blast in its place.
Keys Duellist::shoot_fire(const objPlayer& hero, const objEntity& foe) const {
  const int way = toward(hero, foe.x);
  const auto* archer = hero.as<objAdventurer>();
  if (archer->bow_special_charge >= objAdventurer::kFullCharge && foe.on_ground()) return {};
  const bool draws = special_is_ready(hero) && (drawn > 0 || hero.gap_to(foe) < kFireArrowGap);
  return {.across = way, .extra = draws ? kBowKey : Key::none};
}

// The sword, pressed after the second jump, is the jump attack.
Keys Duellist::plunge(const objPlayer& hero, const objEntity& foe) const {
  if (foe.x > foe.room().width) return {};

  const bool near = std::abs(foe.x - hero.x) < kPlungeRange;
  Keys keys{.across = near ? 0 : toward(hero, foe.x)};
  if (!near || !special_is_ready(hero)) return keys;
  keys.jump = clock % kJumpSteps != 0;
  if (hero.jumps == hero.jumps_max && clock % 2 == 0) keys.extra = kSwordKey;
  return keys;
}

}  // namespace corvaleth
