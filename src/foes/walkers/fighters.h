#pragma once

#include "foes/walkers/new_enemy.h"

namespace corvaleth {

// Thinks twice in every step, the second time restlessly.
class objGoblin final : public objNewEnemy {
 public:
  using objNewEnemy::objNewEnemy;
  void end_step() override;
};

// Lunges from twice as far as the others.
class objRat final : public objNewEnemy {
 public:
  using objNewEnemy::objNewEnemy;
  void end_step() override;
};

// The phantom knight and the undead. They have no soul left to count as a kill, and collapse in a heap.
class Revenant final : public objNewEnemy {
 public:
  using objNewEnemy::objNewEnemy;
  void on_destroy() override;
};

// Rushes the hero, and blows up when it reaches him or is struck.
class objGhoul final : public objNewEnemy {
 public:
  using objNewEnemy::objNewEnemy;
  void on_destroy() override;
  void end_step() override;
};

// The ice golem's knight. It cannot be hurt while it forms, hunts at once, and leaves nothing behind.
class objIceGolemPhantomKnight final : public objNewEnemy {
 public:
  using objNewEnemy::objNewEnemy;
  void create() override;
  void on_destroy() override;
  void animation_end() override;
  void end_step() override;

 private:
  bool forming = true;
};

}  // namespace corvaleth
