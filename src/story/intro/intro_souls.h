#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"
#include "runtime/particles.h"

namespace corvaleth {

// A stolen soul, streaming from the left edge into the necromancer's lantern. Where they crowd, they fade.
class objDarkSoulIntro final : public Instance {
 public:
  void create() override;
  void step() override;
  void draw(Canvas& canvas) override;

 private:
  double spd = 1;
  Point target;
  ParticleSystem trail;
};

// The light that wakes in the fallen hero's chest, and grows until the intro ends.
class objSoulIntro final : public Instance {
 public:
  void create() override;
  void step() override;
  void draw(Canvas& canvas) override;

 private:
  ParticleSystem rays;
};

}  // namespace corvaleth
