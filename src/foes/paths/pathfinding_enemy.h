#pragma once

#include "foes/paths/pathfinder.h"
#include "foes/walkers/walker.h"

namespace corvaleth {

// A knight that hunts the hero through the whole room, over gaps, up ledges and down through platforms.
class objPathfindingEnemy final : public Walker {
 public:
  objPathfindingEnemy();

  void create() override;
  // Takes `bomber`.
  bool set_value(const RoomValue& value) override;
  void on_destroy() override;
  void alarm(int slot) override;
  void end_step() override;
  void draw(Canvas& canvas) override;

  bool bomber = false;  // it blows up in place of striking

 private:
  void build_graph_once() const;
  void choose_goal();
  void attack();
  void bounce(double width);
  Rectangle reach() const;

  Pathfinder pathfinder{*this};
};

}  // namespace corvaleth
