/*
 * Keeps a list of hosts in spots, lets joiners search it and tells both sides each other's
 * endpoint. A host registers and gets two tokens: the private one goes with its later messages,
 * the public one is handed out in lists and comes back from a joiner who wants an introduction.
 * receive sorts messages by their first byte. Wrong tokens are reported to guessers, and silent
 * addresses get no answer to a right one, apart from a host at its known endpoint.
 */
#include "server/master_server.h"

#include "net/engine/lan_discovery.h"

namespace corvaleth {
namespace {

// Rows are added until the answer is this long, so that it always fits a datagram.
constexpr std::size_t kFullAnswer = 4096;

// Too many texts make the reader fail instead of throwing, so callers have to check ok() before
// they use the result.
std::vector<std::string> read_texts(ByteReader& fields) {
  std::vector<std::string> texts;
  while (fields.ok() && !fields.at_end()) texts.push_back(fields.text());
  if (texts.size() > server_data::kSlots) fields.fail();
  return texts;
}

ByteWriter& write_endpoint(ByteWriter& message, const Endpoint& endpoint) {
  return message.u16(static_cast<std::uint16_t>(endpoint.port)).text(endpoint.ip);
}

// An empty filter lets all through, but that for the friend code has to be given.
bool passes(const std::vector<std::string>& slots, const std::vector<std::string>& filters) {
  constexpr std::size_t kFilters = server_data::kPassword;
  // A host that has kept too few slots is not listed, and a search with too few filters finds
  // nothing. This also keeps std::equal and the subspan in list within bounds.
  if (slots.size() < kFilters || filters.size() < kFilters || filters[kFilters - 1].empty()) return false;
  return std::equal(
      filters.begin(), filters.begin() + kFilters, slots.begin(),
      [](const std::string& filter, const std::string& slot) { return filter.empty() || filter == slot; });
}

}  // namespace

void MasterServer::receive(const NetworkEvent& event) {
  // Events of the other servers' sockets arrive here too and are dropped.
  if (event.socket != udp || event.data.size() > kLongestMessage) return;
  ByteReader fields(event.data);
  switch (const std::uint8_t id = fields.u8()) {
    case link_message::ALIVE:
      // The answer is longer than the question, so that two servers cannot be made to answer each other for
      // ever.
      if (fields.at_end()) send(event.from, ByteWriter().u8(id).u8(0));
      break;
    case link_message::REGISTER:
      if (fields.at_end()) register_host(event.from);
      break;
    case link_message::UNREGISTER:
    case link_message::PING:
    case MASTER_LOBBY: take_from_host(id, event.from, fields); break;
    case MASTER_LIST: list(event.from, fields); break;
    case MASTER_PUNCH: introduce(event.from, fields); break;
    default: break;
  }
}

void MasterServer::register_host(const Endpoint& from) {
  const auto* host = spots.admit(from);
  if (!host) {
    send(from, ByteWriter().u8(link_message::FULL));
    return;
  }
  ByteWriter answer;
  // The order of the fields is the message format: index, time, private token, public token, then
  // the host's endpoint as seen from here.
  answer.u8(link_message::REGISTER).u16(host->spot.index).u16(kSpotMilliseconds);
  answer.u16(host->spot.private_token).u16(host->spot.public_token);
  send(from, write_endpoint(answer, from));
}

void MasterServer::take_from_host(std::uint8_t id, const Endpoint& from, ByteReader fields) {
  // Read in a statement of its own, because the order in which a call's arguments are evaluated is
  // not fixed.
  const std::uint16_t index = fields.u16();
  auto* host = spots.as_owner(index, fields.u16());
  Slots slots = read_texts(fields);
  // A malformed message is dropped before the token is judged, so it does not count as a miss.
  if (!fields.ok()) return;
  if (!host) {
    guessers.miss(from.ip);
    return;
  }
  // A host at its known endpoint is heard even if somebody else got its address silenced. Only one
  // that turns up from a new endpoint, such as another port, has to wait.
  if (from != host->address && guessers.is_silent(from.ip)) return;
  if (id == link_message::UNREGISTER) {
    spots.release(index);
    return;
  }
  spots.hear(*host, from);
  if (id == MASTER_LOBBY) host->kept = std::move(slots);
  // UNREGISTER has returned by now, so whatever is not MASTER_LOBBY is a PING.
  send(from, ByteWriter().u8(id == MASTER_LOBBY ? MASTER_LOBBY : link_message::PONG));
}

void MasterServer::list(const Endpoint& from, ByteReader fields) {
  // Held as int, since both are counted down below zero in the loop.
  int limit = fields.u16();
  int offset = fields.u16();
  const std::vector<std::string> filters = read_texts(fields);
  if (!fields.ok()) return;

  ByteWriter answer;
  answer.u8(MASTER_LIST);
  for (const auto& [index, host] : spots) {
    // The offset goes down only for hosts that pass: with offset 2, the first two matches are
    // skipped and the third is the first row.
    if (!passes(host.kept, filters) || offset-- > 0) continue;
    // The length is checked before a row is added, so the answer can exceed kFullAnswer by part of
    // one row.
    if (limit-- <= 0 || answer.size() >= kFullAnswer) break;
    // The count includes the address, which takes the place of slot 0; the other slots follow from
    // 1 on.
    answer.u16(index).u16(host.spot.public_token).u16(static_cast<std::uint16_t>(host.kept.size()));
    // The address stands in the place of the game's name.
    answer.text(host.address.ip);
    for (const std::string& text : std::span(host.kept).subspan(1)) answer.text(text);
  }
  // Sent even without a match, as the MASTER_LIST byte alone.
  send(from, answer);
}

void MasterServer::introduce(const Endpoint& joiner, ByteReader fields) {
  const std::uint16_t index = fields.u16();
  const auto* host = spots.as_guest(index, fields.u16());
  if (!fields.ok()) return;
  if (!host) {
    guessers.miss(joiner.ip);
    return;
  }
  if (guessers.is_silent(joiner.ip)) return;
  send(host->address, write_endpoint(ByteWriter().u8(MASTER_PUNCH), joiner));
  // The joiner gets the host's endpoint first and then its own as seen from here; the host got
  // only the joiner's.
  send(joiner, write_endpoint(write_endpoint(ByteWriter().u8(MASTER_PUNCH), host->address), joiner));
}

}  // namespace corvaleth
