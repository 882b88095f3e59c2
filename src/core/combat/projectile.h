#pragma once

#include <vector>

#include "core/physics/entity.h"
#include "runtime/target.h"

namespace corvaleth {

// Something that flies and hits. Its End Step moves it a pixel at a time, as a point, so that nothing is
// too thin for it. A kind that flies by built-in motion replaces the End Step.
class objProjectile : public Body {
 public:
  void create() override;
  void end_step() override;

  // Ends its flight: it is destroyed, or marked for the co-op pool to destroy.
  void remove();

  Target target;
  Ref<> parent;  // is credited and never hit
  double grav = 0, grav_dir = 270, grav_add = 0, grav_max = 5;
  double frict = 0;
  double damage = 1, knockback = 1;
  int pierce = 0;  // how many more creatures it passes through
  int bounce = 0;  // how many more times it rebounds from terrain
  double bounce_x = 0, bounce_y = 0;
  Ref<> hit;  // what ended its flight

  bool pooled = false;  // the co-op pool holds it
  bool spent = false;   // and is to destroy it

 protected:
  // It met a creature that it cannot hurt, and is about to be removed.
  virtual void on_glance() {}

 private:
  void fly();
  bool enter(Point point);
  void meet_terrain(Instance& block, Point point);
  bool meet_creature(objEntity& creature);
  bool pass_through(Instance& other);
  bool is_new(const Instance& other) const;

  std::vector<Ref<>> collided;
};

}  // namespace corvaleth
