// The way of a received datagram through the engine. Any handler may stop the engine, so each asks anew.

#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"

namespace corvaleth {
namespace {

std::string describe(const NetworkEvent& event, std::string_view server, bool from_server) {
  const std::string source = from_server ? std::string(server) : "other source IP:" + peer_key(event.from);
  return fmt::format("Incomming packet from {} (size: {})", source, event.data.size());
}

// The two lists belong together by index, so `ports` must be as long as `addresses`. The search
// goes on after an address with the wrong port, since one machine may be listed with several.
bool is_listed(const Endpoint& sender, const std::vector<std::string>& addresses,
               const std::vector<int>& ports) {
  for (std::size_t index = 0; index < addresses.size(); ++index) {
    if (addresses[index] == sender.ip && ports.at(index) == sender.port) return true;
  }
  return false;
}

bool is_relay(const Endpoint& sender, const Engine_Settings& record) {
  return is_listed(sender, record.NxreRelayServer_IPs, record.NxreRelayServer_Ports);
}

}  // namespace

// Sorts events by sender before the engine sees them. Those without data go straight on; data is
// held against the relay in use, then the master server, then the configured relays.
void Nexo::receive(const NetworkEvent& event) {
  if (event.kind != NetworkEvent::Kind::data) {
    nexo_networking(event);
    return;
  }
  if (const std::optional<Endpoint> relay_server = relay().relay_server()) {
    relay().nxre_debug_message(describe(event, "relay", event.from == *relay_server));
    if (event.from == *relay_server) {
      // What the relay carried for a peer goes on in unwrapped form, and the wrapper itself never
      // does. Without a result there is nothing for the engine.
      if (const std::optional<NetworkEvent> unwrapped = relay().nxre_Networking(event))
        nexo_networking(*unwrapped);
      return;
    }
  }
  if (const std::optional<Endpoint> master_server = master().master_server()) {
    master().nxon_debug_message(describe(event, "online server", event.from == *master_server));
    if (event.from == *master_server) {
      master().nxon_Networking(event);
      // While a relay is configured they are the client's alone; otherwise the engine hears them too, and
      // finds nothing in them for itself.
      if (settings.nxre_enabled) return;
    }
  }
  // A relay that was given up may still be sending, and is no peer.
  if (!is_relay(event.from, engine_settings(game))) nexo_networking(event);
}

// Hole punching looks first, then the connection and timeout handlers, then the game's own
// messages.
void Nexo::nexo_networking(const NetworkEvent& event) {
  if (!started) return;
  if (settings.use_nxpt) {
    // Punching is shown every kind of event, so the test for data can only come after it.
    const bool from_master =
        isServer ? punch().nxpt_serverNetworking(event) : punch().nxpt_clientNetworking(event);
    if (isServer) admission.nexo_serverSyncPlayersNXPT();
    // The calls above may have stopped the engine, hence the second look at `started`.
    if (from_master || !started) return;
  }
  if (event.kind != NetworkEvent::Kind::data || event.data.empty()) return;

  const Message datagram{event.from, event.data};
  if (isServer) {
    // The connection handlers come before dispatch, which drops everything while isConnected is
    // false. A datagram that completes a connection can thus still be dispatched.
    admission.nexo_serverConnectNetworking(datagram);
    keep_alive.nexo_serverCheckConnectionsNetworking(datagram);
  } else {
    // With punching, step_punch sets isConnected instead, and the connector is never started on a
    // datagram.
    if (!settings.use_nxpt) connector.nexo_clientConnectNetworking(datagram);
    keep_alive.nexo_clientCheckConnectionNetworking(datagram);
  }
  dispatch(datagram);
  // The datagram was dispatched as it came; here the messages carried inside a signed packet
  // follow, one call each. As any of them may end the game, dispatch checks isConnected every
  // time.
  reliable.nexo_recieveSignedPackets(datagram, [this](const Message& carried) { dispatch(carried); });
}

// Takes the messages that both sides understand and leaves the rest to the handler for this side's
// role. Messages from a sender that is not a peer are dropped.
void Nexo::dispatch(const Message& message) {
  if (!isConnected) return;
  if (!is_from_peer(message.from)) return;

  const std::string_view script = isServer ? "nexo_serverNetworking" : "nexo_clientNetworking";
  switch (message.code()) {
    case MessageCode::INSTANCE_VARGROUP:
      nexo_debugger(script, LogLevel::debug, "Got a update packet");
      replication.nexo_recieveVarGroup(message);
      break;
    case MessageCode::GLOBALSYNC:
      nexo_debugger(script, LogLevel::debug, "Got a update globalsync update");
      pool.nexo_recieveGS(message);
      break;
    case MessageCode::CHAT_API: chat.receive(message); break;
    default: isServer ? nexo_serverNetworking(message) : nexo_clientNetworking(message);
  }
}

void Nexo::nexo_serverNetworking(const Message& message) {
  switch (message.code()) {
    case MessageCode::CLIENT_INSTANCEREMOVED: replication.take_client_removal(message); break;
    case MessageCode::CLIENT_ROOMCHANGE: replication.take_room_change(message); break;
    case MessageCode::CLIENT_BYE:
      nexo_debugger("nexo_serverNetworking", LogLevel::info, "{} wants to disconnect",
                    peer_key(message.from));
      // A player who leaves by choice goes the same way as one who is kicked, so there is one path
      // for removing a player.
      admission.nexo_serverKickClient(peer_key(message.from));
      break;
    default: break;
  }
}

void Nexo::nexo_clientNetworking(const Message& message) {
  switch (message.code()) {
    case MessageCode::SERVER_GREETINGS:
    case MessageCode::SERVER_PLAYERCONNECTED:
    case MessageCode::SERVER_PLAYERDISCONNECTED: take_player_news(message); break;
    case MessageCode::SERVER_INSTANCEREMOVED: replication.take_server_removal(message); break;
    case MessageCode::SERVER_PLEASE_RESYNC: replication.nexo_forceSyncLocalInstances(playerhash); break;
    case MessageCode::SERVER_PINGVALUES: keep_alive.take_ping_values(message); break;
    // The client answers a kick with its own CLIENT_BYE and stops by itself.
    case MessageCode::SERVER_KICKREQ: nexo_clientDisconnect(); break;
    default: break;
  }
}

// All three messages begin with a player's hash. A disconnect removes it from playerlist and the
// other two make it known, but only the greeting runs to the end, where the hash becomes this
// side's own.
void Nexo::take_player_news(const Message& message) {
  constexpr std::string_view kScript = "nexo_clientNetworking";
  const std::string hash = message.fields().text();
  if (!is_usable_hash(hash)) return;

  if (message.code() == MessageCode::SERVER_PLAYERDISCONNECTED) {
    std::erase(playerlist, hash);
    nexo_debugger(kScript, LogLevel::info, "Player {} disconnected.", hash);
    return;
  }
  learn_of_player(hash);
  if (message.code() == MessageCode::SERVER_PLAYERCONNECTED) {
    nexo_debugger(kScript, LogLevel::info, "Player {} connected.", hash);
    return;
  }
  // Set before the calls below, which work for this player. It also ends the repeated greeting in
  // step_as_client and makes nexo_clientIsConnected true.
  playerhash = hash;
  replication.claim_local_instances();
  nexo_debugger(kScript, LogLevel::info, "Got greetings from server");
  // The room may have started before this side had a hash, so its start is handled again now.
  replication.nexo_roomstart();
}

}  // namespace corvaleth
