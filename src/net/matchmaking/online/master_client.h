#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "catalog/objects.h"
#include "net/engine/lan_discovery.h"
#include "net/engine/online_services.h"
#include "net/matchmaking/online/server_link.h"

namespace corvaleth {

// A host in the master server's list. Its game name is not given, and its port is 0 if it published none.
struct MasterRow {
  Spot spot;
  ServerEntry server;
};

// The client of the master server, which lists hosts and tells a host and a joiner each other's public
// address. Both then send to it, and so open their routers. It speaks from the game's socket, for that is the
// one to open.
class obj_nxon final : public ServerLink, public MasterClient {
 public:
  static constexpr std::size_t kMostPunchRequests = 64;

  obj_nxon();

  void create() override;
  void clean_up() override;

  // The list stays as it is until the answer arrives. The filters are for the slots from 1.
  void nxon_downloadServerList(int server_position, int limit, int offset,
                               std::span<const std::string> filters);
  const std::vector<MasterRow>& nxon_getServerList() const { return nxon_online_lobby_array; }
  // The next attempt to connect begins with a punch to that host.
  void nxon_ClientLoadPublicFromLobby(const Spot& host);
  // Publishes the server data again, if they have changed.
  void nxon_serverCommitData();

  std::optional<Endpoint> master_server() const override;
  void nxon_Networking(const NetworkEvent& event) override;
  void borrow_socket(Socket engines) override;
  bool got_public_from_lobby() const override { return loaded_host.has_value(); }
  void nxon_ServerStart() override;
  void nxon_ServerStop() override;
  bool nxon_ClientStart() override;
  void nxon_ClientStop() override;
  void nxon_Client_Clean() override;
  void nxon_debug_message(std::string_view text) override { write_debug(text); }

 private:
  struct PunchRequest {
    Endpoint joiner;
    double until_next = 0;
    int tries = 0;
  };

  void send_ping() override { send(signed_message(link_message::PING)); }
  void send_client_request() override;
  void step_as_host() override;
  void step_as_client() override;

  void take_registration(ByteReader fields);
  void take_punch_request(ByteReader fields);
  void take_list(ByteReader fields);
  void take_punch_answer(ByteReader fields);

  ByteWriter signed_message(std::uint8_t id) const;
  std::vector<std::string> server_data_now() const;
  void nxon_SendLobbyData();
  void punch(const Endpoint& peer, MessageCode code) const;

  bool owns_socket = false;
  Spot spot;
  std::vector<std::string> published;  // the slots from 1
  bool nxon_online_got_lobby_message = false;
  std::vector<PunchRequest> nxon_punch_request_list;
  bool punch_due = false;  // the pause between a joiner's punches has run out

  std::vector<MasterRow> nxon_online_lobby_array;
  std::optional<Spot> loaded_host;
  Endpoint dialled;  // where the engine was headed before the punch
};

// The one client, which is created if there is none.
obj_nxon& master_client(Game& game);

}  // namespace corvaleth
