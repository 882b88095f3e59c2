#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "net/engine/protocol.h"

namespace corvaleth {

class Nexo;

// The host's door: who is let in as a player, and how a player leaves.
class Admission {
 public:
  // Asked before a player is listed; false refuses it.
  using ConnectHandler = std::function<bool(const Endpoint& address)>;
  // Told while the leaving player is still listed.
  using DisconnectHandler = std::function<void(const Endpoint& address, const std::string& player_hash)>;

  explicit Admission(Nexo& nexo) : nexo(nexo) {}

  int maxConnectingClients = 0;  // the host counts

  void nexo_serverEventHandlerConnecting(ConnectHandler handler) {
    serverEventHandlerConnect = std::move(handler);
  }
  void nexo_serverEventHandlerDisconnecting(DisconnectHandler handler) {
    serverEventHandlerDisconnect = std::move(handler);
  }

  // Asks a player to leave, and removes it if it has not within a few steps.
  void nexo_serverDisconnect(const std::string& player_hash);
  // Removes a player at once, without telling it. By value, for the key may be the very entry that goes.
  void nexo_serverKickClient(std::string key);
  std::optional<int> steps_until_kick(const std::string& key) const;

  // The engine's own calls.
  void nexo_serverConnectNetworking(const Message& datagram);
  void nexo_serverProcessKicks();
  void nexo_serverSyncPlayersNXPT();
  void clear() { kickmap.clear(); }

 private:
  void greet(const Message& greeting);
  void turn_away(const Endpoint& address);
  void nexo_serverEventPlayerConnected(const Endpoint& address);
  void nexo_serverEventPlayerDisconnected(const std::string& key);
  void forget(const std::string& key);
  int lowest_free_number() const;

  Nexo& nexo;
  ConnectHandler serverEventHandlerConnect;
  DisconnectHandler serverEventHandlerDisconnect;
  std::map<std::string, int> kickmap;  // steps of grace, by peer key
};

}  // namespace corvaleth
