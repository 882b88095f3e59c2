#pragma once

#include "runtime/geometry.h"

// A rider travels as an offset from its platform, so that it stays on that platform on every peer, although
// each sees the platform a little earlier or later.
namespace corvaleth {

class Game;
class SharedObject;
class objBlock;

struct RelativePosition {
  // With a platform, its place less the body's; else the body's place in the room.
  int x = 0, y = 0;
  // 0 for none; a placed one's id less kCarrierIdBase; a dynamic one's number negated.
  int platform_code = 0;
};

// Measured from the block that carried the body last, which the body then forgets: one that still rides is
// marked again in every step.
RelativePosition Network_Recorder_Relative_Pos_Send_Get(SharedObject& body);

// Null for code 0, and for a platform that is not here.
objBlock* platform_of(Game& game, const RelativePosition& position);
// The place in the room. Without its platform, the offset has to serve as that.
Point Network_Recorder_Relative_Pos_Receive_Get(Game& game, const RelativePosition& position);

}  // namespace corvaleth
