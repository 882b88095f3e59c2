/*
 * Registers what cooperative play adds: implementations for three interfaces, then the objects
 * that keep records, show the other players, carry requests and run the menus. The three sets of
 * traits sort these objects by whether they are drawn, outlast a room and keep running during a
 * pause.
 */
#include "app/bindings/bindings.h"
#include "net/coop/hooks.h"
#include "net/coop/menus/connection_screens.h"
#include "net/coop/menus/world_screens.h"
#include "net/coop/room/avatar.h"
#include "net/coop/room/bullet_handler.h"
#include "net/coop/room/multiplayer_level.h"
#include "net/coop/world/requests.h"
#include "net/coop/world/saved_worlds.h"
#include "net/coop/world/world_record.h"

namespace corvaleth {
namespace {

// A paused peer must go on answering. Avatars are drawn at the hero's depth.
constexpr Traits kRecord{.visible = false, .persistent = true, .always_active = true};
// As kRecord, but drawn.
constexpr Traits kAvatar{.persistent = true, .always_active = true};
// Not persistent, so a request does not outlast its room, though it still runs while the game is
// paused.
constexpr Traits kRequest{.visible = false, .always_active = true};

// The fold over the comma binds the classes from left to right, all without a parent and with the
// same traits.
template <class... Classes>
void bind_all(Catalog& catalog, const Traits& traits = {}) {
  (catalog.bind<Classes>(traits), ...);
}

}  // namespace

void bind_coop(Catalog& catalog) {
  catalog.provide<CoopHooks, NetworkedCoopHooks>();
  catalog.provide<SessionHooks, CoopSessionHooks>();
  catalog.provide<CoopSession, FrontEndSession>();

  bind_all<obj_Multiplayer_Enviroment, obj_Multiplayer_Enviroment_Object_Array,
           obj_Multiplayer_Enviroment_Saver, obj_Network_Numbers>(catalog, kRecord);
  bind_all<obj_MultiplayerPlayer, obj_Bullet_Handler>(catalog, kAvatar);
  // Bound apart from bind_all because it needs a parent.
  catalog.bind<obj_MultiplayerPlayer_Extra, obj_MultiplayerPlayer>(kAvatar);
  bind_all<obj_mp_request_enviroment, obj_mp_release_enviroment, obj_mp_request_object,
           obj_mp_request_once_chest, obj_mp_enemies_attack_player, obj_mp_request_pause>(catalog, kRequest);
  catalog.bind<objMultiplayerLevel>({.visible = false});
  bind_all<obj_Multiplayer_Select, obj_Multiplayer_SelectWorld, obj_MultiplayerNewWorld,
           obj_Multiplayer_DeleteWorld, obj_Multiplayer_Hosting, obj_Multiplayer_Joining,
           obj_Multiplayer_Disconnect>(catalog);
}

}  // namespace corvaleth
