#pragma once

#include "core/combat/projectile.h"

namespace corvaleth {

// What the hero's two arrows share: they point along their flight and draw a trail.
class Arrow : public objProjectile {
 public:
  void end_step() override;
};

class objArrow final : public Arrow {
 public:
  void create() override;
  void on_destroy() override;
  void end_step() override;

 private:
  void on_glance() override;

  int timer = 40;  // steps of flight left
};

// The charged arrow, which ends in a blast.
class objSpecialArrow final : public Arrow {
 public:
  void create() override;
  void on_destroy() override;
  void end_step() override;
};

// An arrow in a block. It quivers, stays a while and fades.
class objArrowStuck final : public Instance {
 public:
  void create() override;
  void step() override;
  void animation_end() override;

 private:
  int timer = 0;
};

// One step of an arrow's flight, as a fading line.
class objArrowTrail final : public Instance {
 public:
  void create() override;
  void end_step() override;
  void draw(Canvas& canvas) override;

  double x1 = 0, y1 = 0;  // the far end
};

}  // namespace corvaleth
