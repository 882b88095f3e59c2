/*
 * Turns a planned manoeuvre into keys, one step at a time. `Hands::next` is called once for each
 * step: `choose` picks the keys by the plan's kind, and a jump goes through `jump` until the
 * take-off and `fly` from then on. They ask for the jump key by loading a count of steps, which
 * `next` spends. `finished` reads the same clock and is asked before `next`, with the hero as the
 * last step left him.
 */
#include "drive/pilot/manoeuvre.h"

namespace corvaleth {
namespace {

using Kind = Manoeuvre::Kind;

constexpr int kFullJump = 24;
constexpr int kLongestRunUp = 50;
constexpr int kLongestApproach = 90;
constexpr int kLeastFlight = 6;
constexpr int kDropHold = 14;  // let go sooner, he is put back on the platform
constexpr int kSwimStroke = 12;
constexpr int kSwordBeat = 8;
constexpr int kBowBeat = 16;
constexpr int kLiftPatience = 20;
constexpr double kCloseEnough = 2;
constexpr double kSwordReach = 22;
constexpr double kEdgeLookAhead = 6;

}  // namespace

bool has_foothold(const objPlayer& hero) {
  const bool stands = hero.state == State::normal && hero.vsp >= 0 && hero.on_ground();
  return stands || hero.state == State::ladder || hero.in_water;
}

// The plan is kept by reference and must outlive the hands. The offset is fixed here: a target at
// x 100 on a block at x 90 stays 10 to its right wherever the block goes.
Hands::Hands(const Manoeuvre& manoeuvre) : plan(manoeuvre) {
  if (plan.follow) follow_offset = {plan.target.x - plan.follow->x, plan.target.y - plan.follow->y};
}

Point Hands::target() const {
  return plan.follow ? Point{plan.follow->x + follow_offset.x, plan.follow->y + follow_offset.y}
                     : plan.target;
}

int Hands::toward(const objPlayer& hero) const { return sign(target().x - hero.x); }

// Toward the target, braking in time to come down on it.
int Hands::steer(const objPlayer& hero, double x) {
  // The way he still slides, with its direction. At speed 4 and an acceleration of 0.5 it is 16:
  // with 20 to go he pushes on, with 17 he lets go, with 10 he pushes back.
  const double braking = hero.hsp * std::abs(hero.hsp) / (2 * (hero.ground ? hero.ground_acc : hero.air_acc));
  const double miss = x - hero.x - braking;
  return std::abs(miss) < kCloseEnough ? 0 : sign(miss);
}

bool Hands::must_take_off(const objPlayer& hero) const {
  if (!plan.run_up || clock >= kLongestRunUp || std::abs(target().x - hero.x) < kCellSize) return true;
  const double ahead = heading * kEdgeLookAhead;
  // Looks for floor just ahead, down to half a cell below his feet, so a low step down does not
  // count as the edge.
  const bool floor_ahead =
      hero.any_in(Line{hero.x + ahead, hero.y + 1, hero.x + ahead, hero.y + kCellSize / 2.0}, type::objBlock);
  return !floor_ahead || hero.check_collision(2 * ahead, -kCellSize + 2) ||
         hero.meets_at(3 * ahead, 0, type::objSpikes);
}

// A held key must come up for a step before it can be pressed again.
bool Hands::press_jump(int steps) {
  // While the key is down this drops what is left of the press instead, so a caller that asks in
  // every step gets the key up first and down one step later.
  jump_steps_left = jump_was_down ? 0 : steps;
  return !jump_was_down;
}

Keys Hands::jump(const objPlayer& hero) {
  if (take_off >= 0) return fly(hero);
  const bool goes = plan.jump_steps > 0 ? must_take_off(hero) : !has_foothold(hero) || clock >= kLongestRunUp;
  if (!goes) return {.across = heading};
  take_off = clock;
  jump_steps_left = plan.jump_steps;
  return fly(hero);
}

Keys Hands::approach_spring(const objPlayer& hero) {
  // No jump of his own is as fast.
  bounced = hero.vsp < -hero.jump_height || std::abs(hero.hsp) > 2 * hero.move_speed;
  // Moves along with the clock until the bounce is seen, so the second jump and the steering are
  // timed from the bounce.
  take_off = clock;
  const Box spring = plan.by_way_of->bbox();
  return {.across = steer(hero, (spring.left + spring.right) / 2.0)};
}

Keys Hands::fly(const objPlayer& hero) {
  if (plan.by_way_of && !bounced && clock < kLongestApproach) return approach_spring(hero);
  const int flight = clock - take_off;
  const bool below_target = hero.y > target().y + kCloseEnough;
  Keys keys{.across = plan.overshoot ? heading : steer(hero)};
  if (flight < plan.steer_after || (plan.hug_wall && below_target)) keys.across = plan.lean;

  // The key comes up one step early, or a first press of 24 steps would swallow a second jump at
  // 22: up at 21, down again at 22.
  if (plan.second_jump > 0 && flight == plan.second_jump - 1) jump_steps_left = 0;
  if (plan.second_jump > 0 && flight == plan.second_jump) press_jump(kFullJump);

  if (hero.state == State::ledge_hang) {
    if (target().y > hero.y + kCellSize) return {.down = 1};
    press_jump(kFullJump);
  } else if (hero.state == State::wall_slide && below_target && hero.vsp > -1) {
    press_jump(kFullJump);
  } else if (hero.state != State::rope_swing && hero.meets_at(0, 0, type::objLadder) &&
             flight > kLeastFlight && std::abs(target().x - hero.x) < kCellSize / 2.0) {
    keys = {.down = -1};
  }

  // Set last, since the ladder case above replaces all the keys.
  keys.extra = plan.extra.key_at(flight);
  return keys;
}

Keys Hands::fight(const objPlayer& hero) const {
  const bool turned_away = toward(hero) == -hero.facing;
  if (plan.kind == Kind::shoot) {
    if (turned_away) return {.across = toward(hero)};
    return {.extra = clock % kBowBeat < kBowBeat / 2 ? kBowKey : Key::none};
  }
  if (turned_away || std::abs(target().x - hero.x) > kSwordReach + kCellSize) return {.across = toward(hero)};
  return {.extra = clock % kSwordBeat < 2 ? kSwordKey : Key::none};
}

Keys Hands::choose(const objPlayer& hero) {
  const int vertical = sign(target().y - hero.y);
  switch (plan.kind) {
    case Kind::wait: return {};
    case Kind::walk: return {.across = heading};
    case Kind::jump: return jump(hero);
    case Kind::drop: return clock < kDropHold ? Keys{.down = 1} : Keys{.across = steer(hero)};
    case Kind::climb: return {.across = hero.state == State::ladder ? 0 : steer(hero), .down = vertical};
    case Kind::swim:
      // Ten steps down and two up, so the key is free again when the next stroke is due.
      if (vertical <= 0 && clock % kSwimStroke == 0) press_jump(kSwimStroke - 2);
      return {.across = steer(hero)};
    case Kind::ride_lift: return {.down = clock < kLeastFlight ? vertical : 0};
    case Kind::charge: return {.across = clock == 0 ? heading : 0, .extra = plan.extra.key_at(clock)};
    case Kind::strike:
    case Kind::shoot: return fight(hero);
  }
  return {};
}

Keys Hands::next(const objPlayer& hero) {
  // Kept for the whole manoeuvre, so `finished` can tell when a walk has passed its target.
  if (clock == 0) heading = toward(hero);
  was_airborne |= !has_foothold(hero);
  still_steps = hero.y == hero.yprevious ? still_steps + 1 : 0;

  Keys keys = choose(hero);
  keys.jump = jump_was_down = jump_steps_left > 0;
  jump_steps_left = std::max(0, jump_steps_left - 1);
  ++clock;
  return keys;
}

bool Hands::finished(const objPlayer& hero) const {
  if (clock == 0 || !has_foothold(hero)) return false;
  switch (plan.kind) {
    case Kind::walk: return clock >= plan.steps || toward(hero) != heading;
    case Kind::jump:
      // A jump that never left the ground gets 24 steps instead of 6 before it is given up.
      return clock >= plan.steps && take_off >= 0 &&
             clock - take_off > (was_airborne ? kLeastFlight : kFullJump);
    case Kind::drop: return clock > kFullJump;
    case Kind::climb: return clock >= plan.steps || std::abs(target().y - hero.y) < 1;
    case Kind::ride_lift: return still_steps > kLiftPatience;
    default: return clock >= plan.steps;
  }
}

}  // namespace corvaleth
