/*
 * Moves through the states of ServerLink on one of two roads. A host registers, publishes its
 * server data until the master confirms them, and punches towards the joiners it is told of. A
 * joiner fetches the list, loads one host's spot and, after nxon_ClientStart(), asks for a punch;
 * the answer points the engine at the host's public address until nxon_Client_Clean() puts the old
 * one back. The master's answers arrive in nxon_Networking(), which sorts them by state and id.
 */
#include "net/matchmaking/online/master_client.h"

#include "core/settings/engine_settings.h"
#include "net/engine/nexo.h"
#include "net/matchmaking/address_text.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr double kPunchPause = 1;  // seconds
// A joiner gets seven punches in all: one at once from take_punch_request(), then six from
// step_as_host(), a pause apart.
constexpr int kPunchRepeats = 6;

// The port comes first in the message, so it is read before the text. A zero port or a text that
// is not IPv4 fails the reader, so callers need to check only fields.ok().
Endpoint read_endpoint(ByteReader& fields) {
  const int port = fields.u16();
  Endpoint endpoint{fields.text(), port};
  if (port == 0 || !is_ipv4(endpoint.ip)) fields.fail();
  return endpoint;
}

MasterRow read_row(ByteReader& fields) {
  MasterRow row;
  row.spot.index = fields.u16();
  row.spot.public_token = fields.u16();
  const int texts = fields.u16();
  row.server.ip = fields.text();
  if (texts == 0 || !is_ipv4(row.server.ip)) fields.fail();
  // The count includes the address, so a count of 4 means the address and slots 2, 3 and 4. The
  // check of ok() ends the loop early when the data run out.
  for (int slot = server_data::kKind; slot <= texts && fields.ok(); ++slot) {
    std::string text = fields.text();
    // A slot beyond kSlots is still read, or the next row would start in the wrong place, but its
    // text is dropped.
    if (slot <= server_data::kSlots) row.server.slots.at(slot - 1) = std::move(text);
  }
  row.server.port = port_in(row.server.data(server_data::kPort)).value_or(0);
  return row;
}

}  // namespace

obj_nxon::obj_nxon()
    : ServerLink({.prefix = "nxon",
                  .server = "online",
                  .capitalised = "Online",
                  .starting = "Try get a online server for this host.",
                  .already_started = "Can't start online - We already run online!",
                  .none_alive = "No online servers are alive! - Disable Online",
                  .client_waits = "Wait for punch response",
                  .client_gives_up = "No punch response!"}) {}

void obj_nxon::create() {
  const Engine_Settings& settings = engine_settings(game());
  configure(settings.NxonMasterServer_IPs, settings.NxonMasterServer_Ports);
}

void obj_nxon::clean_up() {
  nxon_ServerStop();
  borrow_socket(Socket::none);
}

std::optional<Endpoint> obj_nxon::master_server() const {
  return enabled ? std::optional(server()) : std::nullopt;
}

void obj_nxon::borrow_socket(Socket engines) {
  // Closes a socket that nxon_downloadServerList() opened, and clears the flag so that a borrowed
  // one is left to its owner.
  if (std::exchange(owns_socket, false)) network().close(socket);
  socket = engines;
}

// The same id can mean two things: MASTER_PUNCH is a request to a ready host, but the answer to a
// waiting joiner. The takers get a copy of the reader, already past the id.
void obj_nxon::nxon_Networking(const NetworkEvent& event) {
  ByteReader fields(event.data);
  const std::uint8_t id = fields.u8();
  if (state == State::wait_for_register && id == link_message::REGISTER) {
    take_registration(fields);
  } else if (state == State::host_ready && id == MASTER_LOBBY) {
    nxon_online_got_lobby_message = true;
  } else if (state == State::host_ready && id == MASTER_PUNCH) {
    take_punch_request(fields);
  } else if (state == State::listing && id == MASTER_LIST) {
    take_list(fields);
  } else if (state == State::wait_for_client_answer && id == MASTER_PUNCH) {
    take_punch_answer(fields);
  } else {
    take_plain_answer(id);
  }
}

void obj_nxon::punch(const Endpoint& peer, MessageCode code) const {
  network().send_udp(socket, peer, ByteWriter().s8(static_cast<std::int8_t>(code)).bytes());
}

