#pragma once

#include "world/traps/haunt.h"

namespace corvaleth {

// Dark wisps that rise from a phantom.
class objSoulGhost final : public Haunt {
 public:
  void create() override;
  void step() override;
};

// The short-lived glow within a phantom.
class objSoulGhostStatic final : public Haunt {
 public:
  void create() override;
  void step() override;
};

}  // namespace corvaleth
