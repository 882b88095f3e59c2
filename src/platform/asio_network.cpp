/*
 * Runs datagrams and streams over non-blocking sockets and reports what happens to them as events.
 * Each socket lies in one of three maps under a number from one shared counter, so a number never
 * names two sockets. Opening and sending act at once or fail at once, while connects are finished
 * and data and callers are taken in by regular polling. A stream that breaks is only marked as
 * failed where that is noticed; the next poll removes it and reports it closed. One buffer serves
 * all reads, so each event copies its bytes out of it.
 */
#include "platform/asio_network.h"

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <chrono>
#include <map>

#ifndef _WIN32
#include <fcntl.h>
#endif

#include "platform/network_limits.h"

namespace corvaleth {
namespace {

using asio::ip::tcp;
using asio::ip::udp;
using Kind = NetworkEvent::Kind;
using Time = std::chrono::steady_clock;

// No IPv4 datagram is larger than this, so none is cut short.
constexpr std::size_t kReceiveBuffer = 64 * 1024;
// What the system may hold for a socket between two steps; a full lobby's bursts overflow its default.
constexpr int kSystemBuffer = 1024 * 1024;
// A stream whose other end lets this much pile up unread is given up.
constexpr std::size_t kMostUnsent = 1024 * 1024;
constexpr int kMostAcceptsAPoll = 16;
constexpr int kMostBlocksAPoll = 4;
constexpr const char* kBroadcast = "255.255.255.255";
constexpr const char* kLoopbackBroadcast = "127.255.255.255";

// A stream begins as `connecting` if we call, or `open` if we were called. `failed` is final:
// nothing leads out of it.
struct Stream {
  enum class State : std::uint8_t { connecting, open, failed };

  tcp::socket socket;
  Endpoint far;
  State state = State::connecting;
  // Read only while connecting; an accepted stream leaves it unset.
  Time::time_point give_up_at;
  // Whether the owner has been told of the connection, so that `connected` is reported once.
  bool announced = false;
  std::vector<std::uint8_t> unsent;

