/*
 * Speaks to the three servers in raw messages from a simulated machine, with no game taking part.
 * A message goes out, the party steps so that serve() runs, and the replies are polled, which also
 * empties the inbox for the next exchange. RelayPlaces adds a second and a third machine, to test
 * who keeps a place at the relay while tokens are being guessed. Tokens and spots are read from
 * the registration replies, and wrong tokens are made by flipping bits of the right ones.
 */
#include <fmt/core.h>

#include <deque>
#include <map>
#include <optional>

#include "matchmaking/internet_test.h"

namespace corvaleth {
namespace {

using namespace std::string_literals;

// A machine that speaks to the servers byte by byte.
class Servers : public InternetTest {
 protected:
  // All that comes back to this machine.
  std::vector<Bytes> answers() {
    // The steps carry the message to the server, let it be served and bring the answer back.
    // Polling without them would find nothing.
    party.step(3);
    std::vector<NetworkEvent> events;
    caller.poll(events);
    std::vector<Bytes> received;
    for (NetworkEvent& event : events) {
      if (event.kind == NetworkEvent::Kind::data) received.push_back(std::move(event.data));
    }
    return received;
  }

  // Empty without an answer.
  Bytes ask(const Endpoint& server, const ByteWriter& message) {
    caller.send_udp(socket, server, message.bytes());
    const std::vector<Bytes> received = answers();
    // Of several answers only the last is returned, and the others are lost to the caller.
    return received.empty() ? Bytes{} : received.back();
  }

  Socket connect() {
    const Socket stream = caller.connect_tcp(kPunchMaster, 1000);
    // Called for its steps, in which the connection is made; data that arrives meanwhile is thrown
    // away.
    answers();
    return stream;
  }
  void write(Socket stream, const std::string& text) {
    caller.send_tcp(stream, Bytes(text.begin(), text.end()));
  }

