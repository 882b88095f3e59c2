#pragma once

#include "core/physics/entity.h"

namespace corvaleth {

// A shard of something broken. Its opacity is its life: it starts above 1 and counts down, so the piece
// fades only at the end. The creator sets the sprite, and may set the opacity and add speed.
class objPiece : public objEntity {
 public:
  void create() override;
  void alarm(int slot) override;
  void end_step() override;

 protected:
  double fade = 0.02;  // opacity lost in a step
};

// Rubble, which trails dust while it is fast.
class objPieceTrail final : public objPiece {
 public:
  void end_step() override;
};

// A leaf that flutters up from a mandrake.
class objPieceLeaf final : public objPiece {
 public:
  void create() override;
};

// An arrow that has glanced off. It spins in the air and comes to lie flat.
class objArrowBounce final : public objPiece {
 public:
  void create() override;
  void end_step() override;

 private:
  double angle_speed = 0;  // degrees a step
};

// A blob of a slain slime, gone at the first wall or floor.
class objSlimePiece : public objPiece {
 public:
  void end_step() override;
};

// The same of a slug, which may be a phantom.
class objSlugPiece final : public objSlimePiece {
 public:
  void create() override;
};

// A shard at the source's origin that keeps most of its speed.
objPiece& throw_shard(const Body& source, SpriteId sprite);
// A piece of rubble from somewhere in the area.
objPiece& throw_rubble(const Instance& source, const Box& area, SpriteId sprite);
// What flies out of a breaking thing keeps most of that thing's speed.
void inherit_speed(Body& flying, const Body& source);

// The ice of the last arena is the colour of old blood.
inline constexpr Colour kPhantomIce{160, 40, 30};
inline constexpr double kPhantomAlpha = 0.8;

}  // namespace corvaleth
