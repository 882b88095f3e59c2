#include "net/coop/room/room_claim.h"

#include <algorithm>
#include <utility>

#include "core/terrain/block.h"
#include "net/coop/room/avatar.h"
#include "net/coop/session.h"
#include "net/coop/world/changes.h"
#include "net/coop/world/requests.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/friend_code.h"
#include "runtime/ini.h"

namespace corvaleth {
namespace {

constexpr int kHeartbeatSteps = 15;

}  // namespace

RoomClaim::RoomClaim(obj_MultiplayerPlayer& avatar)
    : control(avatar.game()), avatar(avatar), game(avatar.game()) {}

bool RoomClaim::owns_room() const { return avatar.Enviroment; }

void RoomClaim::step(bool has_hero) {
  if (std::exchange(LoadedAsPlayer, has_hero) && !has_hero) stand_down(owns_room());

  const bool knows_host = !host_hash(game).empty();
  if (knows_host && std::exchange(in_new_room, false)) {
    set_flag(false);
    ask_for_room();
    scr_Multiplayer_ON_IN_NEW_ROOM();
  } else if (knows_host && !owns_room() && avatar.exists(type::objAdventurer)) {
    const bool sees_owner =
        std::ranges::any_of(remote_main_avatars(game), &obj_MultiplayerPlayer::Enviroment);
    if (!sees_owner || ForceRequestEnviroment) ask_for_room();
  }
  keep_others_informed();
}

void RoomClaim::take_answer(const EnviromentAnswer& answer) {
  if (room_sleeps(game)) {
    stand_down(answer.granted);
    return;
  }
  set_flag(answer.granted);
  scr_Multiplayer_Make_First_Change_Enviroment(game, answer);
  if (answer.granted) {
    control.scr_Multiplayer_Init_Control();
  } else {
    control.scr_Multiplayer_Init_Control_Receiver();
  }
}

void RoomClaim::set_flag(bool owner) {
  avatar.Enviroment = owner;
  publish();
}

void RoomClaim::publish() {
  avatar.mp_map_syncIn(obj_MultiplayerPlayer::kFlagKey, avatar.Enviroment);
  nexo_syncGroupNow(game, {obj_MultiplayerPlayer::kFlagGroup});
}

void RoomClaim::ask_for_room() {
  if (avatar.exists(type::obj_mp_request_enviroment)) return;
  avatar.spawn(type::obj_mp_request_enviroment, 0, 0);
  ForceRequestEnviroment = false;
}

// The answer to its next request brings whatever it misses meanwhile.
void RoomClaim::stand_down(bool held_room) {
  control.scr_Multiplayer_Destroy_Control();
  ForceRequestEnviroment = true;
  if (!held_room) return;
  set_flag(false);
  avatar.spawn(type::obj_mp_release_enviroment, 0, 0);
}

// All peers roll the same looks for the blocks. Those that move get theirs from the owner.
void RoomClaim::scr_Multiplayer_ON_IN_NEW_ROOM() const {
  Random dice(floor_int(parse_number(MP_unique_id(game)).value_or(0)) + number_of(game.room().id));
  for (objBlock* block : game.world().all<objBlock>()) {
    if (block->is_a(type::objSolidMoving) || block->is_a(type::objSemiSolidMoving)) continue;
    block->image_index = dice.integer(0, block->image_number()) % std::max(block->image_number(), 1);
  }
}

void RoomClaim::keep_others_informed() {
  const int avatars = game.world().count(type::obj_MultiplayerPlayer);
  if (std::exchange(LastPlayerNumber, avatars) != avatars) publish();

  // The engine notices a lost message only when a later one arrives. These two groups keep the streams to the
  // host and from it flowing, so that a lost request or answer costs a moment and not its whole time-out.
  if (game.steps() % kHeartbeatSteps == 0)
    nexo_syncGroupNow(game, {obj_MultiplayerPlayer::kFlagGroup, kRecordNumbers});
}

RoomClaim* room_claim(Game& game) {
  obj_MultiplayerPlayer* avatar = local_main_avatar(game);
  return avatar ? avatar->claim() : nullptr;
}

bool scr_Multiplayer_PAUSE_OBJECT(const Instance& instance) {
  constexpr double kViewsAway = 1.25;
  Game& game = instance.game();
  const RoomClaim* claim = room_claim(game);
  if (!is_connected(game) || !claim || !claim->owns_room()) return false;
  const Instance* nearest = game.world().nearest(type::obj_MultiplayerPlayer, instance.x, instance.y);
  return instance.distance_to(*nearest) >= kViewsAway * game.view().width;
}

}  // namespace corvaleth
