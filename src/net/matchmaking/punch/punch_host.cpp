/*
 * Each step makes three passes in a fixed order: the master's registration, the joiners still
 * being probed, and the peers whose own probe has arrived. Network events fill the two lists: a
 * block from the master adds joiners to nxpt_server_incoming_requests, and a probe on the game
 * socket adds its sender to nxpt_playerlist. Both lists use the same peer key, so an entry in the
 * second ends the probing of that key in the first. Their timers grow by nxpt_get_count once a
 * step.
 */
#include "net/matchmaking/punch/punch_host.h"

#include "net/engine/nexo.h"
#include "net/matchmaking/punch/messages.h"
#include "runtime/numbers.h"

namespace corvaleth {
namespace {

// For how long a peer that has got through is told so.
constexpr double kNoticeSeconds = 3;

constexpr std::string_view kConnectionFailed = "Reconnecting to master Server - TCP Connection failed.";

}  // namespace

void PunchHost::set_data(int slot, std::string_view text) {
  // Slots count from 1 and the array from 0, so slot 1 is data[0]. A number outside the range
  // changes nothing.
  if (slot >= 1 && slot <= server_data::kSlots) data.at(slot - 1) = text;
}

void PunchHost::commit_data() {
  // Both lines are needed: the zero ends the wait, and the closed stream takes the next step past
  // its keep-alive to a full registration, the only message to the master that carries the data.
  nxpt_server_counter = 0;
  master.close();
  log.info("Updated data string for master server");
}

// The view becomes a string because std::map erases by a foreign key type only from C++23 on. A
// later probe from the same peer lists it afresh, with its timer at 0.
void PunchHost::forget(std::string_view key) { nxpt_playerlist.erase(std::string(key)); }

void PunchHost::step() {
  keep_registered();
  probe_joiners();
  attend_punched_peers();
}

void PunchHost::keep_registered() {
  // With a reconnect time of 5 and a count of 1, five steps bring the counter to 0 and the sixth
  // one sends.
  if (at_least(nxpt_server_counter, 1)) {
    nxpt_server_counter -= setup.nxpt_get_count();
    return;
  }
  // Reset before anything is sent, so a failed attempt also waits the full time before the next.
  nxpt_server_counter = setup.nxpt_server_reconnect;
  if (master.send(ByteWriter().text(kKeepAlive).bytes())) return;

  // This goes out by the game socket because a NAT maps each socket to its own public port, and it
  // is this socket's port that joiners must reach.
  setup.network().send_udp(game_socket, setup.master, ByteWriter().text(kRegistrationPing).bytes());
  log.info("Reconnecting to master Server - Sent UDP Packet");
  ByteWriter registration;
  registration.text(kRegistration).text(fmt::format("{}\n", nxpt_version));
  for (const std::string& text : data) registration.text(text + "\n");
  if (!master.open(registration.bytes())) log.warning(kConnectionFailed);
}

void PunchHost::probe_joiners() {
  // Erasing comes before probing, so a joiner that got through or ran out of time gets no further
  // probe. With a timeout of 10 and a count of 1, a joiner is probed at 0 to 10 seconds, eleven
  // times, and dropped at 11.
  std::erase_if(nxpt_server_incoming_requests, [this](const auto& request) {
    const bool through = has_punched(request.first);
    if (!through && at_most(request.second.seconds, setup.nxpt_connection_timeouts)) return false;
    log.info(through ? "Connection established." : "Connection timed out.");
    return true;
  });
  for (auto& [key, joiner] : nxpt_server_incoming_requests) {
    log.info("Conencting with client " + key);
    send_punch_code(setup.network(), game_socket, joiner.address, PUNCH_PROBE);
    joiner.seconds += setup.nxpt_get_count();
  }
}

void PunchHost::attend_punched_peers() {
  // Past the timeout an entry stays only while its peer is a player of the engine's; once that
  // ends, the next step drops it.
  std::erase_if(nxpt_playerlist, [this](const auto& entry) {
    return greater(entry.second.seconds, setup.nxpt_connection_timeouts) && !is_player(entry.first);
  });
  for (auto& [key, peer] : nxpt_playerlist) {
    // UDP may lose a packet, so the notice is repeated: with a count of 1 it goes out at 0, 1, 2
    // and 3 seconds.
    if (at_most(peer.seconds, kNoticeSeconds)) {
      log.info(fmt::format("Making {} aware we are connected.", peer.address.ip));
      send_punch_code(setup.network(), game_socket, peer.address, PUNCH_CONNECTED);
    }
    peer.seconds += setup.nxpt_get_count();
  }
}

bool PunchHost::is_player(std::string_view key) const {
  Nexo* nexo = nexo_object(setup.game);
  // Without an engine object nobody is a player, so listed peers last only until the timeout and
  // no data are given out.
  return nexo && nexo->peer_with_key(key);
}

bool PunchHost::receive(const NetworkEvent& event) {
  switch (master.take(event)) {
    case MasterStream::News::sent:
      log.info("Reconnecting to master Server - Reconnected via TCP");
      log.info("Reconnecting to master Server - Sent TCP Packet");
      log.info("Reconnected to master Server.");
      return true;
    case MasterStream::News::failed: log.warning(kConnectionFailed); return true;
    case MasterStream::News::data: take_from_master(event.data); return true;
    case MasterStream::News::ended: return true;
    case MasterStream::News::none: break;
  }
  // A packet from the master's address that the stream did not claim stops here, so it is not read
  // as a peer's code.
  if (event.from == setup.master) return true;
  if (event.socket == game_socket) take_from_peer(event);
  return false;
}

void PunchHost::take_from_master(ByteView block) {
  for (const MasterMessage& message : read_master_messages(block, log)) {
    if (message.peer.port == 0 || nxpt_server_incoming_requests.size() >= kMostPendingJoiners) continue;
    log.plain(fmt::format("============ nxpt_serverNetworking ============ BUFFER SIZE:{} TELL:{}",
                          block.size(), message.body_at));
    // try_emplace leaves a joiner that is already listed alone, so a repeated announcement does
    // not restart its timeout.
    nxpt_server_incoming_requests.try_emplace(peer_key(message.peer), Peer{message.peer});
    log.info(fmt::format("Client {}{}wants to connect.", message.peer.ip, message.peer.port));
  }
}

void PunchHost::take_from_peer(const NetworkEvent& event) {
  const std::int8_t code = ByteReader(event.data).s8();
  if (code != PUNCH_PROBE && code != PUNCH_DATA_REQUEST) return;
  const std::string key = peer_key(event.from);

  // A peer already listed is not added again, so its further probes do not prolong the notices.
  if (code == PUNCH_PROBE && !has_punched(key) && nxpt_playerlist.size() < kMostPunchedPeers) {
    nxpt_playerlist.emplace(key, Peer{event.from});
    log.info("CONNECTED TO CLIENT " + key);
  }
  // The data hold the friend code.
  if (code == PUNCH_DATA_REQUEST && is_player(key)) {
    log.info(fmt::format("Client {} asked for data", key));
    ByteWriter answer;
    answer.s8(PUNCH_DATA);
    for (const std::string& text : data) answer.text(text);
    setup.network().send_udp(game_socket, event.from, answer.bytes());
  }
}

}  // namespace corvaleth
