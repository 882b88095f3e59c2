#include "app/bindings/bindings.h"
#include "net/engine/lobby_variables.h"
#include "net/engine/nexo_instance.h"
#include "net/engine/offline_mode.h"
#include "net/engine/rpc/endpoint.h"

namespace corvaleth {
namespace {

// A connection outlasts rooms, and must not fall silent while the game is paused.
constexpr Traits kNetworkObject{.persistent = true, .always_active = true};
constexpr int kOverlayDepth = -15000;

}  // namespace

void bind_net_engine(Catalog& catalog) {
  catalog.bind<obj_nexo>({.depth = kOverlayDepth, .persistent = true, .always_active = true});
  catalog.bind<obj_nexo_rpc>(kNetworkObject);
  catalog.bind<obj_nexo_offline_mode>(kNetworkObject);
  catalog.bind<obj_mp_global_sync>(kNetworkObject);
  catalog.bind<obj_Lobby_Variables_Handler>(kNetworkObject);
}

}  // namespace corvaleth