  SimulatedNetwork caller{party.internet, "10.7.0.1"};
  Socket socket = caller.open_udp(4000, PortUse::exclusive);
};

TEST_F(Servers, TheMasterNamesAHostOnlyForItsCodeAndObeysOnlyItsToken) {
  const Bytes registered = ask(kMaster, ByteWriter().u8(link_message::REGISTER));
  // The first byte of the master's reply is the message kind, so the fields begin after it.
  ByteReader fields(ByteView(registered).subspan(1));
  const std::uint16_t spot = fields.u16();
  EXPECT_EQ(fields.u16(), kSpotMilliseconds);
  const std::uint16_t private_token = fields.u16();
  const std::uint16_t public_token = fields.u16();
  const auto list = [&](std::string_view game, std::string_view password) {
    return ask(
        kMaster,
        ByteWriter().u8(MASTER_LIST).u16(9).u16(0).text(game).text("").text("").text("").text(password));
  };
  const auto publish = [&](std::uint16_t token, std::string_view password) {
    ask(kMaster, ByteWriter()
                     .u8(MASTER_LOBBY)
                     .u16(spot)
                     .u16(token)
                     .text("game")
                     .text("k")
                     .text("d")
                     .text("1")
                     .text(password));
  };
  // A search that finds nobody is still answered, with the kind byte alone, whereas a punch with a
  // wrong token below gets no answer at all.
  const Bytes nobody{MASTER_LIST};

  EXPECT_EQ(list("game", "42"), nobody);
  publish(private_token, "42");
  // Flipping the lowest bit always gives a wrong token. Had this publish been obeyed, the code
  // would now be "43", and had the next message been obeyed, the spot would be gone; the row below
  // shows neither happened.
  publish(private_token ^ 1, "43");
  ask(kMaster, ByteWriter().u8(link_message::UNREGISTER).u16(spot).u16(private_token ^ 1));
  ByteWriter row;
  row.u8(MASTER_LIST)
      .u16(spot)
      .u16(public_token)
      .u16(5)
      .text("10.7.0.1")
      .text("k")
      .text("d")
      .text("1")
      .text("42");
  EXPECT_EQ(list("game", "42"), row.bytes());
  // A host that published a code is not listed for a search without one.
  EXPECT_EQ(list("game", ""), nobody);
  EXPECT_EQ(list("other", "42"), nobody);
  EXPECT_EQ(ask(kMaster, ByteWriter().u8(MASTER_PUNCH).u16(spot).u16(public_token ^ 1)), Bytes{});
  // The host never pings, so its spot runs out.
  party.step(seconds(kSpotSeconds));
  EXPECT_EQ(list("game", "42"), nobody);
}

TEST_F(Servers, TheMasterStopsHearingForAWhileAnAddressThatGuessesAHostsToken) {
  const Bytes registered = ask(kMaster, ByteWriter().u8(link_message::REGISTER));
  ByteReader fields(ByteView(registered).subspan(1));
  const std::uint16_t spot = fields.u16();
  fields.u16();
  const std::uint16_t private_token = fields.u16();
  // On the host's machine, as behind the same router.
  const Socket stranger = caller.open_udp(4001, PortUse::exclusive);
  // Whether the master takes the stranger's ping.
  const auto stranger_is_heard = [&](std::uint16_t token) {
    caller.send_udp(stranger, kMaster, ByteWriter().u8(link_message::PING).u16(spot).u16(token).bytes());
    party.step(3);
    std::vector<NetworkEvent> events;
    caller.poll(events);
    // The poll empties the inbox of every socket on this machine, so only an event on the
    // stranger's own socket counts as its answer.
    return std::ranges::any_of(events, [&](const NetworkEvent& event) { return event.socket == stranger; });
  };
  const Bytes pong{link_message::PONG};
  const auto host_pings = [&] {
    return ask(kMaster, ByteWriter().u8(link_message::PING).u16(spot).u16(private_token));
  };

  // XOR with any number but zero changes the token, so each of these guesses is wrong and no two
  // are alike.
  for (int wrong = 1; wrong <= Guessers::kFreeMisses; ++wrong)
    EXPECT_FALSE(stranger_is_heard(private_token ^ wrong));
  // Once the free misses are used up even the right token goes unanswered, so the guesser cannot
  // tell that it has found it.
  EXPECT_FALSE(stranger_is_heard(private_token)) << "a guess that would have been right";
  EXPECT_EQ(host_pings(), pong) << "from the socket that it registered from";
  // The silence is waited out in two halves, so that the host is also seen to be heard in the
  // middle of it.
  party.step(seconds(Guessers::kFirstSilenceSeconds / 2));
  EXPECT_EQ(host_pings(), pong);
  party.step(seconds(Guessers::kFirstSilenceSeconds / 2));
  EXPECT_TRUE(stranger_is_heard(private_token));
}

TEST_F(Servers, TheRelayForwardsOnlyWhatBearsTheRightTokens) {
  const Bytes registered = ask(kRelay, ByteWriter().u8(link_message::REGISTER));
  // Unlike the master's reply, the relay's has no kind byte in front. In the relay's messages
  // below the kind stands last, with the tokens and the spot just before it.
  ByteReader fields(registered);
  const std::uint16_t public_token = fields.u16();
  const std::uint16_t private_token = fields.u16();
  fields.u16();
  const std::uint16_t spot = fields.u16();
  const auto enter = [&](std::uint16_t token) {
    return ask(kRelay, ByteWriter().u16(token).u16(spot).u8(RELAY_CLIENT_REGISTER));
  };
  EXPECT_EQ(enter(public_token ^ 1), Bytes{});
  const std::uint16_t client = ByteReader(enter(public_token)).u16();

  const auto is_forwarded = [&](const ByteWriter& message) {
    // One socket plays both host and client here, and the relay passes a message on unchanged, so
    // a forwarded message comes back to its sender byte for byte.
    return ask(kRelay, message) == message.bytes();
  };
  const auto to_host = [&](std::uint16_t token) {
    return ByteWriter().text("up").u16(token).u16(spot).u8(RELAY_TO_HOST);
  };
  const auto to_client = [&](std::uint16_t token) {
    return ByteWriter().text("down").u16(client).u16(token).u16(spot).u8(RELAY_TO_CLIENT);
  };
  EXPECT_TRUE(is_forwarded(to_host(client)) && is_forwarded(to_client(private_token)));
  // A client's message needs the client's own token, and the host's needs the private one. The
  // public token only lets a client enter.
  EXPECT_FALSE(is_forwarded(to_host(client ^ 1)) || is_forwarded(to_client(public_token)));

  // Starts at 1 for the client that entered above. The loop ends at the first entry without an
  // answer, and the bound of 100 stops it if none is refused.
  std::size_t admitted = 1;
  while (admitted < 100 && !enter(public_token).empty()) ++admitted;
  EXPECT_EQ(admitted, RelayServer::kMostClientsPerSpot);
}

// A host on the caller's machine with a joiner at the relay, and a stranger beside the joiner on its address.
class RelayPlaces : public Servers {
 protected:
  // A socket that sends to the relay. The ports of all machines here differ.
  struct Station {
    SimulatedNetwork& machine;
    int port;
    // The initializer uses `machine` and `port`, so both must stay declared above it.
    Socket socket = machine.open_udp(port, PortUse::exclusive);

