/*
 * Turns a planned path into the walker's controls, step by step. follow sets the jump, run and
 * drop inputs for the first node of the path and removes that node once it is reached; plan_if_due
 * replaces the whole path when its countdown runs out. reaction_time delays turning, jumping and
 * dropping, and is rolled anew now and then, which makes the creature's timing uneven.
 */
#include "foes/paths/pathfinder.h"

#include "core/globals.h"
#include "core/helpers/chance.h"
#include "core/helpers/space.h"

namespace corvaleth {
namespace {

constexpr double kLookAheadSteps = 2;

}  // namespace

void Pathfinder::pathfinder_setup(int period, double reaction) {
  update_path = update_path_max = period;
  reaction_time = reaction_time_max = reaction;
}

void Pathfinder::pathfinder_step() {
  constexpr double kNewMoodPercent = 5;

  // The node may be gone while its Ref is still in the path; the walker then stands still until
  // the next plan.
  if (!path.empty() && path.front()) {
    follow(*path.front());
  } else {
    walker.move_x = 0;
  }
  if (percent_chance(walker.random(), kNewMoodPercent))
    reaction_time = walker.random().real(0, reaction_time_max);
  plan_if_due();
}

void Pathfinder::follow(const objNode& node) {
  jump_at_brink(node);
  walk_toward(node);
  jump_toward(node);
  drop_toward(node);
  if (has_reached(node)) {
    last_reached = path.front();
    path.pop_front();
    // Starts the countdown afresh, so a new plan doesn't cut in right after a node is reached.
    // Popping the path leaves `node` usable below, as it refers to the node and not to the entry.
    update_path = update_path_max;
  }

  // Comes after drop_toward, which assigns fallthrough each time and would undo the order to let
  // go of the ledge.
  if (walker.state != State::ledge_hang) return;
  if (node.y < walker.bbox().top) {
    walker.move_jump = 1;
  } else {
    walker.fallthrough = true;
  }
}

// The lower the node beyond the gap, the weaker the jump.
void Pathfinder::jump_at_brink(const objNode& node) {
  constexpr double kKneeHeight = 8;
  constexpr double kDropPerStrength = 48, kWeakest = 0.5;

  if (!walker.ground || clings() || node.y >= walker.bbox().bottom) return;
  const double ahead = kLookAheadSteps * walker.hsp;
  // Ground a pixel below the spot two steps ahead means there is no brink yet, and something at
  // knee height means the way is blocked.
  if (walker.check_collision(ahead, 1) || walker.check_collision(ahead, -kKneeHeight)) return;
  // A node 12 pixels below its centre gives 0.75, one 24 or more below gives 0.5, and one level or
  // higher gives the full 1.
  walker.move_jump = std::clamp(1 - (node.y - mid_y(walker)) / kDropPerStrength, kWeakest, 1.0);
}

void Pathfinder::walk_toward(const objNode& node) {
  constexpr double kBrakingDistance = 16, kSlowest = 0.3;

  const double gap = get_node_x(walker.x, node) - walker.x;
  if (std::abs(gap) <= 1) {
    walker.move_x = 0;
    return;
  }

  const int way = sign(gap);
  const int old_way = sign(walker.move_x);
  const Box box = walker.bbox();
  // Turning round goes through a stop. With a reaction time of 1 the counter must pass 1, so it
  // sets off on the third step after the one that stopped it.
  if (old_way == -way) {
    walker.move_x = 0;
    change_direction = 0;
  } else if (old_way == 0) {
    if (change_direction++ > reaction_time) walker.move_x = way;
  } else if (node.y < box.top || node.y > box.bottom) {
    // Slows down under or over a node so as not to run past it: 8 pixels away gives 0.5, and the
    // last few pixels 0.3.
    walker.move_x = way * std::clamp(way * (node.x - walker.x) / kBrakingDistance, kSlowest, 1.0);
  } else {
    walker.move_x = way;
  }
  walker.facing = way;
}

void Pathfinder::jump_toward(const objNode& node) {
  constexpr int kStepsPerJump = 10;
  constexpr double kTakeOffRange = 16;
  constexpr double kFlattest = 20;  // degrees
  constexpr double kFullJumpDistance = 32, kWeakest = 0.75;

  if (walker.ground) ++jump_timer;
  if (jump_timer <= kStepsPerJump + reaction_time && !clings()) return;
  // Nodes less than half a cell above its head need no jump of this kind.
  if (node.y >= walker.bbox().top - global(walker.game()).grid_size / 2.0) return;

  const Point centre{mid_x(walker), mid_y(walker)};
  const double gap = node.x - walker.x;
  const double direction = point_direction(centre.x, centre.y, node.x, node.y);
  const bool closing = std::abs(gap) < kTakeOffRange || greater(walker.hsp * sign(gap), 1);
  // From the ground it jumps only if it is near or running toward the node, and the node lies
  // between 20 and 160 degrees. One that clings skips both tests.
  if (!clings() && !(closing && direction > kFlattest && direction < 180 - kFlattest)) return;

  // A distance of 28 gives 0.875, anything up to 24 gives 0.75, and 32 or more gives 1.
  walker.move_jump =
      std::clamp(point_distance(centre.x, centre.y, node.x, node.y) / kFullJumpDistance, kWeakest, 1.0);
  jump_timer = 0;
}

void Pathfinder::drop_toward(const objNode& node) {
  // The order of the tests matters: the timer counts only while the node is below the feet.
  walker.fallthrough = node.y > walker.bbox().bottom && fallthrough_timer++ > reaction_time &&
                       walker.meets_at(0, 1, type::objSemiSolid);
  // Its run would carry it off the end of the platform before it had sunk in.
  if (walker.fallthrough) walker.hsp = 0;
}

bool Pathfinder::has_reached(const objNode& node) const {
  constexpr double kHeadHeight = 8;

  // In the air a floor node doesn't count as reached, or a jump passing through it would drop it
  // from the path too early.
  if (!walker.ground && node.footing != NodeFooting::wall) return false;
  const Rectangle box = rectangle_of(walker.bbox());
  return node.touches(Line{walker.x, box.y1 + kHeadHeight, walker.x, box.y2}, Precision::box);
}

void Pathfinder::plan_if_due() {
  if (!walker.ground && !clings()) return;
  // With a period of 10 the countdown lets eleven calls pass and the twelfth plans. It stands
  // still in the air, where the return above comes first.
  if (update_path-- >= 0) return;
  update_path = update_path_max;
  path = get_path(walker, {walker.x + kLookAheadSteps * walker.hsp, mid_y(walker)}, goal);
  // Getting off a ledge takes longer than a plan lasts; going back to its last node each time would never
  // end.
  if (path.size() > 1 && path.front() == last_reached) path.pop_front();
}

void Pathfinder::pathfinder_draw_path(Canvas& canvas) const {
  constexpr double kAlpha = 0.3;

  if (path.empty()) return;
  Point from{mid_x(walker), mid_y(walker)};
  Colour colour = kWhite;
  for (const Ref<objNode>& node : path) {
    if (!node) continue;
    draw_link(canvas, from, *node, colour, kAlpha);
    from = {node->x, node->y};
    colour = kRed;
  }
  canvas.line({from.x, from.y, goal.x, goal.y}, {kRed, kAlpha});
}

}  // namespace corvaleth
