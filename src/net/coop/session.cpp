/*
 * Works out from the instances in the world who takes part and whether the room is awake, and
 * passes calls on to the network engine. Nothing is kept between calls, so each answer holds for
 * that moment alone.
 */
#include "net/coop/session.h"

#include <algorithm>
#include <limits>

#include "catalog/objects.h"
#include "net/engine/identity.h"
#include "net/matchmaking/connection_handler.h"

namespace corvaleth {

bool is_connected(Game& game) {
  const auto* handler = game.world().first<obj_connection_handler>();
  return handler && handler->Connected;
}

// One inactive instance of either family is enough, while a family without instances does not
// count as asleep. The search includes hidden instances because a deactivated one is just what it
// looks for.
bool room_sleeps(Game& game) {
  return std::ranges::any_of(std::array{type::objLevel, type::objPlayer}, [&](TypeId family) {
    return !std::ranges::all_of(game.world().all_even_hidden(family), &Instance::active);
  });
}

bool is_from_host(Game& game, const RemoteCall& call) { return call.from == host_hash(game); }

std::vector<std::string> guest_hashes(Game& game) {
  const std::string host = host_hash(game);
  std::vector<std::string> guests;
  for (const auto* record : game.world().all<obj_client_handler>()) {
    if (record->nexo_mp_player != host) guests.push_back(record->nexo_mp_player);
  }
  return guests;
}

void call_player(Game& game, const std::string& player, RemoteScript script,
                 std::vector<NetValue> arguments) {
  if (!player.empty()) nexorpc_send(game, nexo_hash(game), script, player, std::move(arguments));
}

void call_host(Game& game, RemoteScript script, std::vector<NetValue> arguments) {
  call_player(game, host_hash(game), script, std::move(arguments));
}

// The bound is 32767 either way: -32767 passes, 32768 fails. `from_argument` may equal the number
// of arguments, which leaves nothing to test and gives true, but must not exceed it.
bool has_modest_numbers(const RemoteCall& call, std::size_t from_argument) {
  return std::ranges::all_of(std::span(call.arguments).subspan(from_argument), [](const NetValue& argument) {
    return std::abs(argument.number()) <= std::numeric_limits<std::int16_t>::max();
  });
}

}  // namespace corvaleth