    void send(const ByteWriter& message) const { machine.send_udp(socket, kRelay, message.bytes()); }
  };

  RelayPlaces() {
    const Bytes registered = ask(kRelay, ByteWriter().u8(link_message::REGISTER));
    ByteReader fields(registered);
    const std::uint16_t public_token = fields.u16();
    host_token = fields.u16();
    fields.u16();
    spot = fields.u16();
    joiner.send(ByteWriter().u16(public_token).u16(spot).u8(RELAY_CLIENT_REGISTER));
    // If the relay gave no answer, at(0) throws and the test fails here instead of going on with a
    // token of zero.
    const Bytes entered = heard()[joiner.port].at(0);
    client_token = ByteReader(entered).u16();
    // Sent for its effect alone: the relay learns the joiner's second socket, so the place has one
    // socket for pings and one for the game.
    reaches_host(joiners_game);
  }

  // What the sockets of all three machines have heard, by port.
  std::map<int, std::vector<Bytes>> heard() {
    party.step(3);
    std::map<int, std::vector<Bytes>> received;
    // All three machines are emptied at each call, so nothing old can be mistaken for a later
    // answer. Results are filed by port alone, which is why no two sockets may share one.
    for (SimulatedNetwork* network : {&caller, &joiners, &guessers}) {
      std::vector<NetworkEvent> events;
      network->poll(events);
      for (NetworkEvent& event : events)
        received[network->local_port(event.socket)].push_back(std::move(event.data));
    }
    return received;
  }

  ByteWriter ping(std::uint16_t token) const {
    return ByteWriter().u16(token).u16(spot).u8(RELAY_CLIENT_PING);
  }
  // Whether the relay answers that socket's ping with the token.
  bool is_heard(const Station& station, std::uint16_t token) {
    station.send(ping(token));
    return heard()[station.port] == std::vector<Bytes>{{RELAY_CLIENT_PONG}};
  }
  // The port at which the host's next datagram to the joiner arrives.
  std::optional<int> host_reaches() {
    // The relay chooses where this goes, so the port that receives it shows which of the joiner's
    // sockets it now holds for the place.
    const ByteWriter message =
        ByteWriter().text("down").u16(client_token).u16(host_token).u16(spot).u8(RELAY_TO_CLIENT);
    caller.send_udp(socket, kRelay, message.bytes());
    for (const auto& [port, datagrams] : heard()) {
      if (datagrams == std::vector<Bytes>{message.bytes()}) return port;
    }
    return std::nullopt;
  }
  bool reaches_host(const Station& station) {
    const ByteWriter message = ByteWriter().text("up").u16(client_token).u16(spot).u8(RELAY_TO_HOST);
    station.send(message);
    return heard()[kHostsPort] == std::vector<Bytes>{message.bytes()};
  }
  void guess(const Station& station, int count) {
    for (int wrong = 1; wrong <= count; ++wrong) station.send(ping(client_token ^ wrong));
    // Runs the steps in which the guesses arrive, and clears away any answers.
    heard();
  }
  // Time passes while the host and the joiner keep their places.
  void play_for(double seconds_played, const Station& joiners_own) {
    // Goes in stretches of at most ten seconds with pings after each: 25 seconds are played as 10,
    // 10 and 5. The joiner's ping must come from the socket that holds the place, since a right
    // token from another one can move the place there.
    for (double played = 0; played < seconds_played; played += 10) {
      party.step(seconds(std::min(10.0, seconds_played - played)));
      caller.send_udp(socket, kRelay, ByteWriter().u16(host_token).u16(spot).u8(link_message::PING).bytes());
      joiners_own.send(ping(client_token));
      heard();
    }
  }

