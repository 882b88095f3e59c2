#pragma once

#include "catalog/objects.h"
#include "runtime/instance.h"

namespace corvaleth {

// Plays its animation once when any player touches it, and rests on its last frame.
class Switch : public Instance {
 public:
  void create() override;
  void animation_end() override;
  void collision(Instance& other) override;

 protected:
  virtual void on_touched() {}
  virtual void on_thrown() {}

 private:
  bool used = false;
};

// A plate that sinks, and does nothing more.
class objPressurePlate final : public Switch {};

// Opens every lever door in the room.
class objLever final : public Switch {
 private:
  void on_touched() override;
  void on_thrown() override;
};

}  // namespace corvaleth
