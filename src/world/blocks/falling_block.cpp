#include "world/blocks/falling_block.h"

#include <utility>

#include "catalog/sprites/core.h"
#include "catalog/sprites/world.h"
#include "core/coop/coop_hooks.h"
#include "runtime/canvas.h"
#include "world/debris/piece.h"
#include "world/roll.h"
#include "world/sounds.h"

namespace corvaleth {

void FallingBlock::create() {
  objSolidMoving::create();
  piece_sprite = kind.mountain ? sprMountainPiece : sprBrickPiece;
  if (kind.mountain && is_snowy(room().id)) sprite_index = sprFallingBlockSnow;
}

void FallingBlock::on_destroy() {
  constexpr int kRockShards = 6, kMasonryShards = 4;

  objSolidMoving::on_destroy();
  if (shows_effects()) {
    for (int left = kind.mountain ? kRockShards : kMasonryShards; left > 0; --left) {
      throw_rubble(*this, bbox(), kind.mountain ? sprMountainPiece : sprGreyPiece);
    }
  }
  if (kind.mountain) play_crumble(*this);
}

void FallingBlock::end_step() {
  constexpr double kShake = 0.5;

  objSolidMoving::end_step();
  const bool stood_on = is_stood_on();
  if (std::exchange(replayed, false)) {
    if (stood_on && (x != xprevious || y != yprevious)) falling = true;
  } else if (falling) {
    fall();
  } else {
    hp = stood_on ? hp - 1 : kind.max_hp;
    falling = hp <= 0;
  }
  shake =
      stood_on && !falling ? Point{roll_offset(random(), kShake), roll_offset(random(), kShake)} : Point{};
}

void FallingBlock::draw(Canvas& canvas) {
  // Pictures land on whole pixels, so the least offset must count as one for the warning to be seen.
  const Point at = live_position();
  canvas.sprite(sprite_index, image_index, at.x + round_int(2 * shake.x), at.y + round_int(2 * shake.y));
}

void FallingBlock::scr_Multiplayer_STOP_Control_Receiver() {
  objSolidMoving::scr_Multiplayer_STOP_Control_Receiver();
  replayed = true;
}

bool FallingBlock::is_stood_on() const {
  return meets_at(0, -1, kind.trigger) || meets_at(0, -1, type::obj_MultiplayerPlayer);
}

// In a co-op game it waits where it has landed until the block that the players see lands too.
void FallingBlock::fall() {
  vsp = collide_y ? 0 : vsp + kind.grav;
  const bool delayed = delay_line && coop().scr_Multiplayer_IS_CONNECTED();
  if (delayed ? delay_line->live().collide_y : collide_y) destroy();
}

}  // namespace corvaleth
