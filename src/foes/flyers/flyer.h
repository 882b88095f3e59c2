#pragma once

#include "foes/enemy.h"

namespace corvaleth {

struct FlyerKind {
  SpriteId idle = SpriteId::none, move = SpriteId::none, die = SpriteId::none;
  double hp = 0;
  double move_speed = 0;
  double damage = 0;  // for each step of touch
  double sight_distance = 0;
};

// A foe that hangs asleep by the nearest block until it sees a player or is hurt. From then on it flies
// straight at its target, through walls and floors, and hurts it by touch.
class Flyer : public objEnemy {
 public:
  explicit Flyer(const FlyerKind& kind) : kind(kind) {}

  void create() override;
  // Takes `sight_distance`, `damage` and `move_speed`.
  bool set_value(const RoomValue& value) override;
  void alarm(int slot) override;
  void step() override;
  void collision(Instance& other) override;
  void end_step() override;

  bool sleeping = true;

 protected:
  // A step of sleep or of flight, on the peer that runs it.
  virtual void roam();
  // Sets its heading and turns its picture.
  virtual void steer_toward(const Instance& prey);
  // Moves it where terrain would stop a creature.
  virtual void burrow();
  // How far it is moved down in each step inside terrain. The default undoes the lift that creatures get.
  virtual double sinking() const { return 1; }

  void head(double direction);
  bool may_hurt(const objEntity& creature) const;
  void leave_block();
  // A corpse that tumbles down.
  void drop_dead();

  FlyerKind kind;

 private:
  void wake_if_hurt();
  void wake_for(Instance* prey);  // null: nobody to chase
  void watch();
  void pursue();

  Ref<objBlock> block;  // it sleeps on this, moves with it and dies with it
};

}  // namespace corvaleth
