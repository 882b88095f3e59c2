/*
 * Holds one recorder per followed object, filed by network number, and either records them all or
 * replays what the owner sent. set_up() empties the map and fills it from the room, and take_in()
 * adds what appears later. The role governs all of this: while it is unset the map stays empty, so
 * stepping does nothing and batches are turned away.
 */
#include "net/coop/room/room_control.h"

#include <array>

#include "catalog/objects.h"
#include "core/terrain/block.h"
#include "net/coop/room/avatar.h"
#include "net/coop/session.h"

namespace corvaleth {
namespace {

constexpr std::array Enviroment_Control_array{type::objEnemy, type::objSolidMoving, type::objItem,
                                              type::objSemiSolidMoving};

}  // namespace

void RoomControl::scr_Multiplayer_Init_Control_Receiver() {
  set_up(Role::receiver);
  // Sent after the set-up, since receive() refuses batches until this role is in place. The fresh
  // recorders have nothing from the owner yet, and an object at rest would otherwise send nothing.
  call_room_owner(game, RemoteScript::scr_Multiplayer_Force_Sync);
}

void RoomControl::set_up(Role new_role) {
  // Comes before the new role is stored, so that the unload line still names the old one.
  scr_Multiplayer_Destroy_Control();
  role = new_role;
  for (const TypeId kind : Enviroment_Control_array) {
    for (SharedObject* object : World::cast<SharedObject>(game.world().all(kind))) {
      if (!add(*object)) continue;
      if (auto* platform = object->as<objBlock>()) platform->start_delay_line();
      if (object->StateDynamic && role == Role::receiver)
        debug_line(game, "Init dynamic object {} with id {} as Receiver", object->type_name(),
                   object->multiplayer_id);
    }
  }
  debug_line(game, "Init as {} (found instances:{:d})", role_name(), !objects.empty());
}

void RoomControl::scr_Multiplayer_Destroy_Control() {
  if (!role) return;
  debug_line(game, "Unload as {} (found instances:{:d})", role_name(), !objects.empty());
  objects.clear();
  role.reset();
}

void RoomControl::take_in(SharedObject& object) {
  if (!role) return;
  const bool found = add(object);
  debug_line(game, "Init specific id {} as {} (found instances:{:d})", number_of(object.id()), role_name(),
             found);
}

bool RoomControl::add(SharedObject& object) {
  std::unique_ptr<Controlled> controlled = Controlled::make(object);
  if (!controlled) return false;
  // A second object under the same number replaces the earlier recorder.
  objects[Controlled::network_number_of(object)] = std::move(controlled);
  return true;
}

void RoomControl::scr_Multiplayer_Step_Control(SyncedRecorder& carrier) {
  for (const auto& [number, controlled] : objects) {
    // An object that is gone or asleep is skipped but keeps its entry, so it carries on when it
    // wakes.
    if (!controlled->object || !controlled->object->active()) continue;
    if (role == Role::controller) {
      controlled->record(carrier);
    } else {
      controlled->replay();
    }
  }
}

void RoomControl::scr_Multiplayer_Force_Sync() {
  debug_line(game, "--==Force sync objects==--");
  for (const auto& [number, controlled] : objects) controlled->recorder.force_sync();
}

bool RoomControl::receive(const CarriedBatch& carried) {
  const auto found = objects.find(carried.network_number);
  if (role != Role::receiver || found == objects.end()) return false;
  found->second->recorder.receive(carried.batch);
  return true;
}

}  // namespace corvaleth
