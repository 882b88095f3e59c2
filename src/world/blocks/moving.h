#pragma once

#include "core/terrain/block.h"

namespace corvaleth {

// A solid that moves by itself. In a co-op game the room's owner runs it, and the others follow.
class objSolidMoving : public objSolid {
 public:
  void create() override;
};

// The same for a one-way platform.
class objSemiSolidMoving : public objSemiSolid {
 public:
  void create() override;
  // `hsp` and `vsp` become the speed that it starts with.
  bool set_value(const RoomValue& value) override;
  void alarm(int slot) override;
  // A second after it last followed another peer, it sets out afresh.
  void scr_Multiplayer_STOP_Control_Receiver() override;

 protected:
  double hsp_start = 0, vsp_start = 0;
};

// Rises and sinks between two obstacles.
class objMovingPlatform : public objSemiSolidMoving {
 public:
  void create() override;
};

// A pixel a step replays most smoothly on other peers, so the settings may hold a block to that.
void keep_to_best_speed(objBlock& block);

// The rooms of the snow shrines, where rock wears snow.
bool is_snowy(RoomId room);

}  // namespace corvaleth
