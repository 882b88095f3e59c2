#pragma once

#include <optional>
#include <string_view>

#include "catalog/objects.h"
#include "net/engine/online_services.h"
#include "net/engine/relay_trailer.h"
#include "net/matchmaking/online/server_link.h"

namespace corvaleth {

// The client of the relay, which carries the datagrams of peers that cannot reach each other. A host takes a
// spot there and publishes it as its relay info, "spot-public token-seconds-position of the relay"; a joiner
// that has failed otherwise registers at that spot. What is relayed arrives on this object's own socket.
class obj_nxre final : public ServerLink, public RelayClient {
 public:
  obj_nxre();

  void create() override;
  void clean_up() override;

  // Info that is empty or makes no sense turns the relay off.
  void load_relay_info(std::string_view info);

  // Whether it is registered as a host, or else as a joiner.
  bool nxre_isStarted(bool as_host) const {
    return state == (as_host ? State::host_ready : State::client_ready);
  }

  std::optional<Endpoint> relay_server() const override;
  RelayRoute route() const override;
  std::optional<NetworkEvent> nxre_Networking(const NetworkEvent& event) override;
  void nxre_ServerStart() override;
  void nxre_ServerStop() override;
  void nxre_ClientStart() override;
  void nxre_ClientStop() override;
  void nxre_debug_message(std::string_view text) override { write_debug(text); }

  bool nxre_only_use_relay = false;

 private:
  void send_ping() override;
  void send_client_request() override;
  void step_as_client() override;
  void on_silence() override { nxre_on_SendPublicToLobby(""); }

  void take_registration(TrailerReader trailer);
  void take_client_token(TrailerReader trailer);
  std::optional<NetworkEvent> unwrap_from_client(const NetworkEvent& event, TrailerReader trailer) const;
  std::optional<NetworkEvent> unwrap_from_host(const NetworkEvent& event, TrailerReader trailer) const;
  void send_signed(std::uint8_t id) const;
  void nxre_on_SendPublicToLobby(std::string info) const;

  Spot spot;  // on a joiner the private token is its own
  bool nxre_got_public_from_lobby = false;
  double hosts_timeout = 0;  // seconds, as the relay info gives them
};

// A text to be read from the end: a zero marks its start, and its type comes last.
inline void nxre_Buffer_AddTypeAndString(ByteWriter& message, std::uint8_t type, std::string_view text) {
  message.text("").text(text).u8(type);
}

// On a joiner that has chosen its host. Does nothing unless a relay is configured.
void nxre_ClientLoadPublicFromLobby(Game& game, std::string_view info);

}  // namespace corvaleth
