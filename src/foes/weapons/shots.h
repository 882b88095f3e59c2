#pragma once

#include "core/combat/blast.h"
#include "core/combat/projectile.h"

namespace corvaleth {

// How one kind of shot flies, in pixels a step, and what it costs.
struct ShotKind {
  double launch_speed = 1;
  double maxspd = 0;
  double follow_speed = 0;
  double damage = 0;
};

// What a foe fires. It flies by built-in motion, curves toward its target, and bursts on the first creature
// or solid that it touches. A conversation clears the air of them.
class FoeShot : public objProjectile {
 public:
  void create() override;
  void collision(Instance& other) override;
  void end_step() override;

  double maxspd, min_speed = 0.5;
  double follow_speed;                              // added toward the target each step
  TypeId explosion = type::objSmallExplosionEnemy;  // for the kinds that hurt through a blast

 protected:
  explicit FoeShot(const ShotKind& kind) : maxspd(kind.maxspd), follow_speed(kind.follow_speed), kind(kind) {}

  virtual void meet(objEntity& /*creature*/) { destroy(); }
  virtual void meet_obstacle() { destroy(); }
  virtual void leave_for_conversation() { discard(); }

  // Sets off its `explosion`, with its own damage.
  Blast& explode() const;

 private:
  bool is_lost() const;

  ShotKind kind;
};

// A shot of that type, which spares its shooter. Launch it with set_motion() or set_velocity().
FoeShot& fire_shot(Instance& shooter, TypeId shot, double x, double y);

// A fire ball.
class objFireWispProjectile final : public FoeShot {
 public:
  objFireWispProjectile();
  void create() override;
  void on_destroy() override;
};

// The phantom fire wisp's ball: faster, with a wider blast.
class objElaniofFireWispProjectile final : public FoeShot {
 public:
  objElaniofFireWispProjectile();
  void create() override;
  void on_destroy() override;
};

// The necromancer's bolt.
class objElaniofProjectile final : public FoeShot {
 public:
  objElaniofProjectile();
  void on_destroy() override;
};

// The shade's bolt, which kills whatever it touches.
class objShadeProjectile final : public FoeShot {
 public:
  objShadeProjectile();
  void on_destroy() override;

 private:
  void meet(objEntity& creature) override;
};

// The imp's shard, which hunts the hero for a second and a half.
class objImpProjectile final : public FoeShot {
 public:
  objImpProjectile();
  void create() override;
  void on_destroy() override;
  void end_step() override;

  int life = 90;

 private:
  void meet(objEntity& creature) override;
  void meet_obstacle() override;
};

// An icicle.
class objWaterWispProjectile final : public FoeShot {
 public:
  objWaterWispProjectile();
  void on_destroy() override;

 private:
  void meet(objEntity& creature) override;
  void meet_obstacle() override;
};

// A gust. A wall scatters it to the eye, but it blows on unseen for a while.
class objWindWispProjectile final : public FoeShot {
 public:
  objWindWispProjectile();
  void on_destroy() override { puff(); }
  void alarm(int /*slot*/) override { destroy(); }

 private:
  void meet(objEntity& creature) override;
  void meet_obstacle() override;
  void leave_for_conversation() override { destroy(); }
  void puff() const;
};

}  // namespace corvaleth
