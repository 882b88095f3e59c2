// How a creature's controls become speeds, state by state.

#include "core/helpers/approach.h"
#include "core/helpers/space.h"
#include "core/physics/entity.h"
#include "core/terrain/block.h"

#include <utility>

namespace corvaleth {
namespace {

constexpr double kWallKick = 0.45;  // of the jump's speed, when climbing a wall by jumps
constexpr double kLedgeJump = 1.7;  // times the air jump's speed
constexpr double kLadderFriction = 1;
constexpr double kLadderCentring = 0.5;
constexpr int kLedgeProbeRise = 2;
constexpr int kHandDepth = 4;  // below the top of the mask
constexpr int kLedgeSlack = 3;
constexpr int kHangGap = 2;

// Accelerates toward the wanted speed, but only brakes down to it.
double steered(double speed, double control, double top_speed, double acc, double frict) {
  const int way = sign(control);
  if (way == 0) return speed;
  return approach(speed, top_speed * control, at_most(speed * way, top_speed) ? acc : frict);
}

}  // namespace

// Runs before the move, so the speeds and state chosen here shape the same End Step. A state
// without a case keeps its speeds.
void objEntity::run_state() {
  switch (state) {
    case State::normal: walk(); break;
    case State::wall_slide: slide_on_wall(); break;
    case State::ladder: climb_ladder(); break;
    case State::ledge_hang: hang_from_ledge(); break;
    case State::frozen:
      ground = false;
      state = State::normal;
      // Makes end_step skip the ledge grab and objObject::end_step skip the move. As `state` is
      // already normal again, a longer freeze must be asked for anew before each step.
      StateWasStopedThisStep = true;
      break;
    default: break;
  }
}

void objEntity::walk() {
  const double acc = (ground ? ground_acc : air_acc) * acc_factor;
  const double frict = (ground ? ground_frict : air_frict) * frict_factor;
  const double pull = grav * grav_factor;

  // Gravity rests on the ground, so a standing creature builds up no falling speed.
  if (!ground) vsp += pull;
  hsp = steered(hsp, move_x, move_speed * move_factor, acc, frict);
  vsp = steered(vsp, move_y, move_speed * move_factor, acc, frict);

  const bool may_cling = wall_jump && !ground;
  cling_left = may_cling && meets_at(-1, 0, type::objSolid);
  cling_right = may_cling && meets_at(1, 0, type::objSolid);
  if (cling_left || cling_right) {
    state = State::wall_slide;
    // Leaves before friction and the jump, so `move_jump` is still unused when slide_on_wall takes
    // over.
    return;
  }

  if (sign(move_x) == 0) hsp = approach(hsp, 0, frict);
  // Only without gravity, since friction would otherwise hold back every fall.
  if (sign(move_y) == 0 && sign(pull) == 0) vsp = approach(vsp, 0, frict);

  // Standing already counts as one jump used. Walking off an edge with `jumps_max` 2 therefore
  // leaves one air jump, and with 1 none.
  if (ground) jumps = 1;
  if (move_jump > 0) jump();

  const auto can_climb = [this](int way) {
    return meets_at(0, way, type::objLadder) && !meets_at(0, way, type::objSolid);
  };
  if ((climb_up && can_climb(-1)) || (climb_down && can_climb(1))) state = State::ladder;
}

void objEntity::jump() {
  // The request is used up even when no jump follows, so it can't fire later on landing.
  const double strength = std::exchange(move_jump, 0) * jump_factor;
  if (ground || permissive_jump > 0) {
    vsp = -jump_height * strength;
    ground = false;
    jumps = 1;
  } else if (jumps++ < jumps_max || in_water) {
    vsp = -djump_height * strength;
  }
}

void objEntity::slide_on_wall() {
  // With walls on both sides the left one counts, and the creature faces right.
  const int away = cling_left ? 1 : -1;
  facing = away;
  // The rest still runs after the wall is lost, so a jump asked for in this step still kicks off
  // from it.
  if (ground || !meets_at(-away, 0, type::objSolid)) {
    state = State::normal;
    cling_left = cling_right = false;
  }

  // Only in the air does pressing away count, or a step without it start the count again: a creature that
  // touches down keeps its count for the next wall.
  if (!ground) {
    // Gravity is full while rising; only a fall is eased toward `slide_speed`.
    vsp = at_least(vsp, 0) ? approach(vsp, slide_speed, grav_slide * grav_factor) : vsp + grav * grav_factor;
    if (sign(move_x) != away) {
      // The old count is compared, so with `stick_time` 12 the thirteenth step in a row lets go.
      // The count then stays high: walk steers away from the wall first, and if it clings once
      // more, the next slide lets go at once.
      stuck_time = 0;
    } else if (stuck_time++ >= stick_time) {
      state = State::normal;
    }
  }

  if (move_jump > 0) jump_off_wall(away);
}

void objEntity::jump_off_wall(int away) {
  const double height = jump_height * jump_factor;
  // Pressing toward the wall climbs it: with the defaults and `move_jump` 1 the kick is only 5 *
  // 0.45 = 2.25 outward. Otherwise the creature leaves at its walking speed, here 3.
  const bool climbing = sign(move_x) == -away;
  vsp = climbing ? -height * move_jump : -height;
  hsp = away * (climbing ? height * kWallKick : move_speed * move_factor);
  // Counts as the jump from the ground, so the air jumps are available again after each wall.
  jumps = 1;
  move_jump = 0;
  state = State::normal;
}

void objEntity::climb_ladder() {
  if (sign(move_x) == 0 || climb_up || climb_down) {
    ladder_stuck = 0;
  } else if (++ladder_stuck >= ladder_stick || ground) {
    state = State::normal;
  }

  if (sign(move_x) == 0) hsp = approach(hsp, 0, kLadderFriction);
  if (sign(move_y) == 0) vsp = approach(vsp, 0, kLadderFriction);

  if (move_jump > 0) {
    vsp = -djump_height * jump_factor;
    move_jump = 0;
    jumps = 1;
    state = State::normal;
  }

  if (climb_up || climb_down) {
    const double dy = climb_up ? -climb_up_speed : climb_down_speed;
    const bool blocked = meets_at(0, dy, type::objSolid);
    // Climbing past the end of the ladder still takes the step below, which lifts the creature off
    // the top. A solid overhead merely holds it there, while one underfoot ends the climb.
    if (!meets_at(0, dy, type::objLadder) || (blocked && !climb_up)) state = State::normal;
    // Climbing writes the position directly instead of using `vsp`, so it has to test for solids
    // itself.
    if (!blocked) y += dy;
  }

  if (const Instance* ladder = instance_place(x, y, type::objLadder)) {
    // Draws the creature half a pixel a step toward the ladder's own `x`.
    x = approach(x, ladder->x, kLadderCentring);
  } else {
    state = State::normal;
  }
}

void objEntity::hang_from_ledge() {
  if (sign(move_x) == 0) {
    ledge_stuck = 0;
  } else if (sign(move_x) == facing) {
    // Pressing toward the wall is swallowed without resetting the count; only a step with no
    // sideways press does that.
    move_x = 0;
  } else if (++ledge_stuck > ledge_stick) {
    state = State::normal;
  }

  if (move_jump > 0) {
    // Uses up the air jumps, so none can follow this leap of 3 * 1.7 = 5.1.
    jumps = jumps_max;
    vsp = -djump_height * jump_factor * kLedgeJump;
    move_jump = 0;
    state = State::normal;
  }
  if (fallthrough) state = State::normal;

  const objBlock* block = ledge_grab_block.get();
  Rectangle headroom = rectangle_of(bbox());
  // One row more above and below the mask: a solid in either makes it let go where it last was,
  // before a moving block can squeeze it.
  headroom.y1 -= 1;
  headroom.y2 += 1;
  if (!block) {
    state = State::normal;
  } else if (any_in(headroom, type::objSolid)) {
    state = State::normal;
    x = xprevious;
    y = yprevious;
  } else {
    facing = block->x < x ? -1 : 1;
    // Pinned to the block by the offset stored at the grab, so a moving block carries the creature
    // along.
    x = block->x + ledge_grab_x;
    y = block->y + ledge_grab_y;
  }
}

void objEntity::try_ledge_grab() {
  if (state != State::normal && state != State::wall_slide) return;
  // Needs a fall. The grab zeroes `vsp` and hanging adds no gravity, so letting go does not grab
  // the same ledge again in that step.
  if (!can_grab || !greater(vsp, 0) || fallthrough || sign(move_x) == 0) return;

  // A wall is many tiles, and only one of those in reach is its top.
  const std::vector<objSolid*> wall =
      collision_multiple<objSolid>(*this, x + hsp + move_x, y - kLedgeProbeRise);
  const auto top =
      std::find_if(wall.begin(), wall.end(), [this](const objSolid* block) { return offers_ledge(*block); });
  if (top == wall.end() || meets_at(0, 0, type::objSemiSolid)) return;

  const Box own = bbox();
  const Box ledge = (*top)->bbox();
  const int reach = round_int(own.width() / 2.0) + kHangGap;
  // A mask 12 wide and 24 high at a ledge with left 200 and top 100 hangs at x 200 - 8 = 192 and y
  // 100 + 24 - 2 = 122.
  x = move_x > 0 ? ledge.left - reach : ledge.right + reach;
  y = ledge.top + own.height() - kHangGap;
  state = State::ledge_hang;
  // Has to be zeroed here, because the move follows in the same End Step and would carry it off
  // the ledge.
  hsp = vsp = move_x = move_y = 0;
  cling_left = cling_right = false;
  ledge_grab_block = *top;
  ledge_grab_x = x - (*top)->x;
  ledge_grab_y = y - (*top)->y;
}

// With the mask's top at 100 the hands are at 104, so a block top from 102 to 106 is in reach.
// Another solid directly above means this is not the wall's top.
bool objEntity::offers_ledge(const objBlock& block) const {
  const Box box = block.bbox();
  return std::abs(bbox().top + kHandDepth - box.top) < kLedgeSlack &&
         box.overlaps({0, 0, room().width - 1, room().height - 1}) && !block.meets_at(0, -1, type::objSolid);
}

}  // namespace corvaleth
