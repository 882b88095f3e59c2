/*
 * Shows the players of one peer to the others. A peer's main avatar follows its hero, records the
 * pose in a SyncedRecorder and keeps the claim on the room; each further local player has an extra
 * avatar, whose batches ride on the main one's. On a copy, the main avatar deals out what it
 * carried, then takes its pose from the played frame, splashes in liquid and bumps platforms. The
 * functions at the end find these avatars and send remote calls to the whole room or, by the
 * Enviroment flag, to its owner.
 */
#include "net/coop/room/avatar.h"

#include <fmt/core.h>

#include <utility>

#include "core/globals.h"
#include "core/hero/player.h"
#include "core/terrain/block.h"
#include "net/coop/recorder/numbering.h"
#include "net/coop/room/bullet_handler.h"
#include "net/coop/room/room_claim.h"
#include "net/coop/session.h"
#include "runtime/canvas.h"

namespace corvaleth {
namespace {

// Seconds. These groups go only when they are forced.
constexpr double kPositionInterval = 99'999, kFlagInterval = 999'999;

constexpr int kNoSprite = -4;
constexpr int kOutOfSight = -1000;

// Every creature asks several times a step who owns the room, so the way there is kept short.
struct LocalMainAvatar {
  Ref<obj_MultiplayerPlayer> avatar;
};

// It wanders a little, so that a recorder which rests when nothing changes goes on saying so.
Pose pose_without_hero(Random& random) {
  constexpr int kWander = 10;
  return {.position = {kOutOfSight - random.integer(1, kWander), kOutOfSight},
          .sprite = kNoSprite,
          .xscale = 1,
          .yscale = 1};
}

}  // namespace

// RoomClaim is a complete type here, as deleting own_claim requires.
obj_MultiplayerPlayer::obj_MultiplayerPlayer() = default;
obj_MultiplayerPlayer::~obj_MultiplayerPlayer() = default;

void obj_MultiplayerPlayer::join_network() {
  image_speed = 0;
  mp_sync();
  mp_addPosition("Pos", kPositionInterval);
}

void obj_MultiplayerPlayer::create() {
  join_network();
  // The default mode records a hero at rest too, so a batch leaves every third step and riders
  // need not wait for movement.
  recorder.emplace(*this, Network_Recorder_Avatar_Record, RecorderMode{}, HeaderForm::text);
  mp_add(kFlagGroup, kFlagKey, ValueType::u8, kFlagInterval);
  mp_setType(kFlagGroup, SyncType::IMPORTANT);
  // From here on own_claim marks the avatar of this peer: the step, the room events and on_destroy
  // test it.
  if (!nexo_isLocal()) return;
  own_claim = std::make_unique<RoomClaim>(*this);
  game().service<LocalMainAvatar>().avatar = this;
}

void obj_MultiplayerPlayer::step() {
  if (own_claim) {
    bring_in_extra_players();
    // This comes before the recorder's step, so that anything it hands to the recorder can leave
    // with a batch completed in this step.
    own_claim->control.scr_Multiplayer_Step_Control(*recorder);
    objPlayer* hero = find_hero();
    recorder->Network_Recorder_STEP(follow(hero).recorded());
    own_claim->step(hero != nullptr);
  } else {
    // Offered before the step below, which may open a new parcel and replace whatever is still
    // undelivered.
    recorder->hand_out([this](const CarriedBatch& carried) { return hand_over(carried); });
    replay(recorder->Network_Recorder_STEP({}));
    Enviroment = mp_map_syncOut(kFlagKey, Enviroment) != 0;
  }
}

void obj_MultiplayerPlayer::room_start() {
  if (own_claim) own_claim->room_start();
}

void obj_MultiplayerPlayer::room_end() {
  x = y = kOutOfSight;  // until it finds a hero in the next room, if that has one
  if (own_claim) own_claim->room_end();
}

void obj_MultiplayerPlayer::on_destroy() {
  if (own_claim) world().destroy_all(type::obj_MultiplayerPlayer_Extra);
}

void obj_MultiplayerPlayer::bring_in_extra_players() {
  // With players at 3 this spawns two, numbered 1 and 2, and later steps find nothing to add.
  while (extra_players < global(game()).players - 1) {
    spawn<obj_MultiplayerPlayer_Extra>(0, 0).player_number_to_rec = ++extra_players;
    game().log(fmt::format("CREATED EXTRA PLAYER: {}", extra_players));  // whatever the debug setting
  }
}

objPlayer* obj_MultiplayerPlayer::find_hero() const {
  objPlayer* found = nullptr;
  for (objPlayer* hero : all<objPlayer>()) {
    if (hero->slot == player_number_to_rec) found = hero;
  }
  return found;
}

Pose obj_MultiplayerPlayer::follow(objPlayer* hero) {
  if (!hero) return pose_without_hero(random());
  x = hero->x;
  y = hero->y;
  Pose pose = Pose::of(*hero);
  // Only the sprite is withheld; the position still travels, so the copies keep up with a blinking
  // hero.
  if (hero->blinked_out()) pose.sprite = kNoSprite;
  return pose;
}

bool obj_MultiplayerPlayer::hand_over(const CarriedBatch& carried) const {
  if (RoomClaim* here = room_claim(game()); here && here->control.receive(carried)) return true;
  const auto hand_to = [&](const SyncedInstance& rider, std::optional<OfflineRecorder>& its_recorder) {
    // Number and owner must both match. An extra has no recorder before its first step, so until
    // then its batch is declined and offered again.
    const bool is_meant =
        its_recorder && rider.nexo_mp_id == carried.network_number && rider.nexo_mp_player == nexo_mp_player;
    if (is_meant) its_recorder->receive(carried.batch);
    return is_meant;
  };
  for (auto* extra : all<obj_MultiplayerPlayer_Extra>()) {
    if (hand_to(*extra, extra->riding_recorder)) return true;
  }
  for (auto* handler : all<obj_Bullet_Handler>()) {
    if (hand_to(*handler, handler->riding_recorder)) return true;
  }
  return false;
}

void obj_MultiplayerPlayer::replay(const std::optional<RecordedFrame>& frame) {
  if (frame) {
    shown = Pose::from(*frame);
    const Point at = Network_Recorder_Relative_Pos_Receive_Get(game(), shown->position);
    x = at.x;
    y = at.y;
    sprite_index = sprite_numbered(game(), shown->sprite);
    image_index = shown->frame;
    // A scale of 0 has no sign, so the last facing stays.
    if (shown->xscale != 0) facing = sign(shown->xscale);
  }
  if (shown) disturb_surroundings();
}

void obj_MultiplayerPlayer::disturb_surroundings() {
  // Frames come unevenly, and a splash or a landing needs some speed to show.
  constexpr double kAssumedSpeed = 2;
  const auto speed_of = [](double moved) { return equal(moved, 0) ? kAssumedSpeed : moved; };
  hsp = speed_of(x - xprevious);
  vsp = speed_of(y - yprevious);
  limit_speed();

  // While it blinks it has no shape, but has not left the water.
  if (sprite_index != SpriteId::none) {
    // The exchange stores the new state and answers the old, so only entering or leaving makes a
    // splash.
    const bool was_in_water = std::exchange(in_water, meets_at(0, 0, type::objLiquid));
    if (in_water != was_in_water) collide_water(weight);
  }

  objBlock* platform = platform_of(game(), shown->position);
  // The platform is stored even when it is null, so stepping off and on again bumps it anew, while
  // staying on it does not.
  if (std::exchange(last_collide_id, platform) != platform && platform && platform->active()) {
    platform->entity = this;
    platform->on_bumped();
  }
}

void obj_MultiplayerPlayer::draw(Canvas& canvas) {
  if (!shown || room_sleeps(game())) return;
  // Its platform has moved on since the Step.
  const bool rides = last_collide_id.get() != nullptr;
  const Point at = rides ? Network_Recorder_Relative_Pos_Receive_Get(game(), shown->position) : Point{x, y};
  canvas.sprite(sprite_index, image_index, at.x, at.y,
                {.xscale = shown->xscale / Pose::kFullScale, .yscale = shown->yscale / Pose::kFullScale});
}

void obj_MultiplayerPlayer_Extra::step() {
  if (!riding_recorder) riding_recorder.emplace(Network_Recorder_Avatar_Record, nexo_mp_id);
  if (nexo_isLocal()) {
    riding_recorder->record(follow(find_hero()).recorded(), local_carrier(game()));
  } else {
    // Batches reach riding_recorder through hand_over, so playing is all that is left to do here.
    replay(riding_recorder->Network_Recorder_Play());
  }
}

obj_MultiplayerPlayer* local_main_avatar(Game& game) { return game.service<LocalMainAvatar>().avatar.get(); }

std::vector<obj_MultiplayerPlayer*> remote_main_avatars(Game& game) {
  std::vector<obj_MultiplayerPlayer*> avatars = game.world().all<obj_MultiplayerPlayer>();
  // Extras are left out so that a player with several avatars is not called more than once.
  std::erase_if(avatars, [](const auto* avatar) { return !avatar->is_main() || avatar->nexo_isLocal(); });
  return avatars;
}

// Null while this peer has no main avatar, so callers must allow for it.
SyncedRecorder* local_carrier(Game& game) {
  obj_MultiplayerPlayer* avatar = local_main_avatar(game);
  return avatar ? avatar->carrier() : nullptr;
}

void call_room(Game& game, RemoteScript script, const std::vector<NetValue>& arguments) {
  for (const auto* other : remote_main_avatars(game))
    call_player(game, other->nexo_mp_player, script, arguments);
}

void call_room_owner(Game& game, RemoteScript script, const std::vector<NetValue>& arguments) {
  for (const auto* other : remote_main_avatars(game)) {
    // The local avatar is not in this list, so a peer that owns the room itself reaches nobody,
    // unless a remote avatar has the flag too.
    if (other->Enviroment) call_player(game, other->nexo_mp_player, script, arguments);
  }
}

}  // namespace corvaleth
