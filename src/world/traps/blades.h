#pragma once

#include "core/terrain/block.h"

namespace corvaleth {

// Spikes wound the hero and throw him clear, and kill nearly everything else. Stretched, they are a strip of
// pieces, one for each cell, each with a look of its own; a strip wounds as one piece does.
class objSpikes : public objBlock {
 public:
  void create() override;
  // Takes `spikehsp` and `spikevsp`.
  bool set_value(const RoomValue& value) override;
  void alarm(int slot) override;
  void collision(Instance& other) override;
  void draw(Canvas& canvas) override;

 protected:
  virtual void prick(objEntity& creature);

 private:
  int pieces_across() const;
  int pieces_down() const;

  double spikehsp = 0, spikevsp = 0;  // how the hero is thrown; a `spikevsp` of 0 means upward
  std::vector<int> looks;             // the pieces' frames, row by row, once picked
};

// Spikes that kill whatever lands on them, the hero too, and spare what walks in from the side.
class objSpikes_Once final : public objSpikes {
 public:
  void create() override;

 private:
  void prick(objEntity& creature) override;
};

// A deadly saw that slides between blocks or reverse markers.
class objSaw final : public Instance {
 public:
  void create() override;
  // Takes `acc`; a negative one starts it to the left.
  bool set_value(const RoomValue& value) override;
  void collision(Instance& other) override;
  void end_step() override;

 private:
  bool is_blocked(int way) const;

  double acc = 0.025;
  double hsp = 0;
};

// A deadly pendulum.
class objAxeObstacle final : public objBlock {
 public:
  void create() override;
  // Takes `delay`, the steps until it starts to swing.
  bool set_value(const RoomValue& value) override;
  void alarm(int slot) override;
  void collision(Instance& other) override;
  void end_step() override;

 private:
  void swing();

  bool swinging = false;
  bool accelerate = true;  // it is pulled clockwise
  double spd = 0;          // degrees a step, clockwise
};

}  // namespace corvaleth