// ---- On a host.

void obj_nxon::nxon_ServerStart() {
  enabled = true;
  start_as_host();
}

// The engine calls this at every stop, also a joiner's. Only a registration ends: a host that is still
// looking for a server goes on looking.
void obj_nxon::nxon_ServerStop() {
  if (state != State::host_ready) return;
  send(signed_message(link_message::UNREGISTER));
  note("ServerStop", "Server unregister message sent to online.");
  state = State::idle;
  enabled = false;
}

ByteWriter obj_nxon::signed_message(std::uint8_t id) const {
  return ByteWriter().u8(id).u16(spot.index).u16(spot.private_token);
}

void obj_nxon::take_registration(ByteReader fields) {
  Spot given{.index = fields.u16()};
  const double timeout = fields.u16();
  given.private_token = fields.u16();
  given.public_token = fields.u16();
  const Endpoint seen_as = read_endpoint(fields);
  // A cut-off answer or a zero time-out changes nothing, so the host goes on waiting for a
  // registration.
  if (!fields.ok() || timeout == 0) return;

  note("Networking", "Got online index: {} Clients should punch '{}'", given.index, peer_key(seen_as));
  spot = given;
  state = State::host_ready;
  // timeout is a double, so 2500 ms becomes 2.5 s and not 2.
  start_pinging(timeout / kMillisecondsPerSecond);
  // Has to be filled before the send, because nxon_SendLobbyData() sends published and not the
  // current data.
  published = server_data_now();
  nxon_SendLobbyData();
}

// A slot that is not set, below one that is, reads "0".
std::vector<std::string> obj_nxon::server_data_now() const {
  const Nexo* nexo = nexo_object(game());
  if (!nexo) return {};
  std::vector<std::string> slots{nexo->lan.nexo_getGamename()};
  for (const auto& [slot, text] : nexo->lan.server_data_array()) {
    if (slot <= server_data::kGameName) continue;
    // Fills the gap so that the text lands at index slot - 1: after slot 2, slot 5 first grows the
    // list to four, with "0" in 3 and 4. A slot below one already placed would cut the list, so
    // the order must ascend.
    slots.resize(slot - 1, "0");
    slots.push_back(text);
  }
  return slots;
}

void obj_nxon::nxon_SendLobbyData() {
  ByteWriter message = signed_message(MASTER_LOBBY);
  for (const std::string& text : published) message.text(text);
  send(message);
  nxon_online_got_lobby_message = false;
  // Until MASTER_LOBBY comes back, step_as_host() sends the same data again whenever this wait
  // runs out.
  wait_timeout = kAnswerSeconds;
}

void obj_nxon::nxon_serverCommitData() {
  std::vector<std::string> slots = server_data_now();
  // A change before the registration is not lost, for take_registration() reads the data afresh.
  if (state != State::host_ready || slots == published) return;
  published = std::move(slots);
  nxon_SendLobbyData();
}

void obj_nxon::take_punch_request(ByteReader fields) {
  const Endpoint joiner = read_endpoint(fields);
  if (!fields.ok() || nxon_punch_request_list.size() >= kMostPunchRequests) return;
  note("Networking", "Punch client {}", peer_key(joiner));
  punch(joiner, MessageCode::SERVER_CONREQACCEPT);
  nxon_punch_request_list.push_back({joiner, kPunchPause});
}

void obj_nxon::step_as_host() {
  if (!nxon_online_got_lobby_message && count_down(wait_timeout)) {
    note("timeout_handler", "Send lobby message again.");
    nxon_SendLobbyData();
  }
  for (PunchRequest& request : nxon_punch_request_list) {
    if (!count_down(request.until_next)) continue;
    ++request.tries;
    request.until_next = kPunchPause;
    note("ServerPunchRequests", "Punch client '{}'", peer_key(request.joiner));
    punch(request.joiner, MessageCode::SERVER_CONREQACCEPT);
  }
  std::erase_if(nxon_punch_request_list,
                [](const PunchRequest& request) { return request.tries >= kPunchRepeats; });
}

// ---- On a joiner.

