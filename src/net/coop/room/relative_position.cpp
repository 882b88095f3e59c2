/*
 * Turns a body's place into an offset from its platform, and back. Both directions subtract from
 * the platform's place, so one undoes the other: a platform at 500 with a body at 480 sends 20,
 * and a peer that has the platform at 503 puts the body at 483. Without a platform, the numbers
 * are a place in the room.
 */
#include "net/coop/room/relative_position.h"

#include <limits>
#include <utility>

#include "catalog/objects.h"
#include "core/terrain/block.h"
#include "net/coop/world/changes.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

// 0 for a block that other peers could not find by any code.
int code_of(const objBlock& platform) {
  const int code =
      platform.StateDynamic ? -platform.multiplayer_id : number_of(platform.id()) - kCarrierIdBase;
  // The code travels in a signed 16-bit field. A number of 40000 would not fit, so it becomes 0
  // and the body is sent by its place in the room.
  return std::abs(code) <= std::numeric_limits<std::int16_t>::max() ? code : 0;
}

objBlock* as_block(Instance* instance) { return instance ? instance->as<objBlock>() : nullptr; }

}  // namespace

RelativePosition Network_Recorder_Relative_Pos_Send_Get(SharedObject& body) {
  const InstanceId carrier = std::exchange(body.Multiplayer_Relative_Pos_ID, SharedObject::kNoCarrier);
  const objBlock* platform = as_block(body.world().find(carrier));
  if (!platform || code_of(*platform) == 0) return {round_int(body.x), round_int(body.y)};
  const Point at = platform->live_position();
  return {round_int(at.x - body.x), round_int(at.y - body.y), code_of(*platform)};
}

objBlock* platform_of(Game& game, const RelativePosition& position) {
  const int code = position.platform_code;
  if (code == 0) return nullptr;
  // The sign tells the two kinds apart and undoes code_of: -7 is the dynamic block numbered 7, and
  // 7 the placed one whose id is kCarrierIdBase + 7.
  return as_block(code < 0 ? dynamic_object(game, type::objBlock, -code)
                           : game.world().find(InstanceId{kCarrierIdBase + code}));
}

Point Network_Recorder_Relative_Pos_Receive_Get(Game& game, const RelativePosition& position) {
  const Point sent{static_cast<double>(position.x), static_cast<double>(position.y)};
  const objBlock* platform = platform_of(game, position);
  if (!platform) return sent;
  const Point at = platform->live_position();
  return {at.x - sent.x, at.y - sent.y};
}

}  // namespace corvaleth
