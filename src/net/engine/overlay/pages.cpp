/*
 * Turns engine state into the text of the overlay's pages on players, global sync, chat, signed
 * packets and container counts. Rows pass through PageText::add_row, which makes them printable
 * and ends them with a newline. The players page also acts on keys while it is built: it can kick
 * a player, or store a hash in `dbgcntx`, after which nexo_doPlayers shows that player's instances
 * instead of the list.
 */
#include "net/engine/overlay/pages.h"

#include "net/engine/nexo.h"
#include "runtime/base64.h"
#include "runtime/game.h"

namespace corvaleth {
namespace {

constexpr int kRowsWithKeys = 9;
// The first line is one letter longer than the full lines after it: 60 letters are split into 29,
// 28 and 3.
constexpr std::size_t kFirstBase64Line = 29;
constexpr std::size_t kBase64Line = 28;

std::string ruled(std::string_view title) { return fmt::format("{}\n{}", title, kDoubleRule); }

// Holds for 0 to 9 only; the callers check kRowsWithKeys first.
char digit_of(int row) { return static_cast<char>('0' + row); }

void offer_instance_list(PageText& page, const Nexo& nexo, OverlayChoice& choice, int row,
                         const std::string& hash) {
  // An empty row takes the place of the offer, so the entry keeps its height.
  if (row > kRowsWithKeys) {
    page.add_row("");
    return;
  }
  page.add_row(fmt::format("Press SHIFT+{} for instance list", row));
  if (chord_pressed(nexo, Key::shift, digit_of(row))) choice.dbgcntx = hash;
}

void list_players_as_host(PageText& page, Nexo& nexo, OverlayChoice& choice) {
  const NameList<RoomId>& rooms = nexo.game.catalog().rooms;
  int row = 0;
  for (const Peer& peer : nexo.playermap) {
    page.add_row(fmt::format("Player {} : {} - {}", nexo_getPlayerNumber(peer.hash), peer.hash,
                             peer.is_host() ? "(SERVER) (LOCAL)" : "IP: " + peer.key));
    // The number is checked against the catalog before the cast, so an absent or unlisted room
    // gives "unknown" and no name is looked up for it.
    const bool room_known = peer.room && rooms.has(*peer.room);
    page.add_row(
        fmt::format("ROOM: {}", room_known ? rooms.name(static_cast<RoomId>(*peer.room)) : "unknown"));
    // `row` goes up here, so the kick offer below uses the same digit as the offer of the instance
    // list.
    offer_instance_list(page, nexo, choice, ++row, peer.hash);
    if (row <= kRowsWithKeys && !peer.is_host()) {
      page.add_row(fmt::format("Press STRG+{} TO KICK", row));
      if (chord_pressed(nexo, Key::control, digit_of(row))) nexo.admission.nexo_serverDisconnect(peer.hash);
    }
    const std::optional<int> grace = nexo.admission.steps_until_kick(peer.key);
    page.add_row(grace ? fmt::format("Will be KICKED in {} steps.", *grace) : "");
    page.add_row(kLongRule);
    if (!peer.is_host()) page.add_row("");
  }
}

void list_players_as_client(PageText& page, const Nexo& nexo, OverlayChoice& choice) {
  int row = 0;
  for (const std::string& hash : nexo.playerlist) {
    // A client works from hashes alone, so no address or room is listed, and the host is
    // recognised by its number.
    const int number = nexo_getPlayerNumber(hash);
    page.add_row(fmt::format("Player {} : {} - {} {}", number, hash, number == kHostNumber ? "(SERVER)" : "",
                             hash == nexo.playerhash ? "(LOCAL)" : ""));
    offer_instance_list(page, nexo, choice, ++row, hash);
    page.add_row(kLongRule);
  }
}

void add_peer_heading(PageText& page, Nexo& nexo, const std::string& key, std::string_view counter) {
  // A key that belongs to no peer is shown under the name SERVER.
  const Peer* peer = nexo.peer_with_key(key);
  const std::string name = fmt::format("{}({})", peer ? peer->hash : "SERVER", key);
  for (const std::string_view line :
       std::initializer_list<std::string_view>{"", "", kLongRule, name, kLongRule, counter, ""}) {
    page.add_row(line);
  }
}

// `message` begins at the message code and gives the name; `shown` is what gets encoded. They
// differ for the inbox, where the whole datagram is shown but the code lies behind the signed
// header.
void add_packet(PageText& page, std::int64_t number, ByteView message, ByteView shown) {
  page.add_row(
      fmt::format("{}: {}", number, message_name(static_cast<MessageCode>(ByteReader(message).s8()))));
  const std::string letters = base64_encode(std::string(shown.begin(), shown.end()));
  std::string_view rest = letters;
  // A single last letter gets no line of its own.
  for (std::size_t length = kFirstBase64Line; rest.size() > length + 1; length = kBase64Line) {
    page.add_row(rest.substr(0, length));
    rest.remove_prefix(length);
  }
  page.add_row(rest);
  page.add_row("");
}

}  // namespace

void PageText::add_row(std::string_view line) { rows += printable(line) + '\n'; }

bool chord_pressed(const Nexo& nexo, Key modifier, char letter) {
  const Keyboard& keys = nexo.game.input().keyboard();
  // The character's own code is used as the key code, so callers pass digits and capital letters.
  return keys.held(modifier) && keys.pressed(static_cast<Key>(letter));
}

PageText nexo_doPlayers(Nexo& nexo, OverlayChoice& choice) {
  // `hash` refers into `choice` and is passed on as the owner. The table writes `dbgcntx2` and
  // leaves `dbgcntx` alone, so the text under the reference does not change during the call.
  if (const std::string& hash = choice.dbgcntx; !hash.empty()) {
    return nexo_doDrawInstanceTable(
        nexo, choice, fmt::format("INSTANCES OF PLAYER {}({})", nexo_getPlayerNumber(hash), printable(hash)),
        InstanceKind::all, hash);
  }
  PageText page{.title = ruled("PLAYERS")};
  if (nexo.isServer) {
    list_players_as_host(page, nexo, choice);
  } else {
    list_players_as_client(page, nexo, choice);
  }
  return page;
}

PageText nexo_doGlobalSync(const Nexo& nexo) {
  PageText page{.title = ruled("GLOBAL SYNC\nList of variables in the global sync pool")};
  for (const GlobalPool::Entry& entry : nexo.pool.entries()) {
    page.add_row(fmt::format("{} - ({})", entry.name, value_type_name(entry.type)));
    page.add_row(entry.value.shown());
    page.add_row(kLongRule);
  }
  return page;
}

PageText nexo_doChat(const Nexo& nexo) {
  PageText page{.title = "CHAT API CHANNELS", .paged = true};
  for (const auto& [channel, queue] : nexo.chat.queues()) {
    const auto& waiting = queue.waiting();
    page.add_row("CHANNEL " + channel);
    // A message and its data string count as two.
    page.add_row(fmt::format("Unprocessed incoming messages: {}", 2 * waiting.size()));
    page.add_row("First message: " + (waiting.empty() ? "<none>" : waiting.front().message));
    page.add_row(kLongRule);
  }
  return page;
}

PageText nexo_doSignedPacketsSent(Nexo& nexo) {
  PageText page{.title = "SIGNED PACKETS SENT\n(history/cache of sent signed packets)", .paged = true};
  for (const auto& [key, outbox] : nexo.reliable.outboxes()) {
    add_peer_heading(page, nexo, key, fmt::format("LAST SENT: {}", outbox.n));
    // Newest first, down to the first number that is not found. With `n` at 7 and messages 5 to 7
    // kept, it lists 7, 6 and 5 and stops at 4.
    for (std::int64_t number = outbox.n; const Bytes* message = outbox.find(number); --number) {
      add_packet(page, number, *message, *message);
    }
  }
  return page;
}

PageText nexo_doSignedPacketsInbox(Nexo& nexo) {
  PageText page{.title = "SIGNED PACKETS INBOX\n(signed packets waiting to be processed)", .paged = true};
  for (const auto& [key, inbox] : nexo.reliable.inboxes()) {
    add_peer_heading(page, nexo, key, fmt::format("WE NEED NEXT: {}", inbox.n));
    for (const auto& [number, datagram] : inbox.buffs) {
      add_packet(page, number, ByteView(datagram).subspan(kSignedHeaderSize), datagram);
    }
  }
  return page;
}

// Counts the containers that come and go with instances, peers, channels and servers.
PageText nexo_doMapsAndLists(const Nexo& nexo) {
  std::size_t lists = nexo.chat.queues().size() + nexo.reliable.outboxes().size();
  std::size_t maps = nexo.playermap.size() + nexo.reliable.inboxes().size();
  // Adds one for the list itself and one per server, but nothing when there is no list.
  if (const auto* servers = nexo.lan.nexo_getLANServers()) lists += 1 + servers->size();
  for (const auto& replica : nexo.replication.replicas()) {
    // A live replica with three groups and no backup adds 4 lists and 2 maps; with a backup as
    // well it adds 4 maps.
    lists += 1 + replica->groups->size();
    // Each holds the values, and the values as last sent.
    if (replica->instance) maps += 2;
    if (replica->backup) maps += 2;
  }
  PageText page{.title = ruled("MAPS AND LISTS\nHigh numbers indicate memory leaks.")};
  page.add_row(fmt::format("Current list count: {}", lists));
  page.add_row(kShortRule);
  page.add_row(fmt::format("Current map count: {}", maps));
  return page;
}

}  // namespace corvaleth
