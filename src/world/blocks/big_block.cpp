/*
 * Drives a solid back and forth along one axis with a constant acceleration, whose sign flips at
 * each collision on that axis. The base step runs first, and its collision flags decide the speed
 * for the next one. An alarm picks the frame by room, except for the once-only kind.
 */
#include "world/blocks/big_block.h"

#include <array>
#include <optional>

#include "catalog/rooms.h"
#include "catalog/sprites/core.h"

namespace corvaleth {
namespace {

// The frame that suits a run of rooms.
struct Look {
  RoomId first, last;
  int frame;
  std::optional<Axis> only = std::nullopt;
};

constexpr std::array kLooks{
    Look{rm_level, rm_level4, 0},
    Look{rm_level5, rm_level8, 1},
    Look{rm_level9, rm_level12, 2},
    Look{rm_level17, rm_level20, 3},
    Look{rm_level23, rm_level24, 3, Axis::horizontal},
    Look{rm_level29, rm_level29, 4},
    Look{rm_level30, rm_level32, 4, Axis::vertical},
    Look{rm_level35, rm_level35, 4, Axis::horizontal},
};

}  // namespace

void BigBlock::create() {
  objSolidMoving::create();
  (axis == Axis::horizontal ? hsp_max : vsp_max) = 1.5;
  // Has to follow the line that sets 1.5, which would otherwise overwrite the lowered limit.
  keep_to_best_speed(*this);
  can_crush = true;
  breakable = once;
  piece_sprite = sprBrickPiece;
  if (once) scr_Multiplayer_ONCE_Enviroment();
}

bool BigBlock::set_value(const RoomValue& value) {
  return value.assign("acc", acc) || objSolidMoving::set_value(value);
}

void BigBlock::alarm(int slot) {
  objSolidMoving::alarm(slot);
  if (once) return;
  for (const Look& look : kLooks) {
    // An entry without an axis takes the block's own, so it fits both kinds. A room in none of the
    // runs keeps the frame that the base alarm left.
    if (room().id >= look.first && room().id <= look.last && look.only.value_or(axis) == axis)
      image_index = look.frame;
  }
}

void BigBlock::end_step() {
  objSolidMoving::end_step();
  const bool horizontal = axis == Axis::horizontal;
  double& speed = horizontal ? hsp : vsp;
  // With `acc` at 0.025, a hit sets the speed to 0 and then to -0.025, so the block already heads
  // away when the step ends.
  if (horizontal ? collide_x : collide_y) {
    speed = 0;
    acc = -acc;
  }
  speed += acc;
  limit_speed();
}

}  // namespace corvaleth
