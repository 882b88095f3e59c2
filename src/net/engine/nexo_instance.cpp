/*
 * Ties the engine to the events of one instance: nexo_init builds it, the steps drive it and
 * clean_up closes it. Other code reaches it through the CurrentEngine service, which has to follow
 * each replacement.
 */
#include "net/engine/nexo_instance.h"

#include "net/engine/lobby_variables.h"
#include "platform/clock.h"
#include "runtime/game.h"
#include "runtime/input.h"

namespace corvaleth {
namespace {

constexpr int kConfigVersion = 1;
constexpr int kLobbyPlayers = 4;
constexpr std::string_view kScript = "nexo_init";

// The engine that was set up last.
struct CurrentEngine {
  Nexo* nexo = nullptr;
};

}  // namespace

Nexo* nexo_object(Game& game) { return game.service<CurrentEngine>().nexo; }

void obj_nexo::nexo_init() {
  // On a restart the old engine gives up its socket and instances before the new one is set up.
  if (engine) engine->close();
  engine = std::make_unique<Nexo>(game(), nexo_config(game()));
  overlay = {};
  game().service<CurrentEngine>().nexo = engine.get();
  random().seed(game().platform().clock.entropy());
  engine->nexo_debugger(kScript, LogLevel::info, "SETTING UP Kelvo CORE");
  engine->nexo_debugger(kScript, LogLevel::debug, "Loaded configuration");

  if (engine->settings.config_version != kConfigVersion) {
    nexo_error_message_handler(game(),
                               "You need to update your Kelvo configuration.#\r\n"
                               "       Plese have a look at the changelog for more information.");
    engine->nexo_debugger(kScript, LogLevel::debug, "Config Version check NOT successful");
    destroy();
    return;
  }
  engine->nexo_debugger(kScript, LogLevel::debug, "Config Version check successful");

  if (engine->settings.use_nxpt) set_up_punch();
  if (!exists(type::obj_nxon)) spawn(type::obj_nxon, 0, 0);
  scr_Lobby_Variables_INIT_OBJ_NEXO_CREATE(*engine, kLobbyPlayers, LobbyForm::global);
}

void obj_nexo::set_up_punch() const {
  engine->nexo_debugger(kScript, LogLevel::info, "Starting Kelvo PUNCH...");
  const LogLevel level = engine->settings.debuglevel;
  // At `debug` punching reports in detail, at `info` normally, and at `traffic`, `warning` or
  // `error` it is silent.
  engine->punch().nxpt_config(
      engine->settings,
      {.debug = level <= LogLevel::debug, .silent = level == LogLevel::traffic || level > LogLevel::info});
}

void obj_nexo::step() {
  engine->nexo_step();
  engine->write_repeats();
  if (engine->settings.debugoverlay) overlay.read_keys(input().keyboard());
}

void obj_nexo::room_start() {
  // A stopped engine is replaced here, before the replication hears of the room.
  if (engine->clientStopped) nexo_init();
  engine->replication.nexo_roomstart();
}

void obj_nexo::clean_up() {
  engine->close();
  engine->write_repeats(true);
  // Cleared only if it still points here, so that an engine set up later by another instance stays
  // reachable.
  if (Nexo*& current = game().service<CurrentEngine>().nexo; current == engine.get()) current = nullptr;
}

}  // namespace corvaleth
