#pragma once

#include <array>

#include "net/coop/recorder/batch.h"
#include "net/coop/room/relative_position.h"

namespace corvaleth {

class objEntity;

// One step of a hero or a foe, as other peers are shown it.
struct Pose {
  RelativePosition position;
  int sprite = 0;  // its number; the two users mark a blink each in their own way
  int frame = 0;
  int xscale = 0, yscale = 0;  // in hundredths; the first is negative when it faces left

  static constexpr double kFullScale = 100;

  static Pose of(objEntity& creature);
  static Pose from(const RecordedFrame& frame);
  RecordedFrame recorded() const;
};

// A foe's path may be straightened; a hero's travels exactly.
constexpr std::array<RecordedField, 7> pose_layout(bool straightened) {
  using enum ValueType;
  return {{{s16, straightened}, {s16, straightened}, {s16}, {s16}, {u8}, {s8}, {s8}}};
}

inline constexpr auto Network_Recorder_Avatar_Record = pose_layout(false);
inline constexpr auto Network_Recorder_Enemy_Record = pose_layout(true);

}  // namespace corvaleth
