/*
 * Decides on which peer a shared object runs, and how its taking and removal reach the others. A
 * touch either grants the object at once or asks the host, and the object then stays until
 * grant_take() is called. Reports pass through send_removal(), which is silent for local objects,
 * without a connection, and once StateSenderToOthers is cleared.
 */
#include "core/coop/shared_object.h"

#include <utility>

#include "core/coop/coop_hooks.h"

namespace corvaleth {

CoopHooks& SharedObject::coop() const { return coop_hooks(game()); }

bool SharedObject::is_simulated_here() const {
  return !is_recorded() || coop().scr_Multiplayer_Owner_Of_Enviroment();
}

bool SharedObject::is_replayed_removal() const { return StateWasLoaded; }

bool SharedObject::may_drop_loot() const {
  return coop().scr_Multiplayer_Owner_Of_Enviroment() && !is_replayed_removal();
}

void SharedObject::report_removal() {
  if (OnlyRoomChange) return;
  coop().scr_Multiplayer_Destroy_Control_INSTANCE_DESTROY_EVENT(*this);
  if (!is_replayed_removal()) send_removal(false);
}

void SharedObject::request_take() {
  if (OnlyRoomChange || is_replayed_removal()) return;
  if (!coop().scr_Multiplayer_IS_CONNECTED() || StateLocalCollect || !is_shared()) {
    grant_take();
    return;
  }
  StateOnce = true;
  if (reports()) coop().scr_Multiplayer_Request_Object_From_Server(*this, false);
}

void SharedObject::grant_take() {
  if (destroyed()) return;
  // Cleared before destroy(), so that a report_removal() made on destruction sends nothing.
  StateSenderToOthers = false;
  on_taken();
  destroy();
}

void SharedObject::scr_Multiplayer_DONT_CREATE_IF_ALREADY_EXIST_IN_ROOM_Enviroment() {
  // The exchange lets the check run only once for each object.
  if (!std::exchange(StateDontCreateIfAlreadyExistInRoom_Check, false)) return;

  const bool loaded = StateDynamic ? StateWasLoadedDynamicly : is_replayed_removal();
  // The list may hold this object too, but its own flag is still false here unless something else
  // set it.
  const std::vector<SharedObject*> kin = World::cast<SharedObject>(world().all(type()));
  const bool taken = std::any_of(kin.begin(), kin.end(), [](const SharedObject* other) {
    return other->StateDontCreateIfAlreadyExistInRoom;
  });
  if (loaded || !taken) {
    StateDontCreateIfAlreadyExistInRoom = true;
    return;
  }
  // Must come before the flag is cleared, since reports() reads it; clearing it then prevents a
  // second report from destroy().
  send_removal(true);
  StateSenderToOthers = false;
  destroy();
}

// A local object's id would name something else on another peer.
bool SharedObject::reports() const {
  return StateSenderToOthers && is_shared() && coop().scr_Multiplayer_IS_CONNECTED();
}

void SharedObject::send_removal(bool silent) {
  if (!reports()) return;
  if (StateDynamic) {
    coop().scr_Multiplayer_Request_Object_From_Server(*this, silent);
  } else {
    coop().scr_Multiplayer_Send_Destroy_Enviroment(*this);
  }
}

}  // namespace corvaleth
