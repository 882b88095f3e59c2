#pragma once

#include "foes/enemy.h"
#include "runtime/particles.h"

namespace corvaleth {

struct HopperKind {
  SpriteId picture = SpriteId::none, death = SpriteId::none;
  double scale = 1;
  double hp = 0, damage = 0;
  Range leap;           // upward speed
  bool polite = false;  // it neither moves nor hurts while people talk
  TypeId blob = TypeId::none;
  double frame_rate_for_blobs = 0;
};

// A slime or a slug. It cannot walk: once it has seen the hero, it leaps at him every few seconds.
class Hopper : public objEnemy {
 public:
  explicit Hopper(const HopperKind& kind) : kind(kind) {}

  void create() override;
  void on_destroy() override;
  void collision(Instance& other) override;
  void end_step() override;

 protected:
  void splatter();

 private:
  void hunt();
  void leap();

  HopperKind kind;
  double jump_timer = 0;  // steps until the next leap
  int damage_limit = 0;   // steps since it last hurt
};

// The small slug that the slug boss sheds. It hunts from the start, and is no kill.
class objSlug final : public Hopper {
 public:
  using Hopper::Hopper;
  void create() override;
  void on_destroy() override;
};

extern const HopperKind kSlime, kSlug, kSmallSlug;

}  // namespace corvaleth
