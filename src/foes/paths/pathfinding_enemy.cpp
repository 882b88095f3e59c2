/*
 * Joins a walker's body to the pathfinder and gives it a reason to move. One alarm keeps renewing
 * the goal from the nearest player's place, end_step lets the pathfinder set the controls after
 * the body has moved, and a player within reach starts a second alarm that attacks. A bomber
 * attacks by destroying itself, so its blast comes from on_destroy. The path graph is shared by
 * the room and built by the first of these enemies to find none.
 */
#include "foes/paths/pathfinding_enemy.h"

#include "core/coop/delay_line.h"
#include "core/globals.h"
#include "core/helpers/approach.h"
#include "foes/walkers/fighter_kinds.h"
#include "foes/weapons/melee.h"
#include "world/debris/puffs.h"
#include "world/items/loot.h"

namespace corvaleth {
namespace {

constexpr int kGoalAlarm = 0;
constexpr int kAttackAlarm = 1;

// Its jump clears about 33 by 26 pixels.
constexpr GraphSettings kWithinItsJump{.reach_across = 2, .reach_up = 1};

}  // namespace

objPathfindingEnemy::objPathfindingEnemy() : Walker(kPhantomKnightPictures) {}

void objPathfindingEnemy::create() {
  constexpr double kDamage = 100;
  constexpr int kStepsPerPlan = 10;

  Walker::create();
  hp = 1000;
  hsp_max = 1;
  jump_height = 3;
  air_acc = ground_acc;  // its jump from a ledge goes straight up, so it has to steer to land on top
  wall_jump = can_grab = true;
  melee_weapon = &arm<objEnemyMelee>(*this, kDamage);
  snd_die = random().choose(kDeathCries);
  pathfinder.pathfinder_setup(kStepsPerPlan, 1);
  set_alarm(kGoalAlarm, 1);
}

bool objPathfindingEnemy::set_value(const RoomValue& value) {
  return value.assign("bomber", bomber) || Walker::set_value(value);
}

void objPathfindingEnemy::on_destroy() {
  objEnemy::on_destroy();
  // The weapon is an instance of its own and would outlast its bearer.
  if (melee_weapon) melee_weapon->destroy();
  spill_loot(*this, kHandful);
  // A replayed removal makes no explosion here.
  if (bomber && !is_replayed_removal()) spawn(type::objExplosion, x, y);
}

void objPathfindingEnemy::alarm(int slot) {
  objEnemy::alarm(slot);
  if (slot == kFullHealthAlarm) build_graph_once();
  if (slot == kGoalAlarm) choose_goal();
  if (slot == kAttackAlarm) attack();
}

// One step in, all that the room places is there.
void objPathfindingEnemy::build_graph_once() const {
  const std::vector<objNode*> nodes = all<objNode>();
  const auto is_linked = [](const objNode* node) { return !node->connections.empty(); };
  // One linked node is enough to show that the graph exists. In a room without nodes none_of is
  // true, so the graph is built. At the default cell of 16 the reach is 32 pixels across and 16
  // up, which its jump can clear.
  if (std::none_of(nodes.begin(), nodes.end(), is_linked)) pathfinding_room_setup(game(), kWithinItsJump);
}

void objPathfindingEnemy::choose_goal() {
  constexpr int kStepsPerGoal = 5;
  constexpr Count kAimError{-3, 0};

  // Without prey, or when simulated elsewhere, the old goal stays. The alarm below is set in any
  // case, so the search goes on.
  if (const Instance* prey = is_simulated_here() ? nearest_player() : nullptr) {
    pathfinder.goal = {prey->x + roll(random(), kAimError), prey->y};
  }
  set_alarm(kGoalAlarm, kStepsPerGoal);
}

void objPathfindingEnemy::attack() {
  if (bomber) {
    destroy();
  } else if (melee_weapon) {
    melee_weapon->press = true;
  }
}

void objPathfindingEnemy::end_step() {
  constexpr double kSquashed = 2, kStretched = 0.5, kEasing = 0.2;
  constexpr double kWaitingPace = 0.3;

  // Has to be read before the base step, which may change ground; comparing the two shows the step
  // of landing.
  const bool stood = ground;
  objEnemy::end_step();
  if (destroyed()) return;

  if (ground && !stood) {
    bounce(kSquashed);
    pathfinder.on_landing();
  }
  if (is_simulated_here()) {
    const LivePlatforms live(game());
    pathfinder.pathfinder_step();
  }
  // The pathfinder has just set move_jump, so the stretch shows in the step that asks for the
  // jump.
  if (ground && move_jump > 0) bounce(kStretched);
  xscale = smooth_approach(xscale, 1, kEasing);
  yscale = smooth_approach(yscale, 1, kEasing);

  // The blow falls when the alarm rings, not here. While a player stays within reach the alarm is
  // set again each step.
  if (any_in(reach(), type::objPlayer)) set_alarm(kAttackAlarm, 1);
  show_motion(kWaitingPace);
}

// It lands or takes off: dust at its feet, and a picture that much wider and that much less tall.
void objPathfindingEnemy::bounce(double width) {
  constexpr int kPuffs = 5;
  constexpr double kSpread = 5;
  constexpr Range kRise{0, 3}, kOpacity{0.5, 1};

  xscale = width;
  // Keeps the picture's area the same: a width of 2 goes with a height of 0.5, and 0.5 with 2.
  yscale = 1 / width;
  for (int made = 0; made < kPuffs; ++made) {
    const Point at{x + roll_offset(random(), kSpread), bbox().bottom - roll(random(), kRise)};
    objEffect& puff = puff_dust(*this, at);
    puff.image_alpha = roll(random(), kOpacity);
  }
}

Rectangle objPathfindingEnemy::reach() const {
  constexpr double kAhead = 20, kAbove = 12, kBelow = 6;
  // At (100, 50) and facing 1 it spans 99 to 120 across and 38 to 56 down.
  return {x - 1, y - kAbove, x + kAhead * facing, y + kBelow};
}

void objPathfindingEnemy::draw(Canvas& canvas) {
  if (global(game()).draw_paths) {
    pathfinder.pathfinder_draw_path(canvas);
    canvas.rectangle_outline(reach(), {kWhite});
  }
  objEnemy::draw(canvas);
}

}  // namespace corvaleth
