#pragma once

#include "core/physics/entity.h"
#include "foes/paths/graph.h"

namespace corvaleth {

// Steers a creature along the path graph toward a goal: it plans now and then, and turns the next node of
// the plan into the creature's controls.
class Pathfinder {
 public:
  explicit Pathfinder(objEntity& walker) : walker(walker) {}

  // Both in steps: how often it plans, and how long it may hesitate before a move.
  void pathfinder_setup(int period, double reaction);
  // For the End Step, after the creature has moved.
  void pathfinder_step();
  void pathfinder_draw_path(Canvas& canvas) const;
  void on_landing() { fallthrough_timer = 0; }

  Point goal;
  Path path;

 private:
  bool clings() const { return walker.cling_left || walker.cling_right; }
  void follow(const objNode& node);
  void jump_at_brink(const objNode& node);
  void walk_toward(const objNode& node);
  void jump_toward(const objNode& node);
  void drop_toward(const objNode& node);
  bool has_reached(const objNode& node) const;
  void plan_if_due();

  objEntity& walker;
  Ref<objNode> last_reached;
  int update_path = 0, update_path_max = 0;
  double reaction_time = 0, reaction_time_max = 0;
  int change_direction = 0;   // steps since it stopped to turn
  int jump_timer = 0;         // steps on the ground since it jumped for a node
  int fallthrough_timer = 0;  // steps spent above a lower node
};

}  // namespace corvaleth
