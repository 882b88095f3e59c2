#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "runtime/geometry.h"

namespace corvaleth {

class Game;
class objBlock;

// One step of a moving platform.
struct PlatformState {
  Point at;
  int step_x = 0, step_y = 0;
  Point previous;
  bool collide_x = false, collide_y = false;

  friend bool operator==(const PlatformState&, const PlatformState&) = default;
};

// The last few steps of a platform on the room's owner. The platform moves on from its newest state, the
// ghost, but is touched and drawn at its oldest, the live one, which is about where the other peers see it.
class DelayLine {
 public:
  DelayLine(int length, const PlatformState& start) : length(length), live_state(start), ghost_state(start) {}

  void record(const PlatformState& state);
  // The next record takes this for its live state, if it differs from the present one.
  void override_live(const PlatformState& state);

  const PlatformState& live() const { return live_state; }
  const PlatformState& ghost() const { return ghost_state; }

 private:
  int length;
  std::deque<PlatformState> history;
  PlatformState live_state, ghost_state;
  std::optional<PlatformState> substitute;
};

// While one of these lives, moving platforms stand at their live places. Hold one around any collision
// test that a creature or a shot makes. They may nest, and do nothing except on the owner of a co-op room.
class LivePlatforms {
 public:
  explicit LivePlatforms(Game& game);
  LivePlatforms(const LivePlatforms&) = delete;
  LivePlatforms& operator=(const LivePlatforms&) = delete;
  ~LivePlatforms();

 private:
  struct Moved {
    objBlock* block;
    Point at, previous;
  };

  std::vector<Moved> moved;
};

}  // namespace corvaleth
