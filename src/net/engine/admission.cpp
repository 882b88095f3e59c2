/*
 * Decides on the host who becomes a player, and clears up after those who go. A connection request
 * is merely accepted; the greeting after it is tested for game, version and room, then put to the
 * connect handler, and only then is the peer listed and announced. Players leave by a kick with
 * some steps of grace, by a kick at once, or by dropping off the punch list. These ways share two
 * steps in a fixed order: the disconnect event, which needs the peer still listed, then forget,
 * which erases it.
 */
#include "net/engine/admission.h"

#include <algorithm>

#include "net/engine/nexo.h"
#include "net/engine/offline_mode.h"

namespace corvaleth {

void Admission::nexo_serverConnectNetworking(const Message& datagram) {
  nexo.nexo_debugger("nexo_serverConnectNetworking", LogLevel::debug, "SERVER: Checking connection attempts");
  const MessageCode code = datagram.code();
  if (code != MessageCode::CLIENT_REQUESTCONNECT && code != MessageCode::CLIENT_GREETINGS) return;
  // An address that is already a peer gets no further here, so a repeated greeting cannot list a
  // player twice.
  if (nexo.peer_at(datagram.from)) return;

  if (code == MessageCode::CLIENT_GREETINGS) {
    greet(datagram);
  } else {
    nexo.send_code(datagram.from, MessageCode::SERVER_CONREQACCEPT);
  }
}

void Admission::greet(const Message& greeting) {
  ByteReader fields = greeting.fields();
  const int version = fields.u16();
  const std::string name = fields.text();
  // One test after both reads covers them both, so a greeting cut short is dropped without an
  // answer.
  if (!fields.ok()) return;

  // The name must match exactly, and the version must lie from kMayorVersion up to, but not
  // including, the next block. Were the two constants 200 and 100, 299 would pass and 300 would
  // not.
  const bool compatible = name == nexo.settings.gamename && version >= kMayorVersion &&
                          version < kMayorVersion + kVersionsPerMayor;
  // The host is in the list too, so a maximum of 4 leaves room for 3 clients.
  if (compatible && std::ssize(nexo.playerlist) < maxConnectingClients) {
    nexo_serverEventPlayerConnected(greeting.from);
    return;
  }
  nexo.nexo_debugger("nexo_serverConnectNetworking", LogLevel::info,
                     "{} - Client kicked. Not compatible or max clients.", peer_key(greeting.from));
  turn_away(greeting.from);
}

// Both callers come here before the address is listed, so there is no peer to forget; only the
// punch list may know it.
void Admission::turn_away(const Endpoint& address) {
  nexo.send_code(address, MessageCode::SERVER_KICKREQ);
  if (nexo.settings.use_nxpt) nexo.punch().nxpt_playerlist_remove(peer_key(address));
}

void Admission::nexo_serverEventPlayerConnected(const Endpoint& address) {
  constexpr std::string_view kScript = "nexo_serverEventPlayerConnected";
  const std::string key = peer_key(address);
  nexo.nexo_debugger(kScript, LogLevel::debug, "Handling connection for {}...", key);
  if (serverEventHandlerConnect && !serverEventHandlerConnect(address)) {
    nexo.nexo_debugger(kScript, LogLevel::info, "Connection for {} refused. Player will be disconnected.",
                       key);
    turn_away(address);
    return;
  }
  if (!nexo.isServer) return;  // the handler ended the game

  // The number at the end of the hash is what lowest_free_number reads back from the list, so the
  // two must keep to one form.
  const Peer player{key, address, fmt::format("{}-{}", nexo_hash(nexo.game), lowest_free_number())};
  nexo.nexo_debugger(kScript, LogLevel::info, "CONNECTED TO CLIENT {} . Adding to the playermap with hash {}",
                     key, player.hash);
  nexo.playermap.push_back(player);
  nexo.playerlist.push_back(player.hash);

  nexo.nexo_debugger(kScript, LogLevel::debug, "Create signed packet to tell player he is connected");
  nexo.reliable.nexo_sendNewSignedPacket(
      nexo.compose(MessageCode::SERVER_GREETINGS).text(player.hash).bytes(), player);
  nexo.nexo_debugger(kScript, LogLevel::debug, "Tell other clients the good news!");
  // The newcomer is left out, having just been sent a greeting with the same hash.
  nexo.reliable.nexo_sendNewSignedPacket(
      nexo.compose(MessageCode::SERVER_PLAYERCONNECTED).text(player.hash).bytes(),
      Audience{.except_key = key});
  nexo.pool.nexo_sendGS(player);
}

// Counts up from the host's number to the first gap: with the host, host + 1 and host + 3 listed,
// the answer is host + 2. A number is thus given again once its player has left the list.
int Admission::lowest_free_number() const {
  int number = kHostNumber;
  while (std::ranges::find(nexo.playerlist, number, nexo_getPlayerNumber) != nexo.playerlist.end()) ++number;
  return number;
}

void Admission::nexo_serverDisconnect(const std::string& player_hash) {
  constexpr std::string_view kScript = "nexo_serverDisconnect";
  nexo_handle_offline_mode(nexo, OfflineOccasion::player_kicked);
  if (!nexo.isServer) {
    nexo.nexo_debugger(kScript, LogLevel::warning,
                       "Tried to use server disconect function while running in client mode.");
    return;
  }
  const Peer* player = nexo.peer_with_hash(player_hash);
  // The host cannot be kicked, and asking for it is reported as an unknown player.
  if (!player || player->is_host()) {
    nexo.nexo_debugger(kScript, LogLevel::warning, "Player {} not found.", player_hash);
    return;
  }
  const int grace = round_int(nexo.settings.global_timeout);
  // try_emplace leaves a running countdown as it is, so asking twice does not lengthen the grace.
  if (!kickmap.try_emplace(player->key, grace).second) {
    nexo.nexo_debugger(kScript, LogLevel::warning,
                       "Tried to kick a player {} that had a kick already pending.", player_hash);
    return;
  }
  nexo.nexo_debugger(kScript, LogLevel::info, "Kicking player {}. Player has {}steps to disconnect",
                     player_hash, grace);
  nexo.send_code(player->address, MessageCode::SERVER_KICKREQ);
}

std::optional<int> Admission::steps_until_kick(const std::string& key) const {
  const auto found = kickmap.find(key);
  return found == kickmap.end() ? std::nullopt : std::optional(found->second);
}

// With a grace of 2, two calls count down to 0 and the third removes the player.
void Admission::nexo_serverProcessKicks() {
  for (auto kick = kickmap.begin(); kick != kickmap.end(); ++kick) {
    if (kick->second <= 0) {
      // The entry leaves the map before the player does, and the loop ends here, because the
      // removal runs handlers that may change the map under the iterator. Other kicks wait for the
      // next call.
      nexo_serverKickClient(kickmap.extract(kick).key());
      return;
    }
    --kick->second;
  }
}

void Admission::nexo_serverKickClient(std::string key) {
  // A player who left during his grace has no peer any more, and nothing is left to do.
  if (!nexo.peer_with_key(key)) return;
  nexo.nexo_debugger("nexo_serverKickClient", LogLevel::info, "KICKING {}", key);
  nexo_serverEventPlayerDisconnected(key);
  nexo.nexo_debugger("nexo_serverKickClient", LogLevel::info, "KICKED {}", key);
  forget(key);
}

void Admission::nexo_serverSyncPlayersNXPT() {
  constexpr std::string_view kScript = "nexo_serverSyncPlayersNXPT";
  nexo.nexo_debugger(kScript, LogLevel::debug, "SERVER: Syncing player map and Kelvo PUNCH player list");
  // The keys are gathered first, since forget erases from the very list that this loop walks.
  std::vector<std::string> gone;
  for (const Peer& peer : nexo.playermap) {
    if (!peer.is_host() && !nexo.punch().nxpt_playerlist_has(peer.key)) gone.push_back(peer.key);
  }
  for (const std::string& key : gone) {
    nexo.nexo_debugger(kScript, LogLevel::info,
                       "SERVER: Registered, that a client disconnected via Kelvo PUNCH.");
    nexo_serverEventPlayerDisconnected(key);
    forget(key);
  }
}

void Admission::nexo_serverEventPlayerDisconnected(const std::string& key) {
  const Peer* listed = nexo.peer_with_key(key);
  if (!listed) return;
  // A copy, because the handler or the removal of instances may change the playermap and leave the
  // pointer dangling.
  const Peer leaver = *listed;
  if (serverEventHandlerDisconnect) serverEventHandlerDisconnect(leaver.address, leaver.hash);
  nexo.replication.remove_instances_of(leaver.hash);
  if (!nexo.isServer) return;  // the handler, or an instance's Destroy, ended the game

  nexo.nexo_debugger("nexo_serverEventPlayerDisconnected", LogLevel::debug,
                     "Tell other clients the bad news of {}'s disconnection!", leaver.hash);
  nexo.reliable.nexo_sendNewSignedPacket(
      nexo.compose(MessageCode::SERVER_PLAYERDISCONNECTED).text(leaver.hash).bytes(),
      Audience{.except_key = key});
  // This frees the player's number, while the peer itself stays in the playermap until forget.
  std::erase(nexo.playerlist, leaver.hash);
}

// The key must not be a reference into the playermap: erasing shifts or destroys the peers there,
// and the lines after it still need the key.
void Admission::forget(const std::string& key) {
  std::erase_if(nexo.playermap, [&](const Peer& peer) { return peer.key == key; });
  nexo.keep_alive.forget(key);
  nexo.reliable.nexo_clean_signed_packets(key);
  if (nexo.settings.use_nxpt) nexo.punch().nxpt_playerlist_remove(key);
}

}  // namespace corvaleth
