/*
 * Carries datagrams between registered hosts and their joiners, who are known by a spot index and
 * a token in the trailer. receive() takes the message id and hands the rest to a register or take
 * function, which looks up the spot, counts a wrong token against the sender's IP address and then
 * asks hears() whether to go on. Pings keep a peer's place and its return address up to date,
 * while forwarded game data only records the socket it came from. expire() must run regularly, for
 * nothing else drops silent peers.
 */
#include "server/relay_server.h"

namespace corvaleth {

void RelayServer::receive(const NetworkEvent& event) {
  // Servers may share a network, so events of other sockets come by here too.
  if (event.socket != udp) return;
  TrailerReader trailer(event.data);
  switch (const std::uint8_t id = trailer.u8()) {
    case link_message::ALIVE:
      // The answer is longer than the question, so that two servers cannot be made to answer each other for
      // ever.
      if (trailer.payload().empty()) send(event.from, ByteWriter().u8(0).u8(id));
      break;
    case link_message::REGISTER:
      if (trailer.payload().empty()) register_host(event.from);
      break;
    case link_message::UNREGISTER:
    case link_message::PING:
    case RELAY_TO_CLIENT: take_from_host(id, event, trailer); break;
    case RELAY_CLIENT_REGISTER: register_client(event.from, trailer); break;
    case RELAY_CLIENT_PING:
    case RELAY_TO_HOST: take_from_client(id, event, trailer); break;
    default: break;
  }
}

void RelayServer::expire() {
  // Overdue hosts go first and take their clients with them; the loop then looks only at the
  // clients of those that stay.
  spots.expire();
  for (auto& [index, host] : spots) {
    std::erase_if(host.kept.clients,
                  [this](const auto& client) { return spots.is_overdue(client.second.last_heard); });
  }
  guessers.expire();
}

void RelayServer::register_host(const Endpoint& from) {
  const auto* host = spots.admit(from);
  if (!host) {
    send(from, ByteWriter().u8(link_message::FULL));
    return;
  }
  ByteWriter answer;
  // The public token is for joiners, the private one for the host's own messages. The time tells
  // it how long it may be silent.
  answer.u16(host->spot.public_token).u16(host->spot.private_token).u16(kSpotMilliseconds);
  send(from, answer.u16(host->spot.index).u8(link_message::REGISTER));
}

void RelayServer::register_client(const Endpoint& from, TrailerReader trailer) {
  // Read in a statement of its own, because C++ does not fix the order in which a call's arguments
  // are evaluated.
  const std::uint16_t index = trailer.u16();
  auto* host = spots.as_guest(index, trailer.u16());
  // A datagram that is too short is dropped before it can count as a wrong guess.
  if (!trailer.ok()) return;
  if (!host) {
    guessers.miss(from.ip);
    return;
  }
  // A silenced sender gets no answer even to the right token, so it cannot tell a hit from a miss.
  if (guessers.is_silent(from.ip) || host->kept.clients.size() >= kMostClientsPerSpot) return;

  // If the token is in use, the next free one is taken, wrapping from 65535 to 0. The limit on
  // clients above makes sure that one is free.
  std::uint16_t token = draw_token(clock);
  while (host->kept.clients.contains(token)) ++token;
  host->kept.clients[token] = {.address = from, .last_heard = seconds_on(clock)};
  send(from, ByteWriter().u16(token).u8(RELAY_CLIENT_REGISTER));
}

void RelayServer::take_from_host(std::uint8_t id, const NetworkEvent& event, TrailerReader trailer) {
  const std::uint16_t index = trailer.u16();
  auto* host = spots.as_owner(index, trailer.u16());
  if (!trailer.ok()) return;
  if (!host) {
    guessers.miss(event.from.ip);
    return;
  }
  if (!hears(event.from, host->address, host->kept.sends_from)) return;

  if (id == link_message::UNREGISTER) {
    spots.release(index);
  } else if (id == link_message::PING) {
    spots.hear(*host, event.from);
    // The client's token is read only for this kind of message; the others end with the host's
    // token.
    send(event.from, ByteWriter().u8(link_message::PONG));
  } else if (const Client* client = client_of(*host, trailer.u16()); client && trailer.ok()) {
    // A host that names a joiner whom the relay has forgotten makes no guess: it has proved itself.
    host->kept.sends_from = event.from;
    network.send_udp(udp, client->address, event.data);
  }
}

void RelayServer::take_from_client(std::uint8_t id, const NetworkEvent& event, TrailerReader trailer) {
  Host* host = spots.at(trailer.u16());
  const std::uint16_t token = trailer.u16();
  if (!trailer.ok()) return;
  Client* client = host ? client_of(*host, token) : nullptr;
  if (!client) {
    guessers.miss(event.from.ip);
    return;
  }
  if (!hears(event.from, client->address, client->sends_from)) return;

  if (id == RELAY_TO_HOST) {
    // Remembered so that hears() lets this socket pass later. It does not renew last_heard: a
    // client that sends data but no pings still expires.
    client->sends_from = event.from;
    network.send_udp(udp, host->address, event.data);
  } else {
    // Its router may have given it another port meanwhile.
    client->address = event.from;
    client->last_heard = seconds_on(clock);
    send(event.from, ByteWriter().u8(RELAY_CLIENT_PONG));
  }
}

RelayServer::Client* RelayServer::client_of(Host& host, std::uint16_t token) {
  const auto found = host.kept.clients.find(token);
  return found == host.kept.clients.end() ? nullptr : &found->second;
}

bool RelayServer::hears(const Endpoint& from, const Endpoint& known, const Endpoint& also_known) const {
  // A known socket is heard even while its IP address is silenced, so wrong guesses by someone
  // else behind the same router do not cut off a running game.
  return from == known || from == also_known || !guessers.is_silent(from.ip);
}

}  // namespace corvaleth
