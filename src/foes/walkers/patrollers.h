#pragma once

#include "foes/walkers/walker.h"

namespace corvaleth {

// The big bandit. While a hero is in view it charges blindly the way it faces, and nothing can hurt it.
class objBandit1 final : public Walker {
 public:
  objBandit1();
  void create() override;
  void on_destroy() override;
  void alarm(int slot) override;
  void collision(Instance& hero) override;
  void end_step() override;

 private:
  void patrol();
  bool sees_hero() const;
};

// A spectre that glides along its beat, between ledges, walls and markers. No weapon hurts it.
class Spectre : public Walker {
 public:
  void create() override;
  void on_destroy() override;
  void end_step() final;

 protected:
  using Walker::Walker;

  // Its own part of each End Step in which nobody talks.
  virtual void haunt() = 0;
  void patrol();
};

// Its touch kills.
class objReaper final : public Spectre {
 public:
  objReaper();
  void create() override;
  void collision(Instance& hero) override;

 private:
  void haunt() override;
};

// Stops to fire a killing bolt at a hero in front of it, then rests.
class objShade final : public Spectre {
 public:
  objShade();
  void create() override;
  void animation_end() override;

 private:
  void haunt() override;
  void cast();

  bool attack = false;
  int attack_timer = 0;  // steps of rest left
};

}  // namespace corvaleth
