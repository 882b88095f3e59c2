#pragma once

#include <string>
#include <string_view>

#include "net/engine/online_services.h"

namespace corvaleth {

class Game;

// The settings of hole punching, as the engine's last set-up gave them. A service of the game.
struct PunchSetup {
  explicit PunchSetup(Game& game) : game(game) {}

  // What this step adds to each timer.
  double nxpt_get_count() const;
  Network& network() const;

  Game& game;
  Endpoint master;
  double nxpt_server_reconnect = 0;     // seconds between two keep-alives
  double nxpt_connection_timeouts = 0;  // seconds that a punch may take
  bool nxpt_deltatime = true;
  bool nxpt_upnp = false;
  HolePunch::Logging logging;
};

// The log of one component: "MAIN", "SERVER", or "CLIENT" and its number.
class PunchLog {
 public:
  PunchLog(const PunchSetup& setup, std::string component) : setup(setup), component(std::move(component)) {}

  void info(std::string_view message) const;
  void warning(std::string_view message) const;
  void error(std::string_view message) const;
  // As it stands, whatever the switches say.
  void plain(std::string_view line) const;

 private:
  void nxpt_handleerror(std::string_view message, bool reported) const;

  const PunchSetup& setup;
  std::string component;
};

}  // namespace corvaleth
