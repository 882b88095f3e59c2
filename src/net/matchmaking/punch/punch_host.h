#pragma once

#include <map>
#include <string>
#include <string_view>

#include "net/matchmaking/punch/master_stream.h"
#include "net/matchmaking/punch/protocol.h"

namespace corvaleth {

// A host's side of hole punching, while it hosts. It keeps itself registered with the master, sends probes to
// each joiner that the master announces, and takes whoever's probe gets through.
class PunchHost {
 public:
  static constexpr std::size_t kMostPendingJoiners = 64;
  static constexpr std::size_t kMostPunchedPeers = 128;

  PunchHost(const PunchSetup& setup, Socket game_socket)
      : setup(setup), log(setup, "SERVER"), game_socket(game_socket), master(setup) {}

  // The master learns of it at the next registration.
  void set_data(int slot, std::string_view text);
  // Has the next step register anew.
  void commit_data();
  void step();
  // True for an event of the master's.
  bool receive(const NetworkEvent& event);

  bool has_punched(std::string_view key) const { return nxpt_playerlist.contains(key); }
  void forget(std::string_view key);

 private:
  struct Peer {
    Endpoint address;
    double seconds = 0;  // since it was listed
  };
  using Peers = std::map<std::string, Peer, std::less<>>;  // by peer key

  void keep_registered();
  void probe_joiners();
  void attend_punched_peers();
  void take_from_master(ByteView block);
  void take_from_peer(const NetworkEvent& event);
  bool is_player(std::string_view key) const;

  const PunchSetup& setup;
  PunchLog log;
  Socket game_socket;
  MasterStream master;
  ServerData data;
  double nxpt_server_counter = 0;  // seconds until the next keep-alive
  Peers nxpt_server_incoming_requests;
  Peers nxpt_playerlist;
};

}  // namespace corvaleth
