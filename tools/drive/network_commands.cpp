// The commands that work the networking engine directly, without the co-op screens.

#include <fmt/core.h>

#include "core/settings/engine_settings.h"
#include "drive/script.h"
#include "net/engine/nexo.h"
#include "platform/network_limits.h"

namespace corvaleth {
namespace {

Nexo& engine(Driver& driver) {
  driver.boot();
  if (!nexo_object(driver.game())) driver.world().spawn(type::obj_nexo, 0, 0);
  return *nexo_object(driver.game());
}

void host(Script& script, Words& words) {
  const int port = words.integer(1, kHighestPort);
  Nexo& nexo = engine(script.driver);
  if (!nexo.nexo_serverStart(port, engine_settings(nexo.game).GameMaxConnections) || nexo.port != port) {
    throw ScriptError(fmt::format("port {} is not free", port));
  }
}

void join(Script& script, Words& words) {
  const std::string address = words.text();
  const int port = words.integer(1, kHighestPort);
  if (!engine(script.driver).nexo_clientStart(address, port)) throw ScriptError("the client does not start");
}

void wait_until_players(Script& script, Words& words) {
  const int count = words.integer();
  const int most_steps = words.integer();
  const auto listed = [&] { return std::ssize(nexo_getPlayers(script.driver.game())); };
  if (script.driver.step_until([&] { return listed() == count; }, most_steps)) return;
  throw ScriptError(
      fmt::format("expected {} players within {} steps, but there are {}", count, most_steps, listed()));
}

void players(Script& script, Words&) {
  const Nexo* nexo = nexo_object(script.driver.game());
  if (!nexo) return;
  for (const std::string& hash : nexo->playerlist) {
    script.print(fmt::format(R"({{"number":{},"ping":{}}})", nexo_getPlayerNumber(hash),
                             nexo->keep_alive.nexo_getPlayerPing(hash)));
  }
}

constexpr Command kCommands[] = {
    {"host", "PORT", host},
    {"join", "ADDRESS PORT", join},
    {"wait-until players", "COUNT MOST_STEPS", wait_until_players},
    {"players", "", players},
};

}  // namespace

std::span<const Command> network_commands() { return kCommands; }

}  // namespace corvaleth
