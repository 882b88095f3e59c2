/*
 * Hides a hosted game by altering the engine settings in place, and puts them back from one
 * remembered copy. step() copies the switch into `wanted`, and nexo_handle_offline_mode acts on
 * that value when it is called for an occasion.
 */
#include "net/engine/offline_mode.h"

#include "net/engine/nexo.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kHiddenLanInterval = 9999;

}  // namespace

void obj_nexo_offline_mode::create() { game().service<Switch>().offline = false; }

void obj_nexo_offline_mode::step() {
  if (const Nexo* nexo = nexo_object(game()); nexo && !saved) saved = nexo->settings;
  wanted = game().service<Switch>().offline;
}

void obj_nexo_offline_mode::hide(NexoSettings& settings) {
  // Starting from the saved values keeps the suffix from piling up: hiding "arena" twice gives
  // "arena_Offline" both times.
  restore(settings);
  settings.use_nxpt = false;
  settings.upnp_enabled = false;
  settings.lan_interval = kHiddenLanInterval;
  settings.gamename += "_Offline";
}

void obj_nexo_offline_mode::restore(NexoSettings& settings) {
  // An engine may be created and started between two of our steps.
  if (!saved) saved = settings;
  settings.use_nxpt = saved->use_nxpt;
  settings.upnp_enabled = saved->upnp_enabled;
  settings.lan_interval = saved->lan_interval;
  settings.gamename = saved->gamename;
}

void nexo_handle_offline_mode(Session& session, OfflineOccasion occasion) {
  auto* mode = session.game.world().first<obj_nexo_offline_mode>();
  if (!mode) return;
  // A kick restores the settings whatever the switch says. `wanted` stays as it is, so a later
  // server_start can hide the game again.
  if (occasion == OfflineOccasion::player_kicked) {
    session.game.log("Offline mode is: Deactivaded to enable lobby search and client join.");
    mode->restore(session.settings);
  } else if (mode->hides()) {
    session.game.log("Offline mode is: Activated to hide server.");
    mode->hide(session.settings);
  } else {
    session.game.log("Offline mode is: Deactivated to enable visible server.");
    mode->restore(session.settings);
  }
}

}  // namespace corvaleth
