#pragma once

#include "foes/enemy.h"

namespace corvaleth {

struct TurretKind {
  SpriteId idle = SpriteId::none, attack = SpriteId::none, die = SpriteId::none;
  double hp = 0;
  double damage = 0;  // for each step of touch
  TypeId shot = TypeId::none;
};

// A wisp that bobs up and down between blocks or markers, and at each end fires toward the hero's side.
class WispTurret final : public objEnemy {
 public:
  explicit WispTurret(const TurretKind& kind) : kind(kind) {}

  void create() override;
  void on_destroy() override;
  void animation_end() override;
  void collision(Instance& hero) override;
  void end_step() override;

 private:
  void bob();

  TurretKind kind;
  double acc2 = -0.025;  // added to its bob each step
};

extern const TurretKind kFireTurret, kIceTurret;

}  // namespace corvaleth
