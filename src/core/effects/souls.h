#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"
#include "runtime/particles.h"

namespace corvaleth {

// A point of light that sheds a particle each step.
class Soul : public Instance {
 public:
  void draw(Canvas& canvas) override { particles.draw(canvas); }

 protected:
  void kindle(SpriteId sprite, Range size, Colour first, Colour last);
  void shine();

  double target_x = 0, target_y = 0;
  ParticleSystem particles;
};

// The hero's companion, who wanders behind and above his head.
class objSoulLight final : public Soul {
 public:
  void create() override;
  void alarm(int slot) override;
  void step() override;
};

// Rises from a beaten boss, then homes on the hero.
class objSoulBoss final : public Soul {
 public:
  void create() override;
  void alarm(int slot) override;
  void step() override;
};

// Rises from a slain foe, and counts the kill for every hero.
class objSoulKill final : public Soul {
 public:
  void create() override;
  void step() override;
};

}  // namespace corvaleth
