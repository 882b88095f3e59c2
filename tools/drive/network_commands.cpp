// The commands that work the networking engine or the connection handler directly, without the co-op screens.

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "core/settings/engine_settings.h"
#include "drive/script.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/connection_handler.h"
#include "net/matchmaking/friend_code.h"
#include "platform/network_limits.h"

namespace corvaleth {
namespace {

// Gives the one engine object of the game and spawns it if there is none, so several commands in a
// script work on the same engine. The boot comes first, so that the object is not made in the boot
// room.
Nexo& engine(Driver& driver) {
  driver.boot();
  if (!nexo_object(driver.game())) driver.world().spawn(type::obj_nexo, 0, 0);
  return *nexo_object(driver.game());
}

void host(Script& script, Words& words) {
  const int port = words.integer(1, kHighestPort);
  Nexo& nexo = engine(script.driver);
  // The start counts only if the engine ends up on the port asked for, because the script's other
  // side will call that one. The port is compared after the start, which may change it.
  if (!nexo.nexo_serverStart(port, engine_settings(nexo.game).GameMaxConnections) || nexo.port != port) {
    throw ScriptError(fmt::format("port {} is not free", port));
  }
}

void join(Script& script, Words& words) {
  const std::string address = words.text();
  const int port = words.integer(1, kHighestPort);
  // Success means that the client has started. No step follows here, so the script has to wait for
  // whatever comes of it.
  if (!engine(script.driver).nexo_clientStart(address, port)) throw ScriptError("the client does not start");
}

// Puts the code in place before the caller raises its flag, so the handler finds both in the next
// step.
obj_connection_handler& handler_with_code(Driver& driver, std::string code) {
  driver.boot();
  obj_connection_handler& handler = connection_handler(driver.game());
  MP_unique_id(driver.game()) = std::move(code);
  return handler;
}

// Raises the flag and returns; the hosting itself is left to the steps that follow.
void coop_host(Script& script, Words& words) {
  handler_with_code(script.driver, words.text()).ConnectHost = true;
}

void coop_join(Script& script, Words& words) {
  handler_with_code(script.driver, words.text()).ConnectJoin = true;
}

void wait_until_connected(Script& script, Words& words) {
  const int most_steps = words.integer();
  // The handler is looked up at each asking, so no reference to it is held across a step.
  if (script.driver.step_until([&] { return connection_handler(script.driver.game()).Connected; },
                               most_steps))
    return;
  throw ScriptError(fmt::format("expected a connection within {} steps", most_steps));
}

void wait_until_players(Script& script, Words& words) {
  const int count = words.integer();
  const int most_steps = words.integer();
  // Asked again for the message, which thus tells the number at the end of the wait. The count has
  // to match exactly.
  const auto listed = [&] { return std::ssize(nexo_getPlayers(script.driver.game())); };
  if (script.driver.step_until([&] { return listed() == count; }, most_steps)) return;
  throw ScriptError(
      fmt::format("expected {} players within {} steps, but there are {}", count, most_steps, listed()));
}

// Prints a line for each player in the list, and nothing while there is no engine.
void players(Script& script, Words&) {
  Nexo* nexo = nexo_object(script.driver.game());
  if (!nexo) return;
  for (const std::string& hash : nexo->playerlist) {
    const Peer* peer = nexo->peer_with_hash(hash);
    // A player without a peer still gets a line, with the address of an empty Endpoint.
    const Endpoint address = peer ? peer->address : Endpoint{};
    // A hash from the wire may hold any byte.
    const std::string quoted_hash =
        nlohmann::json(hash).dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
    // The dumped hash brings its own quotes, so its place in the format has none, unlike the
    // address.
    script.print(fmt::format(R"({{"number":{},"hash":{},"ping":{},"address":"{}","port":{}}})",
                             nexo_getPlayerNumber(hash), quoted_hash,
                             nexo->keep_alive.nexo_getPlayerPing(hash), address.ip, address.port));
  }
}

constexpr Command kCommands[] = {
    {"host", "PORT", host},
    {"join", "ADDRESS PORT", join},
    {"coop host", "CODE", coop_host},
    {"coop join", "CODE", coop_join},
    {"wait-until connected", "MOST_STEPS", wait_until_connected},
    {"wait-until players", "COUNT MOST_STEPS", wait_until_players},
    {"players", "", players},
};

}  // namespace

std::span<const Command> network_commands() { return kCommands; }

}  // namespace corvaleth
