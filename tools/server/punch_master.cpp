/*
 * Brings hosts and joiners together by matching what each asks over TCP with the UDP ping that
 * shows its game's port. receive() sorts events: pings go to take_ping(), new connections to
 * accept(), and stream data gathers in a connection's unread bytes until read_messages() finds a
 * whole message. Request and ping may come in either order, so both paths end in introduce(),
 * which acts once both are there. Hosts, pings and connections are matched by IP address alone. A
 * host's entry lives and dies with the connection that registered it, which hang_up() sees to.
 */
#include "server/punch_master.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/matchmaking/address_text.h"

namespace corvaleth {
namespace {

using Json = nlohmann::json;

// How long a ping waits for the request that belongs to it before expire() forgets it.
constexpr double kPairingSeconds = 10;
constexpr double kVisitorSeconds = 15;
constexpr double kHostSeconds = 400;  // two keep-alives
constexpr int kMostRows = 512;
constexpr std::size_t kFullList = std::size_t{128} << 10;

// The texts that follow a message's first.
constexpr std::size_t kRegistrationLines = 1 + server_data::kSlots;
// The slot filters come first, so that filter i stands at index i. The text at index kSlots is
// read to keep the count but not used; direction and limit follow it.
constexpr std::size_t kListLines = server_data::kSlots + 3;
constexpr std::size_t kDirectionLine = server_data::kSlots + 1;
constexpr std::size_t kLimitLine = server_data::kSlots + 2;

// Takes off one line end at most. Left on, it would spoil the exact comparisons with filters and
// host addresses.
std::string without_line_end(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

std::string row_of(const Endpoint& address, const ServerData& data) {
  Json row{{"ip", address.ip}, {"port", std::to_string(address.port)}};
  for (std::size_t index = 0; index < data.size(); ++index)
    row["data" + std::to_string(index + 1)] = data[index];
  // With the replace handler, a slot that is not valid UTF-8 gets replacement characters. The
  // default handler would throw, and one host could spoil the list for everybody.
  return row.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The base class has opened the UDP port by now. If the TCP port is taken, the throw still runs
// the base destructor, which closes the UDP socket.
PunchMaster::PunchMaster(Network& network, Clock& clock, int port)
    : Server(network, clock, port), listener(taken(network.listen_tcp(port), port)) {}

PunchMaster::~PunchMaster() {
  for (const auto& [socket, connection] : connections) network.close(socket);
  network.close(listener);
}

void PunchMaster::receive(const NetworkEvent& event) {
  if (event.socket == udp) {
    take_ping(event);
  } else if (event.kind == NetworkEvent::Kind::accepted) {
    accept(event);
  } else if (const auto found = connections.find(event.socket); found != connections.end()) {
    Bytes& unread = found->second.unread;
    unread.insert(unread.end(), event.data.begin(), event.data.end());
    // The limit holds for all that is waiting, not for one event: with 2000 bytes unread, 49 more
    // make 2049 and end the connection. So does any event that is not data.
    const bool sound = event.kind == NetworkEvent::Kind::data && unread.size() <= kLongestMessage;
    if (!sound || !read_messages(event.socket, found->second)) hang_up(event.socket);
  }
}

void PunchMaster::accept(const NetworkEvent& event) {
  // Counted before the newcomer is added: with 16 connections from its address already there, the
  // 17th is closed.
  const auto neighbours =
      std::ranges::count_if(connections, [&](const auto& entry) { return entry.second.ip == event.from.ip; });
  if (connections.size() >= kMostConnections || neighbours >= kMostConnectionsPerAddress) {
    network.close(event.socket);
  } else {
    // The clock starts at acceptance, so a connection that never says anything is overdue after
    // kVisitorSeconds.
    connections[event.socket] = {event.from.ip, seconds_on(clock)};
  }
}

// The address alone is not enough: a later registration from the same address takes over the
// entry, and the earlier connection is then no host's.
bool PunchMaster::is_a_hosts(Socket socket, const Connection& connection) const {
  const auto host = hosts.find(connection.ip);
  return host != hosts.end() && host->second.connection == socket;
}

void PunchMaster::hang_up(Socket socket) {
  const Connection& connection = connections.at(socket);
  // The host goes first, because connection refers into the map entry that the next line erases.
  if (is_a_hosts(socket, connection)) hosts.erase(connection.ip);
  connections.erase(socket);
  network.close(socket);
}

void PunchMaster::expire() {
  const double now = seconds_on(clock);
  for (Pings* pings : {&host_pings, &joiner_pings}) {
    std::erase_if(*pings, [&](const auto& ping) { return now - ping.second.when > kPairingSeconds; });
  }
  // Collected first and closed afterwards, since hang_up() erases from the map that this loop
  // walks.
  std::vector<Socket> overdue;
  for (const auto& [socket, connection] : connections) {
    // A host whose ping was lost is dropped soon: its next keep-alive then fails, and it registers anew.
    const bool registered = is_a_hosts(socket, connection) && hosts.at(connection.ip).port != 0;
    if (now - connection.last_heard > (registered ? kHostSeconds : kVisitorSeconds))
      overdue.push_back(socket);
  }
  for (const Socket socket : overdue) hang_up(socket);
}

void PunchMaster::take_ping(const NetworkEvent& event) {
  const std::string text = ByteReader(event.data).text();
  if (text != kRegistrationPing && text != kConnectPing) return;
  Pings& pings = text == kRegistrationPing ? host_pings : joiner_pings;
  if (pings.size() >= kMostPings) return;
  pings[event.from.ip] = {event.from.port, seconds_on(clock)};

  if (text == kConnectPing) {
    // Several joiners may share an address. The first one that waits for a host uses up the ping,
    // and introduce() then does nothing for the others.
    for (auto& [socket, connection] : connections) {
      if (connection.ip == event.from.ip) introduce(socket, connection);
    }
  } else if (const auto host = hosts.find(event.from.ip); host != hosts.end()) {
    host->second.port = event.from.port;
  }
}

bool PunchMaster::read_messages(Socket socket, Connection& connection) {
  while (true) {
    // Reads from the start of the unread bytes each time. Nothing is taken off until a message is
    // whole, so a partial one is simply read again when more has come.
    ByteReader fields(connection.unread);
    const std::string command = fields.text();
    std::vector<std::string> lines(command == kRegistration  ? kRegistrationLines
                                   : command == kListRequest ? kListLines
                                                             : 0);
    for (std::string& line : lines) line = without_line_end(fields.text());
    if (!fields.ok()) return true;  // the rest is still to come
    connection.unread = Bytes(fields.rest().begin(), fields.rest().end());
    connection.last_heard = seconds_on(clock);

    // A keep-alive from a connection that lost its entry to a newer registration falls through to
    // the next line and is hung up on.
    if (command == kKeepAlive && is_a_hosts(socket, connection)) continue;
    // Marks the connection as having asked and gives the old mark, so that a second request ends
    // it.
    if (std::exchange(connection.has_asked, true)) return false;
    if (command == kRegistration) {
      // The first text after the command is not kept; the slots begin with the second.
      register_host(socket, connection.ip, Lines(lines).subspan(1));
    } else if (command == kListRequest) {
      list(socket, lines);
    } else if (command.starts_with(kConnectRequest)) {
      connection.wanted_host = without_line_end(command.substr(kConnectRequest.size()));
      introduce(socket, connection);
    } else {
      return false;
    }
  }
}

void PunchMaster::register_host(Socket socket, const std::string& ip, Lines slots) {
  // A ping that came first gives the port at once. Otherwise the port stays 0, which hides the
  // host from list() and introduce() until take_ping() fills it in.
  const auto ping = host_pings.find(ip);
  Host host{.connection = socket,
            .port = ping == host_pings.end() ? 0 : ping->second.port,
            .since = seconds_on(clock)};
  std::ranges::copy(slots, host.data.begin());
  // Replaces whatever host this address had.
  hosts[ip] = std::move(host);
}

// Once both the request and the ping are there.
void PunchMaster::introduce(Socket socket, Connection& joiner) {
  const auto ping = joiner_pings.find(joiner.ip);
  if (!joiner.wanted_host || ping == joiner_pings.end()) return;

  const auto host = hosts.find(*joiner.wanted_host);
  if (host == hosts.end() || host->second.port == 0) {
    network.send_tcp(socket, ByteWriter().s8(PUNCH_MASTER_NOSERVER).bytes());
  } else {
    // The host hears of the joiner first, then the joiner of the host.
    send_connect_info(host->second.connection, {joiner.ip, ping->second.port});
    send_connect_info(socket, {host->first, host->second.port});
  }
  // Request and ping are used up together, also when there was no such host, so neither can serve
  // a second introduction. The ping goes last because its port is needed above.
  joiner.wanted_host.reset();
  joiner_pings.erase(ping);
}

// In one write: an address alone is a message too.
void PunchMaster::send_connect_info(Socket to, const Endpoint& peer) const {
  network.send_tcp(
      to, ByteWriter().s8(PUNCH_MASTER_CONNECTINFO).text(peer.ip).text(std::to_string(peer.port)).bytes());
}

// Always sorted by the date of registration.
void PunchMaster::list(Socket socket, Lines request) const {
  std::vector<const decltype(hosts)::value_type*> found;
  for (const auto& entry : hosts) {
    const ServerData& data = entry.second.data;
    // An empty filter lets any value pass; the others must equal their slot exactly, and all of
    // them must agree.
    const bool passes =
        std::equal(data.begin(), data.end(), request.begin(),
                   [](const auto& slot, const auto& filter) { return filter.empty() || filter == slot; });
    if (passes && entry.second.port != 0) found.push_back(&entry);
  }
  // Anything but ASC means newest first: times 5 and 9 become -5 and -9, and -9 sorts ahead.
  const double sign = request[kDirectionLine] == "ASC" ? 1 : -1;
  std::ranges::stable_sort(found, {}, [sign](const auto* entry) { return sign * entry->second.since; });

  int limit = whole_number_in(request[kLimitLine], kMostRows).value_or(kMostRows);
  std::string rows;
  for (const auto* entry : found) {
    // The size is tested before a row is added, so the text may run over kFullList by the last
    // row.
    if (limit-- <= 0 || rows.size() >= kFullList) break;
    rows += (rows.empty() ? "" : ",") + row_of({entry->first, entry->second.port}, entry->second.data);
  }
  network.send_tcp(socket,
                   ByteWriter().s8(PUNCH_MASTER_LOBBYLIST).text(R"({"default":[)" + rows + "]}").bytes());
}

}  // namespace corvaleth