void obj_nxon::nxon_downloadServerList(int server_position, int limit, int offset,
                                       std::span<const std::string> filters) {
  if (socket == Socket::none) {
    socket = network().open_udp(0, PortUse::exclusive);
    owns_socket = true;
  }
  if (socket == Socket::none || !has_server(server_position)) return;
  enabled = true;
  state = State::listing;
  use_server(server_position);

  ByteWriter request;
  // Both travel as u16 and have to lie between 0 and 65535, or the cast wraps them.
  request.u8(MASTER_LIST).u16(static_cast<std::uint16_t>(limit)).u16(static_cast<std::uint16_t>(offset));
  for (const std::string& filter : filters) request.text(filter);
  send(request);
}

void obj_nxon::take_list(ByteReader fields) {
  std::vector<MasterRow> rows;
  while (fields.ok() && !fields.at_end()) rows.push_back(read_row(fields));
  // Rows are collected aside, so one bad row keeps the whole old list. An answer without rows is
  // valid and clears it.
  if (!fields.ok()) return;
  note("Networking", "Got server list.");
  nxon_online_lobby_array = std::move(rows);
}

void obj_nxon::nxon_ClientLoadPublicFromLobby(const Spot& host) {
  note("ClientLoadPublicFromLobby", "Loaded online info. Index:{}", host.index);
  loaded_host = host;
  // Ends the listing, as nxon_ClientStart() starts from idle alone.
  state = State::idle;
  enabled = false;
}

bool obj_nxon::nxon_ClientStart() {
  const Nexo* nexo = nexo_object(game());
  if (!nexo || !nexo->settings.nxon_enabled) return false;
  // Set before the state is checked, so that a request held by nxon_ClientStop() can go on
  // although this returns false.
  enabled = true;
  if (state != State::idle) return false;
  state = State::client_start;
  return true;
}

void obj_nxon::send_client_request() {
  if (!loaded_host) {
    state = State::idle;
    return;
  }
  note("step", "Send client punch request.");
  send(ByteWriter().u8(MASTER_PUNCH).u16(loaded_host->index).u16(loaded_host->public_token));
}

void obj_nxon::take_punch_answer(ByteReader fields) {
  const Endpoint host = read_endpoint(fields);
  const Endpoint seen_as = read_endpoint(fields);
  Nexo* nexo = nexo_object(game());
  if (!fields.ok() || !nexo) return;

  note("Networking", "Got punch start from online. Prepare to punch '{}' Server should punch '{}'",
       peer_key(host), peer_key(seen_as));
  // Kept before the two lines below overwrite it, for nxon_Client_Clean() to restore.
  dialled = nexo->server();
  nexo->server_ip = host.ip;
  nexo->server_port = host.port;
  state = State::client_ready;
  wait_timeout = kPunchPause;
  punch_due = false;
}

// The pause runs out in one step and the punch leaves in the next, 62 steps after the last one.
void obj_nxon::step_as_client() {
  if (!punch_due) {
    punch_due = count_down(wait_timeout);
    return;
  }
  punch_due = false;
  wait_timeout = kPunchPause;
  const Nexo* nexo = nexo_object(game());
  if (!nexo) return;
  note("step", "Punch server '{}'", peer_key(nexo->server()));
  punch(nexo->server(), MessageCode::CLIENT_REQUESTCONNECT);
}

void obj_nxon::nxon_Client_Clean() {
  Nexo* nexo = nexo_object(game());
  // Works in client_ready alone, so it has to run before nxon_ClientStop(), which goes to idle.
  if (!nexo || state != State::client_ready) return;
  nexo->server_ip = dialled.ip;
  nexo->server_port = dialled.port;
}

// A request that still waits for its answer is only held, as the client is disabled; punching ends.
void obj_nxon::nxon_ClientStop() {
  enabled = false;
  if (state != State::client_ready) return;
  note("ClientStop", "Client stop send punch.");
  state = State::idle;
  // The next attempt needs a spot loaded anew, or send_client_request() falls back to idle.
  loaded_host.reset();
  punch_due = false;
}

obj_nxon& master_client(Game& game) {
  auto* client = game.world().first<obj_nxon>();
  return client ? *client : game.world().spawn<obj_nxon>(0, 0);
}

}  // namespace corvaleth
