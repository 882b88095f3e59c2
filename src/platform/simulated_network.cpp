/*
 * Plays a network in memory. A send works out when it arrives and files an event under that time
 * in the receiving machine's `arriving`; poll() hands over the events whose time has come and
 * changes the sockets to match. Machines find each other through the internet's list, which the
 * constructor and destructor keep, and reach straight into each other's sockets and queues. There
 * is no lock, so all machines of one internet belong on one thread.
 */
#include "platform/simulated_network.h"

#include <algorithm>

#include "platform/network_limits.h"

namespace corvaleth {
namespace {

// Times are counted in microseconds.
constexpr std::int64_t kMillisecond = 1000;
constexpr int kFirstFreePort = 49152;
constexpr const char* kLoopback = "127.0.0.1";

bool is_loopback(std::string_view ip) { return ip.starts_with("127."); }

// Tells an address from a host name by its shape alone. connect_tcp() and transmit() take only
// addresses, so a name must go through resolve() first.
bool is_dotted(std::string_view host) {
  return std::count(host.begin(), host.end(), '.') == 3 &&
         host.find_first_not_of("0123456789.") == std::string_view::npos;
}

}  // namespace

// Gives 0 up to but not including 1. Compared with `<`, a chance of 0 therefore never comes true
// and a chance of 1 always does.
double SimulatedInternet::chance() {
  constexpr int kSpareBits = 11;  // a double holds the other 53
  return static_cast<double>(dice() >> kSpareBits) * 0x1p-53;
}

std::int64_t SimulatedInternet::stream_arrival() const {
  return now + conditions.delay_milliseconds * kMillisecond;
}

// Each copy draws its own jitter, so datagrams may overtake each other and a duplicate may come
// before its twin.
std::vector<std::int64_t> SimulatedInternet::datagram_arrivals() {
  if (chance() < conditions.loss) return {};
  std::vector<std::int64_t> arrivals(chance() < conditions.duplicates ? 2 : 1);
  for (std::int64_t& arrival : arrivals) {
    // The factor runs from -1 to 1: a delay of 50 with a jitter of 20 arrives 30 to 70
    // milliseconds from now.
    const double jitter = (2 * chance() - 1) * conditions.jitter_milliseconds * kMillisecond;
    // Jitter larger than the delay would otherwise put the arrival in the past.
    arrival = std::max(now, stream_arrival() + static_cast<std::int64_t>(jitter));
  }
  return arrivals;
}

// Several machines may share an address and this gives the first, which is enough to learn whether
// anyone is there at all.
SimulatedNetwork* SimulatedInternet::machine_at(std::string_view ip) const {
  const auto found = std::find_if(machines.begin(), machines.end(),
                                  [&](const SimulatedNetwork* machine) { return machine->address() == ip; });
  return found == machines.end() ? nullptr : *found;
}

SimulatedNetwork::SimulatedNetwork(SimulatedInternet& internet, std::string address)
    : internet(internet), ip(std::move(address)) {
  internet.machines.push_back(this);
}

// Closing comes first: it tells the far ends and clears their pointers to this machine, which
// would otherwise dangle. close() erases the socket, so the loop takes the first one until none is
// left.
SimulatedNetwork::~SimulatedNetwork() {
  while (!sockets.empty()) close(sockets.begin()->first);
  std::erase(internet.machines, this);
}

Socket SimulatedNetwork::add(const OpenSocket& socket) {
  // Numbers are not used twice, so an event still on its way to a closed socket cannot reach a
  // newer one.
  const Socket number{next_socket++};
  sockets.emplace(number, socket);
  return number;
}

SimulatedNetwork::OpenSocket* SimulatedNetwork::find(Socket socket, Role role) {
  const auto found = sockets.find(socket);
  return found != sockets.end() && found->second.role == role ? &found->second : nullptr;
}

// Machines with the same address share their ports, while UDP and TCP count separately. Two
// sockets may hold one port only if neither is exclusive. An accepted stream holds its listener's
// port too, so listening there again fails until such streams are gone.
bool SimulatedNetwork::is_free(int port, bool udp, PortUse use) const {
  for (const SimulatedNetwork* machine : internet.machines) {
    if (machine->ip != ip) continue;
    for (const auto& [number, other] : machine->sockets) {
      if (other.port != port || (other.role == Role::udp) != udp) continue;
      if (use == PortUse::exclusive || other.use == PortUse::exclusive) return false;
    }
  }
  return true;
}

int SimulatedNetwork::free_port(bool udp) {
  while (true) {
    // The count runs on, so a port just closed is not given out again until the others have had
    // their turn.
    const int port = kFirstFreePort + ports_given++ % (kHighestPort - kFirstFreePort);
    if (is_free(port, udp, PortUse::exclusive)) return port;
  }
}

Socket SimulatedNetwork::bind(Role role, int port, PortUse use) {
  const bool udp = role == Role::udp;
  // Port 0 asks for any free port.
  if (port == 0) port = free_port(udp);
  if (!is_port(port) || !is_free(port, udp, use)) return Socket::none;
  return add({.role = role, .port = port, .use = use});
}

Socket SimulatedNetwork::open_udp(int port, PortUse use) { return bind(Role::udp, port, use); }

Socket SimulatedNetwork::listen_tcp(int port) { return bind(Role::listener, port, PortUse::exclusive); }

// Answers at once with a socket that is still connecting; poll() later reports `connected` or
// `closed` for it. Only then does it become a stream that send_tcp() accepts, or disappear.
Socket SimulatedNetwork::connect_tcp(const Endpoint& to, int timeout_milliseconds) {
  if (!is_dotted(to.ip) || !is_port(to.port)) return Socket::none;
  const Socket near = bind(Role::connecting, 0, PortUse::exclusive);
  const bool local = is_loopback(to.ip);
  const std::string& target = local ? ip : to.ip;

  // Every object with the target address is tried, since the listener may belong to any of the
  // programs that share it.
  for (SimulatedNetwork* machine : internet.machines) {
    const bool listens =
        std::any_of(machine->sockets.begin(), machine->sockets.end(), [&](const auto& entry) {
          return entry.second.role == Role::listener && entry.second.port == to.port;
        });
    if (machine->ip != target || !listens) continue;

    // The far end goes in through add(), because bind() would refuse the port its listener already
    // holds.
    const Socket far = machine->add(
        {.role = Role::stream, .port = to.port, .far_machine = this, .far_socket = near, .seen_as = to});
    OpenSocket& stream = sockets.at(near);
    stream.far_machine = machine;
    stream.far_socket = far;
    // A caller that came by loopback must be seen under the loopback address, not under its own.
    stream.seen_as = {local ? kLoopback : ip, stream.port};
    send_along(stream, NetworkEvent::Kind::accepted);
    machine->send_along(machine->sockets.at(far), NetworkEvent::Kind::connected);
    return near;
  }

  // A machine refuses at once; where there is none, nothing answers.
  const std::int64_t failure = internet.machine_at(target)
                                   ? internet.stream_arrival()
                                   : internet.now + timeout_milliseconds * kMillisecond;
  // The failure goes into this machine's own queue. With a delay of 50 and a timeout of 3000, a
  // refusal comes after 50 milliseconds and silence ends after 3000.
  arriving.emplace(failure, NetworkEvent{NetworkEvent::Kind::closed, near, to});
  return near;
}

void SimulatedNetwork::send_along(OpenSocket& stream, NetworkEvent::Kind kind,
                                  std::span<const std::uint8_t> data) {
  // Nothing on a stream may overtake what was sent before, even if the delay shrinks. Sent at 0
  // with a delay of 100, then at 10 with a delay of 20, both arrive at 100; equal times keep the
  // order of sending.
  stream.last_arrival = std::max(stream.last_arrival, internet.stream_arrival());
  stream.far_machine->arriving.emplace(
      stream.last_arrival, NetworkEvent{kind, stream.far_socket, stream.seen_as, {data.begin(), data.end()}});
}

void SimulatedNetwork::close(Socket socket) {
  const auto found = sockets.find(socket);
  if (found == sockets.end()) return;
  // The far socket stays until its own poll() reaches the `closed` event, after any data already
  // under way. Its pointer is cleared now, so sending from there fails from this moment.
  if (OpenSocket& stream = found->second; stream.far_machine) {
    send_along(stream, NetworkEvent::Kind::closed);
    stream.far_machine->sockets.at(stream.far_socket).far_machine = nullptr;
  }
  sockets.erase(found);
}

int SimulatedNetwork::local_port(Socket socket) const {
  const auto found = sockets.find(socket);
  return found == sockets.end() ? 0 : found->second.port;
}

// True means sent, not received: a datagram that is lost or finds no receiver answers true as
// well, and is counted.
bool SimulatedNetwork::transmit(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data,
                                bool to_all) {
  const OpenSocket* source = find(socket, Role::udp);
  if (!source || !is_dotted(to.ip) || !is_port(to.port) || data.size() > kLargestDatagram) return false;
  ++counted.datagrams_sent;
  counted.bytes_sent += std::ssize(data);

  const bool local = is_loopback(to.ip);
  const Endpoint from{local ? kLoopback : ip, source->port};
  if (internet.drop && internet.drop(from, to, data)) return true;

  for (SimulatedNetwork* machine : internet.machines) {
    // A broadcast goes to every machine, the sender's own included.
    if (!to_all && machine->ip != (local ? ip : to.ip)) continue;
    for (const auto& [number, receiver] : machine->sockets) {
      if (receiver.role != Role::udp || receiver.port != to.port) continue;
      // Chance is asked anew for each receiver, so a broadcast may miss one machine and reach the
      // next.
      for (const std::int64_t arrival : internet.datagram_arrivals()) {
        machine->arriving.emplace(
            arrival, NetworkEvent{NetworkEvent::Kind::data, number, from, {data.begin(), data.end()}});
      }
      // Where several sockets share the port, only the first found gets a datagram that is not a
      // broadcast.
      if (!to_all) return true;
    }
  }
  return true;
}

bool SimulatedNetwork::send_udp(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data) {
  return transmit(socket, to, data, false);
}

bool SimulatedNetwork::broadcast(Socket socket, int port, std::span<const std::uint8_t> data) {
  return transmit(socket, {"255.255.255.255", port}, data, true);
}

bool SimulatedNetwork::send_tcp(Socket socket, std::span<const std::uint8_t> data) {
  OpenSocket* stream = find(socket, Role::stream);
  if (!stream || !stream->far_machine) return false;
  counted.bytes_sent += std::ssize(data);
  send_along(*stream, NetworkEvent::Kind::data, data);
  return true;
}

std::optional<std::string> SimulatedNetwork::resolve(std::string_view host) {
  if (is_dotted(host)) return std::string(host);
  if (host == "localhost") return kLoopback;
  const auto found = internet.names.find(host);
  if (found == internet.names.end()) return std::nullopt;
  return found->second;
}

void SimulatedNetwork::poll(std::vector<NetworkEvent>& events) {
  // Events for sockets that are gone use up room too, so one call does a bounded amount of work.
  for (int room = kMostEventsAPoll; room > 0; --room) {
    if (arriving.empty() || arriving.begin()->first > internet.now) return;
    NetworkEvent event = std::move(arriving.extract(arriving.begin()).mapped());
    const auto receiver = sockets.find(event.socket);
    if (receiver == sockets.end()) continue;

    if (event.kind == NetworkEvent::Kind::connected) receiver->second.role = Role::stream;
    // The caller still gets the `closed` event, but its socket number is no longer valid by then.
    if (event.kind == NetworkEvent::Kind::closed) sockets.erase(receiver);
    counted.bytes_received += std::ssize(event.data);
    events.push_back(std::move(event));
  }
}

}  // namespace corvaleth
