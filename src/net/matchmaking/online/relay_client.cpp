/*
 * Carries a game through a relay, to which both sides speak instead of to each other. A host
 * registers and puts its spot, public token, time-out and relay position as one text into the
 * lobby data; a joiner loads that text and trades the public token for a token of its own. From
 * then on nxre_Networking() unwraps relayed data and returns them as if the peer had sent them,
 * and keeps the relay's own messages to itself. Fields are read from the end of a message, so they
 * appear in reverse of the order they were written.
 */
#include "net/matchmaking/online/relay_client.h"

#include <limits>

#include "core/helpers/split.h"
#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/address_text.h"
#include "net/matchmaking/online/master_client.h"
#include "runtime/game.h"
#include "runtime/ini.h"

namespace corvaleth {
namespace {

struct RelayInfo {
  Spot spot;
  double timeout = 0;
  int position = 0;
};

// "12-3456-30-0" gives spot 12, public token 3456, 30 seconds and relay 0. A text without exactly
// four pieces, or with a time-out that is not above zero, gives nothing.
std::optional<RelayInfo> parse_relay_info(std::string_view text) {
  constexpr int kHighest = std::numeric_limits<std::uint16_t>::max();
  const std::vector<std::string> pieces = string_split(text, "-");
  if (pieces.size() != 4) return std::nullopt;
  const std::optional<int> index = whole_number_in(pieces[0], kHighest);
  const std::optional<int> token = whole_number_in(pieces[1], kHighest);
  // Not read as a whole number, since the host may write 2.5.
  const double timeout = parse_number(pieces[2]).value_or(0);
  const std::optional<int> position = whole_number_in(pieces[3], kHighest);
  if (!index || !token || timeout <= 0 || !position) return std::nullopt;
  return RelayInfo{
      {.index = static_cast<std::uint16_t>(*index), .public_token = static_cast<std::uint16_t>(*token)},
      timeout,
      *position};
}

// Copies the payload, so that the new event can outlive the one it was wrapped in.
NetworkEvent as_if_from(Endpoint sender, const NetworkEvent& wrapped, ByteView payload) {
  return {NetworkEvent::Kind::data, wrapped.socket, std::move(sender), Bytes(payload.begin(), payload.end())};
}

}  // namespace

obj_nxre::obj_nxre()
    : ServerLink({.prefix = "nxre",
                  .server = "relay",
                  .capitalised = "Relay",
                  .starting = "Try get a relay for this server.",
                  .already_started = "Can't start server - We already run relay!",
                  .none_alive = "No relays are alive! - Disable Relay",
                  .client_waits = "Wait for client register response",
                  .client_gives_up = "No response for client!"}) {}

void obj_nxre::create() {
  const Engine_Settings& settings = engine_settings(game());
  enabled = true;
  configure(settings.NxreRelayServer_IPs, settings.NxreRelayServer_Ports);
  socket = network().open_udp(0, PortUse::exclusive);
}

void obj_nxre::clean_up() {
  nxre_ServerStop();
  network().close(socket);
}

std::optional<Endpoint> obj_nxre::relay_server() const {
  return enabled ? std::optional(server()) : std::nullopt;
}

RelayRoute obj_nxre::route() const {
  RelayRoute route{.nxre_only_use_relay = nxre_only_use_relay,
                   .nxre_got_public_from_lobby = nxre_got_public_from_lobby,
                   .relay = server(),
                   .nxre_relay_private_token = spot.private_token,
                   .nxre_relay_spot_index = spot.index};
  if (nxre_isStarted(true)) route.nxre_started_as = RelayRoute::Role::host;
  if (nxre_isStarted(false)) route.nxre_started_as = RelayRoute::Role::client;
  return route;
}

std::optional<NetworkEvent> obj_nxre::nxre_Networking(const NetworkEvent& event) {
  TrailerReader trailer(event.data);
  const std::uint8_t id = trailer.u8();
  // Game data come back as a new event; the other messages end here and return nothing.
  if (state == State::host_ready && id == RELAY_TO_HOST) return unwrap_from_client(event, trailer);
  if (state == State::client_ready && id == RELAY_TO_CLIENT) return unwrap_from_host(event, trailer);

  if (state == State::wait_for_register && id == link_message::REGISTER) {
    take_registration(trailer);
  } else if (state == State::wait_for_client_answer && id == RELAY_CLIENT_REGISTER) {
    take_client_token(trailer);
  } else if (state == State::client_ready && id == RELAY_CLIENT_PONG) {
    take_pong();
  } else {
    take_plain_answer(id);
  }
  return std::nullopt;
}

// Read from the end, this is id, spot, token. The token is the host's private one, or on a joiner
// the one from take_client_token().
void obj_nxre::send_signed(std::uint8_t id) const {
  send(ByteWriter().u16(spot.private_token).u16(spot.index).u8(id));
}

void obj_nxre::send_ping() {
  send_signed(state == State::host_ready ? link_message::PING : RELAY_CLIENT_PING);
}

// ---- On a host.

void obj_nxre::nxre_ServerStart() {
  if (enabled) start_as_host();
}

void obj_nxre::nxre_ServerStop() {
  if (state == State::host_ready) {
    send_signed(link_message::UNREGISTER);
    note("ServerStop", "Server unregister message sent to relay.");
  }
  // Also ends a registration that is still waiting, but leaves a joiner's state alone.
  if (enabled && is_on_hosts_road()) state = State::idle;
}

void obj_nxre::take_registration(TrailerReader trailer) {
  Spot given{.index = trailer.u16()};
  // Divided as a double, so 2500 ms stays 2.5 s.
  const double timeout = static_cast<double>(trailer.u16()) / kMillisecondsPerSecond;
  given.private_token = trailer.u16();
  given.public_token = trailer.u16();
  if (!trailer.ok() || timeout == 0) return;

  note("Networking", "Got relay index: {}", given.index);
  spot = given;
  state = State::host_ready;
  start_pinging(timeout);
  // The order has to match parse_relay_info(). A time-out from 0.001 to 65.535 is printed by {:g}
  // without an exponent, whose '-' would split the text into five pieces.
  nxre_on_SendPublicToLobby(
      fmt::format("{}-{}-{:g}-{}", spot.index, spot.public_token, timeout, server_position()));
}

void obj_nxre::nxre_on_SendPublicToLobby(std::string info) const {
  Nexo* nexo = nexo_object(game());
  if (!nexo) return;
  nexo->lan.nexo_setData(server_data::kRelayInfo, std::move(info));
  nexo->lan.nexo_commitData();
  // The master client compares the lobby data with what it last published, so the relay text has
  // to be set before this call.
  if (nexo->settings.nxon_enabled) master_client(game()).nxon_serverCommitData();
}

std::optional<NetworkEvent> obj_nxre::unwrap_from_client(const NetworkEvent& event,
                                                         TrailerReader trailer) const {
  trailer.u16();  // the spot
  const std::uint16_t client_token = trailer.u16();
  if (!trailer.ok()) return std::nullopt;
  note("Networking", "Got relay message from client.");
  // The address is made from the client's token, so that joiners behind the same relay can be told
  // apart by sender.
  return as_if_from({relay_address(client_token), event.from.port}, event, trailer.payload());
}

// ---- On a joiner.

void obj_nxre::load_relay_info(std::string_view info) {
  const std::optional<RelayInfo> loaded = parse_relay_info(info);
  // The position is an index into this machine's own relay list, so that list has to agree with
  // the host's; a position that is not there counts as no info.
  enabled = nxre_got_public_from_lobby = loaded && has_server(loaded->position);
  if (!loaded || !enabled) {
    note("ClientLoadPublicFromLobby", "No relay info from server!");
    return;
  }
  // private_token is 0 from here until take_client_token() fills it.
  spot = loaded->spot;
  hosts_timeout = loaded->timeout;
  use_server(loaded->position);
  note("ClientLoadPublicFromLobby", "Loaded relay info. Index:{} Relay timeout:{}", spot.index,
       hosts_timeout);
}

void obj_nxre::nxre_ClientStart() {
  if (enabled && nxre_got_public_from_lobby && state == State::idle) state = State::client_start;
}

void obj_nxre::nxre_ClientStop() {
  if (state == State::client_ready)
    note("ClientStop", "Client stop send to relay. Relay will soon timeout this client.");
  if (is_on_hosts_road()) return;
  // A new attempt needs load_relay_info() again, as nxre_ClientStart() checks this flag.
  nxre_got_public_from_lobby = false;
  state = State::idle;
}

void obj_nxre::send_client_request() {
  note("step", "Send client register request.");
  send(ByteWriter().u16(spot.public_token).u16(spot.index).u8(RELAY_CLIENT_REGISTER));
}

void obj_nxre::take_client_token(TrailerReader trailer) {
  const std::uint16_t token = trailer.u16();
  if (!trailer.ok()) return;
  // From here on it signs the pings, and unwrap_from_host() drops data that carry another token.
  spot.private_token = token;
  state = State::client_ready;
  start_pinging(hosts_timeout);
}

void obj_nxre::step_as_client() {
  if (keep_pinging()) return;
  note("timeout_handler", "No response for client!");
  // The lobby info stays loaded, so nxre_ClientStart() can register again.
  state = State::idle;
}

std::optional<NetworkEvent> obj_nxre::unwrap_from_host(const NetworkEvent& event,
                                                       TrailerReader trailer) const {
  trailer.u16();  // the spot
  trailer.u16();  // the host's token
  const std::uint16_t client_token = trailer.u16();
  const Nexo* nexo = nexo_object(game());
  if (!trailer.ok() || client_token != spot.private_token || !nexo) return std::nullopt;
  note("Networking", "Got relay message from server (new size: {}).", trailer.payload().size());
  // Takes the address the engine has for its server, so that the data look as if they came
  // straight from the host.
  return as_if_from(nexo->server(), event, trailer.payload());
}

void nxre_ClientLoadPublicFromLobby(Game& game, std::string_view info) {
  const Nexo* nexo = nexo_object(game);
  if (!nexo || !nexo->settings.nxre_enabled) return;
  // Reuses the client if there is one, so that no second socket is opened.
  auto* client = game.world().first<obj_nxre>();
  (client ? *client : game.world().spawn<obj_nxre>(0, 0)).load_relay_info(info);
}

}  // namespace corvaleth
