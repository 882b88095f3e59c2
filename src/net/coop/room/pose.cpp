/*
 * Converts a creature to a Pose, and a Pose to the seven numbers of a frame and back, in the field
 * order of pose_layout.
 */
#include "net/coop/room/pose.h"

#include "core/physics/entity.h"

namespace corvaleth {

// Call it once a step for each creature: taking the position also clears the creature's carrier,
// so a second call would find no platform.
Pose Pose::of(objEntity& creature) {
  return {Network_Recorder_Relative_Pos_Send_Get(creature), number_of(creature.sprite_index),
          floor_int(creature.image_index), floor_int(creature.xscale * creature.facing * kFullScale),
          floor_int(creature.yscale * kFullScale)};
}

Pose Pose::from(const RecordedFrame& frame) {
  auto field = frame.begin();
  const auto next = [&field] { return floor_int(*field++); };
  return {{next(), next(), next()}, next(), next(), next(), next()};
}

RecordedFrame Pose::recorded() const {
  const std::array fields{position.x, position.y, position.platform_code, sprite, frame, xscale, yscale};
  return {fields.begin(), fields.end()};
}

}  // namespace corvaleth
