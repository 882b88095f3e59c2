#pragma once

#include "core/coop/shared_object.h"

namespace corvaleth {

// A rock that falls through everything but solids and creatures, and breaks on the first of those.
class Rock : public SharedObject {
 public:
  void create() override;
  void on_destroy() override;
  void step() override;
  void collision(Instance& other) override;
  void draw_gui(Canvas& canvas) override;

  double damage = 0;

 protected:
  // On the easiest difficulty, a mark at the top of the screen shows where it is coming down.
  bool announced = false;
  SpriteId piece_sprite = SpriteId::none;

 private:
  bool is_near_view() const;
};

// A boulder from an emitter, the rock golem or the minotaur.
class objFallingRock final : public Rock {
 public:
  void create() override;
};

// The ice golem's icicle.
class objFallingIceRock final : public Rock {
 public:
  void create() override;
};

}  // namespace corvaleth
