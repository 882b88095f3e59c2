#pragma once

#include "core/worlds.h"
#include "runtime/instance.h"

namespace corvaleth {

// What the cut-in and the conversations ask of a boss. Each of the nine has this as a second base class.
class Boss {
 public:
  virtual ~Boss() = default;

  // The sprite of its large picture in the cut-in.
  virtual SpriteId cut_in_sprite() const = 0;

  // A conversation is over and the fight goes on. Block 0 is the opening; 1 and 2 (and for the final boss 3)
  // are those that the boss raises during the fight.
  virtual void release(int block) = 0;
};

// Null unless that world's boss is in the room.
inline Boss* find_boss(const World& world, const WorldInfo& info) {
  return dynamic_cast<Boss*>(world.first(info.boss));
}

}  // namespace corvaleth
