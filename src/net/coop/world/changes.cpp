/*
 * Turns local takes into calls and requests, and applies what the host and the other peers report.
 * Placed objects are found by instance id, dynamic ones by family and the number given to them.
 * Removals from elsewhere all end in scr_Multiplayer_ON_DESTROY_Enviroment, and creations in
 * create_dynamic() once made_already() has ruled out a duplicate. A room answer still under way
 * may be older than a removal, so the numbers of ended dynamic objects are noted in the waiting
 * request.
 */
#include "net/coop/world/changes.h"

#include <algorithm>

#include "catalog/objects.h"
#include "core/coop/shared_object.h"
#include "net/coop/room/avatar.h"
#include "net/coop/room/room_claim.h"
#include "net/coop/session.h"
#include "net/coop/world/requests.h"
#include "net/engine/identity.h"
#include "world/items/loot.h"

namespace corvaleth {
namespace {

// A ceiling on what a flood of notices can make a waiting request hold.
constexpr std::size_t kMostOutdated = 4096;

bool awaits_grant(const SharedObject& object) {
  return std::ranges::any_of(object.all<obj_mp_request_object>(),
                             [&](const auto* take) { return take->taken_object_id == &object; });
}

void scr_Multiplayer_ON_DESTROY_Enviroment(SharedObject& object) {
  // Cleared before the early returns, so it also holds for an object that stays to await its
  // grant.
  object.StateSenderToOthers = false;
  if (awaits_grant(object)) return;  // the hero here has touched it too, so the host's answer to him decides
  if (!object.is_a(type::objItem) && !object.is_a(type::objEnemy) && !object.is_a(type::objBlock)) return;
  // A placed object that sleeps is left as it is, because the next answer names it among those
  // gone.
  if (object.active()) {
    object.destroy();
  } else if (object.StateDynamic) {
    object.discard();  // no answer lists the drops that have ended, so a sleeping room must not miss this
  }
}

void scr_Multiplayer_ON_DYNAMIC_CREATE(SharedObject& object) {
  RoomClaim* claim = room_claim(object.game());
  if (!claim) return;
  // Only the owner throws the coin; the others see its flight by replaying his recording. It is
  // thrown before its recorder is made.
  if (claim->owns_room() && object.is_a(type::objGold)) toss(object);
  claim->control.take_in(object);
}

SharedObject& create_dynamic(Game& game, const Enviroment_Dynamic_Record& record) {
  debug_line(game, "Create Dynamic {} in {} with id {} and data:{}", name_of(game, record.object),
             name_of(game, game.room().id), record.multiplayer_id, printable(record.data));
  // The cast is unchecked, so the record must name a kind derived from SharedObject.
  auto& object = static_cast<SharedObject&>(game.world().spawn(record.object, record.x, record.y));
  // Must be set before the object reaches the room control, which files the recorder under a
  // number taken from the object.
  object.multiplayer_id = record.multiplayer_id;
  object.StateDynamic = object.StateOnce = true;
  object.multiplayer_data = record.data;
  return object;
}

SharedObject* made_already(Game& game, const Enviroment_Dynamic_Record& record) {
  SharedObject* object = dynamic_object(game, record.object, record.multiplayer_id);
  if (!object) return nullptr;
  debug_line(game, "Updated {} in {} with id {}", name_of(game, record.object), name_of(game, game.room().id),
             record.multiplayer_id);
  return object;
}

// If dynamic object 57 ends while a room request waits, the answer may still list 57 and would
// bring it back. The request drops the numbers noted here before it applies its answer. Once a
// request holds 4096 of them, further ones are not noted.
void keep_out_of_pending_answer(Game& game, int multiplayer_id) {
  for (obj_mp_request_enviroment* request : game.world().all<obj_mp_request_enviroment>()) {
    if (request->outdated.size() < kMostOutdated) request->outdated.insert(multiplayer_id);
  }
}

}  // namespace

SharedObject* placed_object(Game& game, InstanceId id) {
  auto* object = dynamic_cast<SharedObject*>(game.world().find(id));
  return object && object->is_placed() ? object : nullptr;
}

SharedObject* dynamic_object(Game& game, TypeId family, int multiplayer_id) {
  for (Instance* instance : game.world().all_even_hidden(family)) {
    auto* object = dynamic_cast<SharedObject*>(instance);
    // A destroyed instance can still turn up in the search, and must not pass for the live object.
    if (object && !object->destroyed() && object->StateDynamic && object->multiplayer_id == multiplayer_id)
      return object;
  }
  return nullptr;
}

void scr_Multiplayer_Send_Destroy_Enviroment(const SharedObject& placed) {
  constexpr auto kNotice = RemoteScript::scr_Multiplayer_Set_Destroy_Enviroment;
  Game& game = placed.game();
  const int id = number_of(placed.id());
  // The sign carries StateOnce: a once-only object 100412 goes out as -100412, which the host is
  // to remember for good. He also gets the room, as he may be in another one.
  call_host(game, kNotice, {placed.StateOnce ? -id : id, game.room().id});
  for (const obj_MultiplayerPlayer* other : remote_main_avatars(game)) {
    // The host has had his notice above. The others are in this room and only remove the object,
    // so they get the plain id without sign or room.
    if (other->nexo_mp_player != host_hash(game)) call_player(game, other->nexo_mp_player, kNotice, {id});
  }
}

// The request sends itself in its first Step, so all its fields must be filled in here. A dynamic
// object always counts as once-only: number 12 travels as -12, with Dynamic telling the host that
// it is not an instance id.
void scr_Multiplayer_Request_Object_From_Server(SharedObject& object, bool silent) {
  auto& request = object.spawn<obj_mp_request_object>(0, 0);
  request.taken_object_index = object.type();
  request.taken_object_id = &object;
  request.silent_check = silent;
  request.Dynamic = object.StateDynamic;
  request.StateOnce = object.StateDynamic || object.StateOnce;
  request.id_ = object.StateDynamic ? object.multiplayer_id : number_of(object.id());
  if (object.StateDynamic) keep_out_of_pending_answer(object.game(), object.multiplayer_id);
}

void ask_host_to_create(Game& game, TypeId object, Point at) {
  debug_line(game, "Tell server to create {} in {}", name_of(game, object), name_of(game, game.room().id));
  call_host(game, RemoteScript::scr_Multiplayer_Object_SyncCreate,
            {kCreationWanted, object, game.room().id, round_int(at.x), round_int(at.y), ""});
}

void remove_placed(Game& game, InstanceId id) {
  if (SharedObject* object = placed_object(game, id); object && object->active())
    scr_Multiplayer_ON_DESTROY_Enviroment(*object);
}

void scr_Multiplayer_Object_SyncCreate(Game& game, RoomId room, const Enviroment_Dynamic_Record& record) {
  // The peer may have changed rooms while the notice was on its way, and the same creation can
  // already have come with a room answer.
  if (room != game.room().id || room_sleeps(game) || made_already(game, record)) return;
  scr_Multiplayer_ON_DYNAMIC_CREATE(create_dynamic(game, record));
}

void scr_Multiplayer_Destroy_Dynamic_Object_Enviroment(Game& game, int multiplayer_id, TypeId object) {
  debug_line(game, "Server told us to destroy dynamic {} with id {}", name_of(game, object), multiplayer_id);
  // Noted even if no such object is found here, since the waiting answer could be what would
  // create it.
  keep_out_of_pending_answer(game, multiplayer_id);
  if (SharedObject* found = dynamic_object(game, object, multiplayer_id))
    scr_Multiplayer_ON_DESTROY_Enviroment(*found);
}

void scr_Multiplayer_Make_First_Change_Enviroment(Game& game, const EnviromentAnswer& answer) {
  for (const InstanceId id : answer.gone) {
    SharedObject* object = placed_object(game, id);
    if (!object) continue;
    // Set ahead of the removal, because the object's end has to see it to leave no corpse or loot.
    object->StateWasLoaded = true;
    scr_Multiplayer_ON_DESTROY_Enviroment(*object);
  }
  for (const Enviroment_Dynamic_Record& record : answer.dynamic) {
    game.log(fmt::format("DYNAMIC OBJECT IS {}", name_of(game, record.object)));
    // These are not thrown again, and the set-up that follows the answer gives them their recorders.
    SharedObject* object = made_already(game, record);
    if (!object) object = &create_dynamic(game, record);
    // Marks objects that were already here as well as those just created.
    object->StateWasLoadedDynamicly = true;
  }
}

}  // namespace corvaleth
