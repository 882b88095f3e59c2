#pragma once

#include "core/physics/body.h"

namespace corvaleth {

// A blow that runs along the floor for two seconds. A wall stops its picture, but not its harm.
struct Wave {
  double speed = 0;  // pixels a step
  double damage = 0, knockback = 0;
  double push_offset = 0;  // the `x_offset` of its hit box
  double picture_scale = 1;
  double picture_drop = 0;  // below the sender's origin
};

// It leaves the way the sender faces.
void send_wave(Body& sender, const Wave& wave);

}  // namespace corvaleth
