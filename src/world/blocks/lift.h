#pragma once

#include "core/coop/coop_hooks.h"
#include "world/blocks/moving.h"

namespace corvaleth {

// Rests until a hero on it presses up or down, then gathers speed until something stops it.
class objLift : public objSolidMoving {
 public:
  void create() override;
  void end_step() override;

  // Sets it going, unless it is under way. On the room's owner, other players' requests come here too.
  void request(LiftDirection direction);

 private:
  void listen_to(const objPlayer& rider);

  double acc = 0;
};

}  // namespace corvaleth
