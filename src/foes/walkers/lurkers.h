#pragma once

#include "foes/walkers/new_enemy.h"

namespace corvaleth {

// A melee foe that comes out of hiding. Until its entrance has played it stays put, but can be hurt.
class Lurker : public objNewEnemy {
 public:
  using objNewEnemy::objNewEnemy;
  void end_step() override;

 protected:
  void enter(SpriteId picture, SoundId cry);

 private:
  SpriteId entrance = SpriteId::none;
};

// Tears itself out of the ground where its plant stood.
class objMandrake final : public Lurker {
 public:
  using Lurker::Lurker;
  void create() override;
};

// A chest that bites. Slain, it is a chest again, and an open one.
class objMimic final : public Lurker {
 public:
  using Lurker::Lurker;
  void create() override;
  void on_destroy() override;
};

// A tuft that sways as heroes brush past. One in ten is a mandrake, which rises when anything comes near.
class objMandrakePlant final : public Instance {
 public:
  void create() override;
  // Takes `alive` and `facing`.
  bool set_value(const RoomValue& value) override;
  void step() override;
  void collision(Instance& hero) override;

 private:
  bool alive = false;
  int facing = -1;
  int leaf_timer = 0;  // steps until it may shed another leaf
};

}  // namespace corvaleth
