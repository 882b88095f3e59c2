/*
 * Gives the hole-punching timers their step length, and puts each component's messages into the
 * game's log as the logging switches allow.
 */
#include "net/matchmaking/punch/punch_setup.h"

#include "net/engine/session.h"
#include "runtime/game.h"

namespace corvaleth {

// Without delta time a step counts as 1, so the limits given in seconds then count steps.
double PunchSetup::nxpt_get_count() const { return nxpt_deltatime ? game.frame_seconds() : 1; }

Network& PunchSetup::network() const { return game.platform().network; }

void PunchLog::info(std::string_view message) const {
  if (setup.logging.debug) nxpt_handleerror(message, false);
}

void PunchLog::warning(std::string_view message) const { nxpt_handleerror(message, setup.logging.debug); }

void PunchLog::error(std::string_view message) const { nxpt_handleerror(message, true); }

void PunchLog::plain(std::string_view line) const { setup.game.log(line); }

void PunchLog::nxpt_handleerror(std::string_view message, bool reported) const {
  // Silence stops errors too; only plain() gets past it.
  if (setup.logging.silent) return;
  const std::string line = fmt::format("-- NXPT : {} - {}", component, printable(message));
  setup.game.log(line);
  if (reported) nexo_error_message_handler(setup.game, line);
}

}  // namespace corvaleth
