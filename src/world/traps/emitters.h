#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// A trap that charges, fires and charges again for ever.
class Emitter : public Instance {
 public:
  void create() override { image_speed = 0; }
  // Takes `load`, a head start for the first charge, and `attack_timer`, the length of each.
  bool set_value(const RoomValue& value) override;
  void step() override;

 protected:
  // Called in each step in which the charge is full, until it is emptied.
  virtual void fire() = 0;

  int load = 0;
  int attack_timer = 150;
};

// Drops rocks while the hero is near.
class objFallingRockEmitter final : public Emitter {
 private:
  void fire() override;
};

// An emitter of fire, which glows red as it charges.
class Burner : public Emitter {
 public:
  // Takes `damage` too.
  bool set_value(const RoomValue& value) override;
  void draw(Canvas& canvas) override;

 protected:
  explicit Burner(double damage) : damage(damage) {}

  double damage;
};

// A jet of flame.
class objFireEmitter final : public Burner {
 public:
  objFireEmitter() : Burner(kDamage) {}

  void create() override;
  void animation_end() override;
  void step() override;
  void collision(Instance& other) override;

 private:
  static constexpr double kDamage = 5;  // in each step of the flame

  void fire() override { image_speed = 1; }
};

// A turret that spits fire balls to the right, or mirrored to the left.
class objFireBallEmitter final : public Burner {
 public:
  objFireBallEmitter() : Burner(kDamage) {}

 private:
  static constexpr double kDamage = 20;

  void fire() override;
};

}  // namespace corvaleth
