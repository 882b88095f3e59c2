/*
 * Holds a host's descriptive texts and broadcasts them at intervals, and collects such broadcasts
 * for a joiner. Both sides derive the port from the game port through announcement_port(), and
 * both go through the eight slots in the same order, since the message carries no slot numbers. A
 * search needs nexo_startLANsearch() first, then a call to nexo_networking_searchForBroadcasts()
 * for each network event.
 */
#include "net/engine/lan_discovery.h"

#include <algorithm>
#include <utility>

#include "runtime/numbers.h"

namespace corvaleth {
namespace {

constexpr int announcement_port(int game_port) { return game_port + 1; }

}  // namespace

// The counter starts full, so the first announcement need not wait: with an interval of 5 it
// starts at 5 and is due at once, unless the interval has been raised since.
LanDiscovery::LanDiscovery(Session& session)
    : session(session), first_interval(session.settings.lan_interval), lan_intervalpnt(first_interval) {}

void LanDiscovery::nexo_setGamename(std::string name) {
  session.settings.gamename = std::move(name);
  if (session.isServer && session.settings.use_nxpt) {
    session.punch().nxpt_serverSetData(server_data::kGameName, session.settings.gamename);
  }
}

void LanDiscovery::nexo_setData(int slot, std::string text) {
  // Stored for any slot, even outside 1 to 8, because server_data_array() hands out the whole map.
  const std::string& stored = data_given[slot] = std::move(text);
  if (slot < 1 || slot > server_data::kSlots) return;
  if (slot == server_data::kGameName) session.settings.gamename = stored;
  if (session.settings.use_nxpt) session.punch().nxpt_serverSetData(slot, stored);
}

std::optional<std::string> LanDiscovery::nexo_getDataServer(int slot) const {
  if (slot < 1 || slot > server_data::kSlots) return std::nullopt;
  // Read from the settings, for nexo_setGamename() does not write to data_given.
  if (slot == server_data::kGameName) return session.settings.gamename;
  const auto found = data_given.find(slot);
  return found == data_given.end() ? "" : found->second;
}

void LanDiscovery::nexo_commitData() {
  if (session.settings.use_nxpt) session.punch().nxpt_serverCommitData();
}

void LanDiscovery::nexo_serverBroadcast() {
  if (less(lan_intervalpnt, session.settings.lan_interval)) {
    lan_intervalpnt += session.nexo_get_count();
    return;
  }
  lan_intervalpnt = 0;
  ByteWriter& announcement = session.compose(MessageCode::SERVER_BROADCAST);
  for (int slot = 1; slot <= server_data::kSlots; ++slot)
    announcement.text(nexo_getDataServer(slot).value_or(""));
  session.network().broadcast(session.socketOrServer, announcement_port(session.port), announcement.bytes());
}

void LanDiscovery::nexo_startLANsearch(int game_port, std::string filter) {
  // Closes the socket of an earlier search before its handle is overwritten.
  nexo_stopLANsearch();
  lanlobby.emplace();
  lanlobbyport = game_port;
  lanlobbyfilter = std::move(filter);
  lanlobbysearch = true;
  // Shared, so that two joiners on one machine both hear.
  lanlobbysearchserver = session.network().open_udp(announcement_port(game_port), PortUse::shared);
}

void LanDiscovery::nexo_stopLANsearch() {
  lanlobbysearch = false;
  session.network().close(std::exchange(lanlobbysearchserver, Socket::none));
}

void LanDiscovery::nexo_networking_searchForBroadcasts(const NetworkEvent& event) {
  const Message message{event.from, event.data};
  if (!lanlobbysearch || !lanlobby || message.code() != MessageCode::SERVER_BROADCAST) return;

  ByteReader fields = message.fields();
  // The listed port is the one searched for, not the one the datagram came from.
  ServerEntry entry{event.from.ip, lanlobbyport};
  for (std::string& text : entry.slots) text = fields.text();
  if (!fields.ok() || (!lanlobbyfilter.empty() && entry.data(server_data::kGameName) != lanlobbyfilter))
    return;

  // A known address is refreshed in place, even when the list is full, so the rows keep their
  // order.
  if (const auto known = std::ranges::find(*lanlobby, entry.ip, &ServerEntry::ip); known != lanlobby->end()) {
    *known = std::move(entry);
  } else if (lanlobby->size() < kMostServers) {
    lanlobby->push_back(std::move(entry));
  }
}

}  // namespace corvaleth
