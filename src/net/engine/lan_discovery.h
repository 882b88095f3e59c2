#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/engine/session.h"

namespace corvaleth {

// A host describes itself in eight texts, numbered from 1.
namespace server_data {
inline constexpr int kGameName = 1;
inline constexpr int kKind = 2;
inline constexpr int kDescription = 3;
inline constexpr int kPort = 4;
inline constexpr int kPassword = 5;
inline constexpr int kLobbyVariables = 6;
inline constexpr int kServerInfo = 7;
inline constexpr int kRelayInfo = 8;
inline constexpr int kSlots = 8;
}  // namespace server_data

// One row of a server list, from the local network or from a master.
struct ServerEntry {
  std::string ip;
  int port = 0;
  std::array<std::string, server_data::kSlots> slots;

  const std::string& data(int slot) const { return slots.at(slot - 1); }
};

// A host's server data and their announcement, and a joiner's search for such announcements.
class LanDiscovery {
 public:
  static constexpr std::size_t kMostServers = 256;

  explicit LanDiscovery(Session& session);

  void nexo_setGamename(std::string name);
  const std::string& nexo_getGamename() const { return session.settings.gamename; }
  void nexo_setData(int slot, std::string text);
  std::optional<std::string> nexo_getDataServer(int slot) const;
  // Has the hole-punch master told of the data, if there is one. Announcements read them by themselves.
  void nexo_commitData();
  // What nexo_setData has been given, by slot: the master server is sent these.
  const std::map<int, std::string>& server_data_array() const { return data_given; }

  // Listens on the port above `game_port`, for any game or the one named, and starts an empty list.
  void nexo_startLANsearch(int game_port, std::string filter = "");
  // The list stays.
  void nexo_stopLANsearch();
  // Whoever searches calls this from its own network event.
  void nexo_networking_searchForBroadcasts(const NetworkEvent& event);
  // One entry for each address, in the order first heard. Null once the engine has been stopped.
  const std::vector<ServerEntry>* nexo_getLANServers() const { return lanlobby ? &*lanlobby : nullptr; }

  // The engine's own calls.
  void nexo_serverBroadcast();
  void announce_at_next_step() { lan_intervalpnt = first_interval; }
  void drop_list() { lanlobby.reset(); }

 private:
  Session& session;
  std::map<int, std::string> data_given;
  double first_interval;  // as set up: offline mode lengthens the interval, and so holds back the first too
  double lan_intervalpnt;

  std::optional<std::vector<ServerEntry>> lanlobby{std::in_place};
  bool lanlobbysearch = false;
  std::string lanlobbyfilter;
  int lanlobbyport = 0;
  Socket lanlobbysearchserver = Socket::none;
};

}  // namespace corvaleth