  // Writes as much as the system takes now and keeps the rest in order: of 1500 bytes with room
  // for 1000, the last 500 stay for the next call. A full system buffer is no failure, unless too
  // much is left waiting.
  void flush() {
    if (unsent.empty()) return;
    asio::error_code error;
    const std::size_t sent = socket.write_some(asio::buffer(unsent), error);
    unsent.erase(unsent.begin(), unsent.begin() + static_cast<std::ptrdiff_t>(sent));
    if ((error && error != asio::error::would_block) || unsent.size() > kMostUnsent) state = State::failed;
  }
};

// Takes numeric IPv4 addresses only; a host name yields nothing and must be resolved first.
template <class Protocol>
std::optional<typename Protocol::endpoint> parse(const Endpoint& endpoint) {
  asio::error_code error;
  const auto address = asio::ip::make_address_v4(endpoint.ip, error);
  if (error || !is_port(endpoint.port)) return std::nullopt;
  return typename Protocol::endpoint(address, static_cast<std::uint16_t>(endpoint.port));
}

template <class AsioEndpoint>
Endpoint plain(const AsioEndpoint& endpoint) {
  return {endpoint.address().to_string(), endpoint.port()};
}

template <class AnySocket>
void prepare(AnySocket& socket, asio::error_code& error) {
  // Without this a read or an accept with nothing waiting would hold up the whole poll.
  socket.non_blocking(true, error);
#ifndef _WIN32
  ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
#endif
}

template <class AnySocket>
int port_of(const AnySocket& socket) {
  // On failure asio gives an empty endpoint, so the port is then 0.
  asio::error_code ignored;
  return socket.local_endpoint(ignored).port();
}

// The pointer stays good until its entry is erased, as a map does not move its other entries.
template <class Map>
auto* find_in(Map& map, Socket socket) {
  const auto found = map.find(socket);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

struct AsioNetwork::Sockets {
  Reach reach = Reach::everywhere;
  // Declared before the maps, so that it is destroyed after the sockets that use it.
  asio::io_context context;
  std::map<Socket, udp::socket> datagrams;
  std::map<Socket, tcp::acceptor> listeners;
  std::map<Socket, Stream> streams;
  std::array<std::uint8_t, kReceiveBuffer> buffer{};
  int next_number = 0;

  asio::ip::address_v4 own_address() const {
    return reach == Reach::loopback ? asio::ip::address_v4::loopback() : asio::ip::address_v4::any();
  }
  std::vector<std::uint8_t> received(std::size_t size) const { return {buffer.data(), buffer.data() + size}; }

  // `most` counts attempts, not events, so that a run of errors ends as well.
  void receive_datagrams(Socket number, udp::socket& socket, int most, std::vector<NetworkEvent>& events) {
    for (; most > 0; --most) {
      udp::endpoint sender;
      asio::error_code error;
      const std::size_t size = socket.receive_from(asio::buffer(buffer), sender, 0, error);
      if (error == asio::error::would_block) return;
      // Any other error tells of an earlier datagram that found its port closed.
      if (!error) events.push_back({Kind::data, number, plain(sender), received(size)});
    }
  }

  // Callers beyond the limit stay in the system's queue until the next poll. An error, which
  // includes having no caller, ends the round.
  void accept(tcp::acceptor& listener, std::vector<NetworkEvent>& events) {
    for (int most = kMostAcceptsAPoll; most > 0; --most) {
      tcp::socket socket(context);
      tcp::endpoint caller;
      asio::error_code error;
      listener.accept(socket, caller, error);
      if (!error) prepare(socket, error);
      if (error) return;
      const Socket number{next_number++};
      // Marked as announced because the `accepted` event already tells of it; otherwise a
      // `connected` would follow.
      streams.emplace(number, Stream{.socket = std::move(socket),
                                     .far = plain(caller),
                                     .state = Stream::State::open,
                                     .announced = true});
      events.push_back({Kind::accepted, number, plain(caller)});
    }
  }

  // False once the stream has ended.
  bool tend(Socket number, Stream& stream, std::vector<NetworkEvent>& events) {
    // A connect that runs out of time ends here, so the owner sees `closed` without a `connected`
    // before it.
    if (stream.state == Stream::State::connecting) return Time::now() < stream.give_up_at;
    if (stream.state == Stream::State::failed) return false;
    // Comes before the reads, so that `connected` precedes the stream's first data.
    if (!std::exchange(stream.announced, true)) events.push_back({Kind::connected, number, stream.far});
    // If this fails, data that has already arrived is still read below, and the stream ends at the
    // next poll at the latest.
    stream.flush();
    for (int most = kMostBlocksAPoll; most > 0; --most) {
      asio::error_code error;
      const std::size_t size = stream.socket.read_some(asio::buffer(buffer), error);
      // The far end's orderly close arrives as an error too. Blocks read before it are already
      // among the events, so they reach the owner ahead of `closed`.
      if (error) return error == asio::error::would_block;
      events.push_back({Kind::data, number, stream.far, received(size)});
    }
    return true;
  }
};

AsioNetwork::AsioNetwork(Reach reach) : sockets(std::make_unique<Sockets>()) { sockets->reach = reach; }

// Defined here because the header only declares `Sockets`, and deleting it needs the whole type.
AsioNetwork::~AsioNetwork() = default;

// Port 0 lets the system choose a free one, which `local_port` then tells.
Socket AsioNetwork::open_udp(int port, PortUse use) {
  if (port != 0 && !is_port(port)) return Socket::none;
  // Shared ports are for hearing broadcasts, which never reach a socket bound to one address.
  const bool shared = use == PortUse::shared;
  const auto address = shared ? asio::ip::address_v4::any() : sockets->own_address();

  udp::socket socket(sockets->context);
  asio::error_code error;
  socket.open(udp::v4(), error);
  if (!error) prepare(socket, error);
  // Has to be set before the bind, which is where the system checks whether the port is taken.
  if (!error) socket.set_option(udp::socket::reuse_address(shared), error);
  if (!error) socket.set_option(udp::socket::broadcast(true), error);
  if (!error) socket.bind({address, static_cast<std::uint16_t>(port)}, error);
  if (error) return Socket::none;
  // The result is ignored on purpose: a socket with a smaller buffer still works.
  socket.set_option(udp::socket::receive_buffer_size(kSystemBuffer), error);

  const Socket number{sockets->next_number++};
  sockets->datagrams.emplace(number, std::move(socket));
  return number;
}

Socket AsioNetwork::listen_tcp(int port) {
  if (port != 0 && !is_port(port)) return Socket::none;
  tcp::acceptor listener(sockets->context);
  asio::error_code error;
  listener.open(tcp::v4(), error);
  if (!error) prepare(listener, error);
  if (!error) listener.set_option(tcp::acceptor::reuse_address(true), error);
  if (!error) listener.bind({sockets->own_address(), static_cast<std::uint16_t>(port)}, error);
  if (!error) listener.listen(tcp::acceptor::max_listen_connections, error);
  if (error) return Socket::none;

  const Socket number{sockets->next_number++};
  sockets->listeners.emplace(number, std::move(listener));
  return number;
}

// Returns a number before the connection stands. The outcome comes from a later poll, as
// `connected` or `closed`; until then `send_tcp` refuses the stream.
Socket AsioNetwork::connect_tcp(const Endpoint& to, int timeout_milliseconds) {
  const auto target = parse<tcp>(to);
  if (!target) return Socket::none;
  Stream stream{.socket = tcp::socket(sockets->context),
                .far = to,
                .give_up_at = Time::now() + std::chrono::milliseconds(timeout_milliseconds)};
  asio::error_code error;
  stream.socket.open(tcp::v4(), error);
  if (!error) prepare(stream.socket, error);
  if (error) return Socket::none;

  const Socket number{sockets->next_number++};
  // The stream is moved into the map first, so that the connect starts on the socket in its final
  // place.
  tcp::socket& socket = sockets->streams.emplace(number, std::move(stream)).first->second.socket;
  // Runs inside `poll`. It looks the stream up by number because that may have been closed or
  // timed out meanwhile; numbers are not reused, so it cannot touch a newer one.
  socket.async_connect(*target, [&streams = sockets->streams, number](const asio::error_code& failure) {
    if (Stream* waiting = find_in(streams, number)) {
      waiting->state = failure ? Stream::State::failed : Stream::State::open;
    }
  });
  return number;
}

// Drops unsent bytes and reports no `closed` event. A number that is not in use does nothing.
void AsioNetwork::close(Socket socket) {
  sockets->datagrams.erase(socket);
  sockets->listeners.erase(socket);
  sockets->streams.erase(socket);
}

int AsioNetwork::local_port(Socket socket) const {
  if (const auto* datagram = find_in(sockets->datagrams, socket)) return port_of(*datagram);
  if (const auto* listener = find_in(sockets->listeners, socket)) return port_of(*listener);
  if (const auto* stream = find_in(sockets->streams, socket)) return port_of(stream->socket);
  return 0;
}

// True means that the system took the datagram, not that it arrived.
bool AsioNetwork::send_udp(Socket socket, const Endpoint& to, std::span<const std::uint8_t> data) {
  udp::socket* source = find_in(sockets->datagrams, socket);
  const auto target = parse<udp>(to);
  if (!source || !target) return false;
  asio::error_code error;
  source->send_to(asio::buffer(data.data(), data.size()), *target, 0, error);
  return !error;
}

void AsioNetwork::send_udp_to_each(Socket socket, std::span<const Endpoint> receivers,
                                   std::span<const std::uint8_t> data) {
#ifdef __linux__
  // A full lobby's host spends most of its step in system calls, unless one serves all the players.
  udp::socket* source = find_in(sockets->datagrams, socket);
  if (!source) return;
  std::vector<udp::endpoint> targets;
  targets.reserve(receivers.size());
  for (const Endpoint& to : receivers) {
    // Receivers whose address does not parse are left out, and the rest still get the data.
    if (const auto target = parse<udp>(to)) targets.push_back(*target);
  }
  // All the messages share this one piece of content. The cast is needed because `iovec` has no
  // const form; sending only reads the bytes.
  iovec content{const_cast<std::uint8_t*>(data.data()), data.size()};
  std::vector<mmsghdr> batch(targets.size());
  for (std::size_t index = 0; index < batch.size(); ++index) {
    batch[index].msg_hdr = {.msg_name = targets[index].data(),
                            .msg_namelen = static_cast<socklen_t>(targets[index].size()),
                            .msg_iov = &content,
                            .msg_iovlen = 1};
  }
  for (std::span<mmsghdr> unsent = batch; !unsent.empty();) {
    // The call stops at a datagram that fails, which is passed over.
    const int sent =
        ::sendmmsg(source->native_handle(), unsent.data(), static_cast<unsigned>(unsent.size()), 0);
    // With five targets of which the third fails, the first call sends 2, the next answers -1 and
    // one is skipped, and the last sends 2. Stepping by at least one also makes sure that the loop
    // ends.
    unsent = unsent.subspan(static_cast<std::size_t>(std::max(sent, 1)));
  }
#else
  Network::send_udp_to_each(socket, receivers, data);
#endif
}

bool AsioNetwork::broadcast(Socket socket, int port, std::span<const std::uint8_t> data) {
  // A machine without a route cannot broadcast, but its own programs should still find each other.
  return (sockets->reach == Reach::everywhere && send_udp(socket, {kBroadcast, port}, data)) ||
         send_udp(socket, {kLoopbackBroadcast, port}, data);
}

// True means sent or queued: what the system does not take now goes out in later polls or with the
// next send.
bool AsioNetwork::send_tcp(Socket socket, std::span<const std::uint8_t> data) {
  Stream* stream = find_in(sockets->streams, socket);
  if (!stream || stream->state != Stream::State::open) return false;
  stream->unsent.insert(stream->unsent.end(), data.begin(), data.end());
  stream->flush();
  return stream->state == Stream::State::open;
}

std::optional<std::string> AsioNetwork::resolve(std::string_view host) {
  if (host.empty()) return std::nullopt;
  asio::error_code error;
  const auto found = udp::resolver(sockets->context).resolve(udp::v4(), host, "", error);
  if (error || found.empty()) return std::nullopt;
  return found.begin()->endpoint().address().to_string();
}

void AsioNetwork::poll(std::vector<NetworkEvent>& events) {
  // A context that has run out of work counts as stopped, and would run no connect handlers
  // without this.
  sockets->context.restart();
  sockets->context.poll();

  // Each socket has its share, so that a flood on one does not silence the others.
  for (auto& [number, socket] : sockets->datagrams) {
    // At least one, even when there are more sockets than events to share out.
    const int share = std::max(1, kMostEventsAPoll / static_cast<int>(sockets->datagrams.size()));
    sockets->receive_datagrams(number, socket, share, events);
  }
  // Comes before the streams are tended, so a new caller's first data can be read in the same
  // poll.
  for (auto& [number, listener] : sockets->listeners) sockets->accept(listener, events);
  for (auto entry = sockets->streams.begin(); entry != sockets->streams.end();) {
    if (sockets->tend(entry->first, entry->second, events)) {
      ++entry;
    } else {
      // Has to precede the erase, which destroys the entry it reads from.
      events.push_back({Kind::closed, entry->first, entry->second.far});
      entry = sockets->streams.erase(entry);
    }
  }
}

}  // namespace corvaleth
