#pragma once

#include <optional>
#include <vector>

#include "net/matchmaking/punch/master_stream.h"
#include "net/matchmaking/punch/protocol.h"

namespace corvaleth {

// Fetches the hole-punch master's list of hosts. A service of the game.
class ServerListDownload {
 public:
  static constexpr std::size_t kMostAnswerBytes = std::size_t{1} << 20;

  explicit ServerListDownload(Game& game);

  // There is no list from now until the answer arrives.
  void nxpt_downloadServerList(const ListRequest& request);
  // Whoever waits for the list calls this from its own network event.
  void nxpt_downloadNetworking(const NetworkEvent& event);
  // Null without one.
  const std::vector<ServerEntry>* nxpt_downloadlist() const { return list ? &*list : nullptr; }
  // Drops the list, and a request that still waits.
  void forget();

 private:
  void gather(ByteView block);

  PunchLog log;
  MasterStream stream;
  Bytes answer;  // as far as it has come
  std::optional<std::vector<ServerEntry>> list;
};

}  // namespace corvaleth