  // The port of the `socket` that the base class opens, from which the host registers.
  static constexpr int kHostsPort = 4000;
  SimulatedNetwork joiners{party.internet, "10.7.0.2"};
  SimulatedNetwork guessers{party.internet, "10.7.0.3"};
  Station joiner{joiners, 5000};
  Station joiners_game{joiners, 5001};
  Station stranger{joiners, 6000};
  std::uint16_t spot = 0, host_token = 0, client_token = 0;
};

TEST_F(RelayPlaces, WhoNamesWrongTokensIsNotHeardForAWhileButAPlaceKeepsItsOwnSockets) {
  // A few slips cost nothing, and a joiner whose router gave it another port takes its place along.
  guess(stranger, Guessers::kFreeMisses - 1);
  // A deque leaves its elements where they are when it grows at the end, so `own` stays valid. A
  // vector could move them.
  std::deque<Station> sockets;
  const Station* own = &sockets.emplace_back(joiners, 5002);
  EXPECT_TRUE(is_heard(*own, client_token));
  EXPECT_EQ(host_reaches(), own->port);

  // Each silence is twice as long as the one before.
  for (const double silence : {Guessers::kFirstSilenceSeconds, 2 * Guessers::kFirstSilenceSeconds}) {
    // The guesses before the loop left one free miss, so a single wrong token starts the first
    // silence. After it the count is fresh, and the second takes all of kFreeMisses.
    guess(stranger, silence == Guessers::kFirstSilenceSeconds ? 1 : Guessers::kFreeMisses);
    EXPECT_FALSE(is_heard(stranger, client_token)) << "a guess that would have been right";
    EXPECT_EQ(host_reaches(), own->port);
    // The stranger shares the joiner's address, yet the sockets already known for the place are
    // still heard.
    EXPECT_TRUE(is_heard(*own, client_token));
    EXPECT_TRUE(reaches_host(joiners_game));

    // The size is taken before the element is added, so the ports are 5011 and then 5012.
    const Station& moved = sockets.emplace_back(joiners, 5010 + static_cast<int>(sockets.size()));
    EXPECT_FALSE(is_heard(moved, client_token)) << "a new socket of that address waits";
    EXPECT_FALSE(reaches_host(moved));
    // Stops two seconds short of the silence's end, where the new socket must still be refused;
    // the three seconds after that carry it past the end.
    play_for(silence - 2, *own);
    EXPECT_FALSE(is_heard(moved, client_token));
    play_for(3, *own);
    EXPECT_TRUE(is_heard(moved, client_token)) << silence;
    EXPECT_EQ(host_reaches(), moved.port);
    // The place has moved to this socket, so the next round pings from it.
    own = &moved;
  }
}

TEST_F(RelayPlaces, AFloodOfMadeUpAddressesFillsABoundedRecordAndSilencesOnlyNewcomers) {
  std::optional<NetworkEvent> sample;
  // Keeps a real event of the stranger's as a pattern. The flood below changes only its address
  // and data and gives it straight to the relay, so no step passes meanwhile.
  impostor = [&](const NetworkEvent& event) {
    if (event.from == Endpoint{joiners.address(), 6000}) sample = event;
  };
  guess(stranger, 1);
  ASSERT_TRUE(sample);
  // Fails with an exception if the relay is no longer second in `servers`.
  auto& relay = dynamic_cast<RelayServer&>(*servers.at(1));
  for (int address = 0; address < 2 * static_cast<int>(Guessers::kMostRecorded); ++address) {
    // Gives each guesser its own address: number 300 becomes 11.1.44.1. Twice as many come as the
    // record can hold.
    sample->from.ip = fmt::format("11.{}.{}.1", address / 256, address % 256);
    for (int wrong = 1; wrong <= Guessers::kFreeMisses; ++wrong) {
      sample->data = ping(client_token ^ wrong).bytes();
      relay.receive(*sample);
    }
  }
  EXPECT_EQ(relay.recorded_guessers(), Guessers::kMostRecorded);

  EXPECT_TRUE(is_heard(joiner, client_token));
  EXPECT_EQ(host_reaches(), joiner.port);
  EXPECT_TRUE(reaches_host(joiners_game));
  const Station newcomer{guessers, 7000};
  // The token is right and this address has guessed nothing, but with the record full the relay
  // hears only those it already knew.
  EXPECT_FALSE(is_heard(newcomer, client_token)) << "one who had named no token yet";

  play_for(Guessers::kFirstSilenceSeconds + 1, joiner);
  EXPECT_TRUE(is_heard(newcomer, client_token));
  // The clock jumps without any steps, so one step is needed for serve() to call expire(), which
  // empties the record.
  clock.advance_seconds(Guessers::kForgottenAfterSeconds);
  party.step();
  EXPECT_EQ(relay.recorded_guessers(), 0U);
}

TEST_F(Servers, ThePunchMasterPairsPingAndRequestInEitherOrderAndForgetsAHostThatHangsUp) {
  const Socket hosts = connect();
  // The registration is cut in two, so the server must join what arrives in pieces. The literal is
  // split because "\01" would be read as one octal character, and the s suffix keeps the zero
  // bytes.
  write(hosts,
        "reg2\n\0"
        "1.2.4\n\0game\n\0\n\0\n"s);
  write(hosts, "\0\n\0\n\0\n\0\xff\"\n\0\n\0ping\n\0"s);
  ask(kPunchMaster, ByteWriter().text(kRegistrationPing));

  // Host and joiner ping from the same socket here, so both are told the same address and port,
  // and the two equal answers come over their two connections.
  const Bytes info = ByteWriter().s8(PUNCH_MASTER_CONNECTINFO).text("10.7.0.1").text("4000").bytes();
  const std::string request = "connect\n10.7.0.1\n\0"s;
  write(connect(), request);
  // The request alone gets no answer until the joiner's ping has come as well.
  EXPECT_TRUE(answers().empty());
  caller.send_udp(socket, kPunchMaster, ByteWriter().text(kConnectPing).bytes());
  EXPECT_EQ(answers(), (std::vector{info, info}));

  // A host's texts need not be UTF-8, and must not spoil the list.
  std::string list_request = "lobby2\n\0"s;
  for (int line = 0; line < 11; ++line) list_request += "\n\0"s;
  write(connect(), list_request);
  const Bytes list = answers().at(0);
  // The host sent the byte 0xff and a quote. The list holds U+FFFD for the byte, which is not
  // valid UTF-8, and an escaped quote.
  EXPECT_NE(std::string(list.begin(), list.end()).find("\"data7\":\"\uFFFD\\\"\""), std::string::npos);

  caller.close(hosts);
  // This time the ping comes before the request. With the host's connection closed, the answer is
  // that there is no such server.
  ask(kPunchMaster, ByteWriter().text(kConnectPing));
  write(connect(), request);
  EXPECT_EQ(answers(), std::vector<Bytes>{ByteWriter().s8(PUNCH_MASTER_NOSERVER).bytes()});
}

TEST_F(Servers, TheySurviveGarbageAndFloodsAndForgetThem) {
  const int idle_sockets = machine.open_sockets();
  Random dice(3);
  for (int round = 0; round < 100; ++round) {
    const Socket stream = connect();
    // Every other stream opens with a real command, so that the noise also reaches the code behind
    // it.
    if (round % 2 == 0) write(stream, dice.choose({"reg2\n\0"s, "lobby2\n\0"s, "connect\n"s}));
    for (int count = 0; count < 100; ++count) {
      Bytes noise(dice.integer(0, round % 10 == 0 ? 3000 : 9));
      // Values from 0 to 12 include the zero byte and the newline, which end the fields of the
      // punch master's text, so the noise often forms whole lines.
      for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(dice.integer(0, 12));
      for (const Endpoint& server : {kMaster, kRelay, kPunchMaster}) caller.send_udp(socket, server, noise);
      if (count < round % 7) caller.send_tcp(stream, noise);
    }
    answers();
    // The caller never closes its streams, so only the server's own limit keeps the number of open
    // sockets down.
    ASSERT_LE(machine.open_sockets(), idle_sockets + PunchMaster::kMostConnectionsPerAddress);
  }
  for (const Endpoint& server : {kMaster, kRelay}) {
    // The noise may have taken some spots already, so these answers go unchecked. After this many
    // requests the address is full in any case, and one more must be refused.
    for (int count = 0; count < SpotTable<int>::kMostSpotsPerAddress; ++count)
      ask(server, ByteWriter().u8(link_message::REGISTER));
    EXPECT_EQ(ask(server, ByteWriter().u8(link_message::REGISTER)), Bytes{link_message::FULL});
  }

  party.step(seconds(kSpotSeconds + 1));
  EXPECT_EQ(machine.open_sockets(), idle_sockets);
  // A refusal is a single byte, so a longer answer means that a spot was given again.
  for (const Endpoint& server : {kMaster, kRelay})
    EXPECT_GT(ask(server, ByteWriter().u8(link_message::REGISTER)).size(), 1U);
}

}  // namespace
}  // namespace corvaleth
