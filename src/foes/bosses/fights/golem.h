#pragma once

#include "foes/bosses/fights/smasher.h"

namespace corvaleth {

// What sets the rock golem and the ice golem apart.
struct GolemKind {
  Gait gait;
  SpriteId summon, crouch, rise, drop;
  TypeId rock;  // what a landing shakes loose
  double rock_y;
  TypeId wisp;
  int leap_phase;
  bool tires;  // it can be hurt after a smash and after its leaps
};

// A smasher that also leaps at the hero, three times in a row, and in phase 3 summons wisps between its
// smashes.
class Golem : public Smasher {
 public:
  void animation_end() override;
  void draw(Canvas& canvas) override;

 protected:
  explicit Golem(const GolemKind& kind) : Smasher(kind.gait), kind(kind) {}

  void act() override;
  // `side` is 0 for the left one and 1 for the right.
  virtual void summon_wisps(int side) const = 0;
  // One wisp, that far in from that side of the room.
  void summon_wisp(int side, Point inset) const;
  // A phase conversation has begun while it rested.
  virtual void calm_down() const {}

  int fire_wisps = 0;  // calls in the running summons

 private:
  void choose_attack() override;
  void swing() override;
  void summon();
  void leap();
  void crouch();
  void land();
  void shake_rocks_loose() const;

  GolemKind kind;
  bool summoned = false;  // since its last smash
  int jump_counter = 0;   // steps into the leap
  int jump_attack_counter = 0;
  double crack_alpha = 0;
  int crack_facing = -1;
};

}  // namespace corvaleth
