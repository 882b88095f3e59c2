#pragma once

#include "foes/flyers/flyer.h"

namespace corvaleth {

// The flying eye, which stares at its prey as it comes.
class objOculothorax : public Flyer {
 public:
  using Flyer::Flyer;
  void on_destroy() override;

 private:
  void steer_toward(const Instance& prey) override;
};

// The eye that the imp and the executioner summon. It dies when a conversation begins.
class objOculothoraxExecutioner final : public objOculothorax {
 public:
  using objOculothorax::objOculothorax;
  void create() override;
  void on_destroy() override;
  void end_step() override;
};

}  // namespace corvaleth
