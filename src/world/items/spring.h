#pragma once

#include "world/items/item.h"

namespace corvaleth {

// A pad that throws whatever creature touches it, once for each play of its animation.
class Spring : public objItem {
 public:
  static constexpr double kUp = 90, kRight = 20, kLeft = 160;

  explicit Spring(double angle = kUp) : angle(angle) {}

  void create() override;
  // Takes `angle`.
  bool set_value(const RoomValue& value) override;
  void animation_end() override;
  void collision(Instance& other) override;

 protected:
  virtual void launch(objEntity& creature);
  // Answers the shards.
  std::vector<Instance*> shatter();

 private:
  double angle;  // of the throw
  bool ready = true;
};

// The lasting spring: fixed in place, proof against blows, and it gives the air jump back.
class objSpringUp final : public Spring {
 public:
  using Spring::Spring;

  void create() override;
  void on_destroy() override;
  void collision(Instance& other) override;
  void end_step() override;

 private:
  void launch(objEntity& creature) override;
};

// A plain spring, loose and frail.
class objSpringUp_Once final : public Spring {
 public:
  using Spring::Spring;

  void create() override;
  void on_destroy() override;
};

}  // namespace corvaleth
