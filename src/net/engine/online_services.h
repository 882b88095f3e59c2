#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/engine/nexo_settings.h"
#include "platform/network.h"

// What the engine asks of internet play. As they stand here, these do nothing, which is how a game on the
// local network sees them. The first three are second bases of obj_nxre, obj_nxon and obj_upnp.

namespace corvaleth {

// What the send hook needs to know of the relay client.
struct RelayRoute {
  enum class Role : std::int8_t { none = -4, host = 0, client = 1 };

  Role nxre_started_as = Role::none;  // none unless a registration stands
  bool nxre_only_use_relay = false;
  bool nxre_got_public_from_lobby = false;
  Endpoint relay;
  std::uint16_t nxre_relay_private_token = 0;
  std::uint16_t nxre_relay_spot_index = 0;
};

// Carries the datagrams of peers that cannot reach each other. A host's engine creates it.
class RelayClient {
 public:
  virtual ~RelayClient() = default;

  // Whose datagrams it wants; nothing while it is not enabled.
  virtual std::optional<Endpoint> relay_server() const { return std::nullopt; }
  virtual RelayRoute route() const { return {}; }
  // A datagram from that server. What it relayed comes back unwrapped, as if straight from its sender, and
  // is all that the engine sees of it. Other listeners still get the event as it arrived.
  virtual std::optional<NetworkEvent> nxre_Networking(const NetworkEvent&) { return std::nullopt; }

  virtual void nxre_ServerStart() {}
  virtual void nxre_ServerStop() {}
  virtual void nxre_ClientStart() {}
  virtual void nxre_ClientStop() {}
  virtual void nxre_debug_message(std::string_view) {}
};

// Lists hosts and introduces joiners to them. Every set-up of the engine creates it if it is missing.
class MasterClient {
 public:
  virtual ~MasterClient() = default;

  // Whose datagrams it wants; nothing while it is not enabled. While a relay is configured, the engine leaves
  // them to it.
  virtual std::optional<Endpoint> master_server() const { return std::nullopt; }
  virtual void nxon_Networking(const NetworkEvent&) {}
  // The engine's socket at a start, and Socket::none at a stop. It stays the engine's to close.
  virtual void borrow_socket(Socket) {}
  // The host's spot was loaded from a server list, so that an attempt begins with a punch.
  virtual bool got_public_from_lobby() const { return false; }

  virtual void nxon_ServerStart() {}
  virtual void nxon_ServerStop() {}
  // Whether it now asks for a punch. Meanwhile it may point the engine's server_ip and server_port elsewhere.
  virtual bool nxon_ClientStart() { return false; }
  virtual void nxon_ClientStop() {}
  virtual void nxon_Client_Clean() {}
  virtual void nxon_debug_message(std::string_view) {}
};

// Opens a port on the router. A host with a master server creates it; any host that stops tells it so.
class PortMapper {
 public:
  virtual ~PortMapper() = default;

  virtual void map_port(int /*port*/) {}
  virtual void unmap_port() {}
};

// Connects through a hole-punch master. A service of the game, called only while `use_nxpt` is set.
class HolePunch {
 public:
  struct Logging {
    bool debug = false;
    bool silent = false;
  };

  virtual ~HolePunch() = default;

  virtual void nxpt_config(const NexoSettings&, Logging) {}

  virtual bool nxpt_createServer(Socket, int /*port*/) { return false; }
  virtual void nxpt_serverSetData(int /*slot*/, std::string_view) {}
  virtual void nxpt_serverCommitData() {}
  virtual void nxpt_serverPunch() {}
  // Sees every event, those of streams too. True for one from the master, which the engine then leaves alone.
  virtual bool nxpt_serverNetworking(const NetworkEvent&) { return false; }
  virtual void nxpt_stopServer() {}
  // Its list of the peer keys that have punched through. A player who is not on it is dropped.
  virtual bool nxpt_playerlist_has(std::string_view /*key*/) const { return false; }
  virtual void nxpt_playerlist_remove(std::string_view /*key*/) {}

  // The engine has one client at a time.
  virtual bool nxpt_createClient(Socket, const Endpoint& /*server*/) { return false; }
  // One step of the punch; false once it has given up.
  virtual bool nxpt_clientPunch() { return false; }
  virtual bool nxpt_clientIsConnected() const { return false; }
  virtual int nxpt_clientGetServerPort() const { return -1; }
  // As nxpt_serverNetworking.
  virtual bool nxpt_clientNetworking(const NetworkEvent&) { return false; }
  virtual void nxpt_stopClient() {}
};

}  // namespace corvaleth
