#include "net/engine/engine_test.h"
#include "net/engine/relay_trailer.h"

namespace corvaleth::engine_test {
namespace {

using Lifecycle = EngineTest;

// What the layers above the engine ask of it.
struct Answers {
  bool started, server, connected, failed;

  friend bool operator==(const Answers&, const Answers&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Answers& answers) {
    return out << answers.started << answers.server << answers.connected << answers.failed;
  }
};

Answers answers_of(Driver& driver) {
  Game& game = driver.game();
  return {nexo_isStarted(game), nexo_isServer(game), nexo_clientIsConnected(game),
          nexo_clientConnectionFailed(game)};
}

// A host made of bytes, whom a client dials at 10.0.9.1:7000.
struct FakeHost {
  FakeHost(Party& party, Driver& client) : peer(party, "10.0.9.1") {
    nexo(client).nexo_clientStart("10.0.9.1", 7000);
    peer.target = {"10.0.0.2", client.machine().network.local_port(nexo(client).socketOrServer)};
  }

  // Accepts the client and names him the second player.
  void admit(Party& party) {
    party.step(3);
    peer.send(message(102));
    peer.send(numbered(0, message(103).text("guestABC-2")));
  }

  RawPeer peer;
};

TEST_F(Lifecycle, EveryStateAnswersTheQueriesAsItShould) {
  Driver& client = add_idle();
  EXPECT_EQ(answers_of(host), (Answers{true, true, true, false}));
  EXPECT_EQ(answers_of(client), (Answers{false, false, false, false}));

  FakeHost fake(party, client);
  party.step(3);
  EXPECT_EQ(answers_of(client), (Answers{true, false, false, false}));
  EXPECT_FALSE(nexo_isLostConnection(client.game()));
  fake.peer.send(message(102));
  EXPECT_TRUE(nexo(client).isConnected);
  EXPECT_EQ(answers_of(client), (Answers{true, false, false, false}));
  fake.peer.send(numbered(0, message(103).text("guestABC-2")));
  EXPECT_EQ(answers_of(client), (Answers{true, false, true, false}));

  fake.peer.send(message(111));
  EXPECT_EQ(answers_of(client), (Answers{false, false, false, true}));
  EXPECT_TRUE(nexo_isLostConnection(client.game()));

  // The next room sets a stopped engine up afresh, with its LAN list.
  move(client, kAway);
  EXPECT_EQ(answers_of(client), (Answers{false, false, false, false}));
  EXPECT_NE(nexo(client).lan.nexo_getLANServers(), nullptr);

  client.world().destroy_all(type::obj_nexo);
  client.step();
  EXPECT_EQ(answers_of(client), (Answers{false, false, false, true}));
  EXPECT_TRUE(nexo_isLostConnection(client.game()));
}

// A client makes a copy of what its host says is in another room only when it stays alive.
TEST_F(Lifecycle, AClientCopiesAnotherRoomsInstanceOnlyWhenItStaysAlive) {
  Driver& client = add_idle();
  FakeHost fake(party, client);
  fake.admit(party);
  const std::tuple<const char*, RoomId, bool, int> updates[] = {
      {"away0000", kAway, false, 0}, {"away1111", kAway, true, 1}, {"home2222", kHome, false, 2}};
  for (const auto& [hash, room, stays, copies] : updates) {
    ByteWriter head = message(105).text(hash).text("hostABCD-1").u16(number_of(room)).text("Pos");
    fake.peer.send(head.u16(number_of(kWalker)).u8(stays).f32(0).u16(102).u8(1).f32(4).u8(1).f32(5));
    EXPECT_EQ(count(client, kWalker), copies) << hash;
  }
  EXPECT_EQ(walker(client).x, 4);
}

// A plain update that left the host before it removed the copy may come in after the removal. For a second it
// brings nothing back, but what comes in order after the removal does.
TEST_F(Lifecycle, ALateUpdateBringsNoRemovedCopyBack) {
  Driver& client = add_idle();
  FakeHost fake(party, client);
  fake.admit(party);
  ByteWriter update = message(105).text("walker00").text("hostABCD-1").u16(number_of(kHome)).text("Pos");
  update.u16(number_of(kWalker)).u8(0).f32(0).u16(102).u8(1).f32(4).u8(1).f32(5);
  const ByteWriter removal = message(107).text("walker00");
  fake.peer.send(update);
  ASSERT_EQ(count(client, kWalker), 1);

  fake.peer.send(numbered(1, removal));
  fake.peer.send(update);
  EXPECT_EQ(count(client, kWalker), 0);
  fake.peer.send(numbered(2, update));
  EXPECT_EQ(count(client, kWalker), 1);

  fake.peer.send(numbered(3, removal));
  party.step(kSecond);
  fake.peer.send(update);
  EXPECT_EQ(count(client, kWalker), 1);
}

TEST_F(Lifecycle, AskingAnIdleEngineWhetherItLostItsConnectionStopsIt) {
  Driver& idle = add_idle();
  ASSERT_NE(nexo(idle).lan.nexo_getLANServers(), nullptr);
  EXPECT_TRUE(nexo_isLostConnection(idle.game()));
  EXPECT_TRUE(nexo_clientConnectionFailed(idle.game()));
  EXPECT_EQ(nexo(idle).lan.nexo_getLANServers(), nullptr);
}

// The search tries every port from the one asked for up to 65534, since announcements go to the port above.
TEST_F(Lifecycle, AHostSearchesUpwardForAFreePortAndStopsBelowTheHighest) {
  const struct {
    int wanted;
    std::vector<int> taken;
    bool starts;
    int reached;
  } cases[] = {
      {6600, {}, true, 6600},         {6600, {6600, 6601}, true, 6602}, {65533, {65533}, true, 65534},
      {65534, {65534}, false, 65535}, {65535, {}, false, 65535},
  };
  for (const auto& [wanted, taken, starts, reached] : cases) {
    Driver& second = add_idle();
    const std::string address = second.machine().network.address();
    std::vector<std::unique_ptr<RawPeer>> squatters;
    for (const int port : taken) squatters.push_back(std::make_unique<RawPeer>(party, address, port));
    EXPECT_EQ(nexo(second).nexo_serverStart(wanted, 4), starts) << wanted;
    EXPECT_EQ(nexo(second).port, reached) << wanted;
    party.freeze(second);
  }
}

// A client talks to the port that accepted it, and listens to no other: any other port of the host's address
// may be anybody behind the same router.
TEST_F(Lifecycle, AClientHearsOnlyThePortThatAcceptedIt) {
  Driver& client = add_idle();
  FakeHost fake(party, client);
  const Socket accepting = fake.peer.network.open_udp(7001, PortUse::exclusive);
  const auto send_from_accepting = [&](const ByteWriter& datagram) {
    fake.peer.network.send_udp(accepting, fake.peer.target, datagram.bytes());
    party.step();
  };
  const auto heard_at_accepting = [&](std::uint8_t code) {
    std::vector<NetworkEvent> events;
    fake.peer.network.poll(events);
    return std::ranges::count_if(events, [&](const NetworkEvent& event) {
      return event.socket == accepting && event.data.at(0) == code;
    });
  };
  send_from_accepting(message(102));
  ASSERT_TRUE(nexo(client).isConnected);
  EXPECT_EQ(nexo(client).server_port, 7001);
  party.step(2);
  EXPECT_GE(heard_at_accepting(116), 2);  // its greetings
  send_from_accepting(numbered(0, message(103).text("guestABC-2")));

  // The port that was dialled, and another address, answer its pings twice a second and kick it.
  RawPeer stranger(party, "10.0.9.2");
  stranger.target = fake.peer.target;
  std::int64_t pings = 0;
  for (int step = 1; step <= 6 * kSecond; ++step) {
    if (step % (kSecond / 2) != 0) {
      party.step();
    } else {
      for (RawPeer* other : {&fake.peer, &stranger}) other->send(message(3));
    }
    pings += heard_at_accepting(100);
  }
  EXPECT_GT(pings, 0);
  for (RawPeer* other : {&fake.peer, &stranger}) {
    other->send(message(111));
    other->send(message(104).text("strange1-3"));
  }
  EXPECT_TRUE(nexo_clientIsConnected(client.game()));
  EXPECT_EQ(nexo(client).playerlist, std::vector<std::string>{"guestABC-2"});

  send_from_accepting(message(111));
  EXPECT_TRUE(nexo_clientConnectionFailed(client.game()));
}

TEST_F(Lifecycle, NamesAreCutAtTheirSeparators) {
  for (const auto& [hash, number] : {std::pair{"a0Z:[y@x-1", 1}, {"a0Z:[y@x-12", 12}}) {
    EXPECT_EQ(nexo_getPlayerNumber(hash), number) << hash;
  }
  const std::string relayed = relay_address(0x0102) + ":6520";
  for (const auto& [key, ip, port] : {std::tuple{"10.0.4.7:6510", "10.0.4.7", 6510}, {"0:0", "0", 0}}) {
    EXPECT_EQ(std::pair(nexo_playerMapIP(key), nexo_playerMapPort(key)), std::pair(std::string(ip), port));
  }
  EXPECT_EQ(std::pair(nexo_playerMapIP(relayed), nexo_playerMapPort(relayed)),
            std::pair(relay_address(0x0102), 6520));
  EXPECT_TRUE(nexo_playerMapIP(relayed).starts_with("relay"));
  for (const auto& [n, field] : {std::pair{0, "a"}, {1, "b-c"}, {2, "d"}, {5, "d"}}) {
    EXPECT_EQ(nexo_string_explode("a--b-c--d", "--", n), field) << n;
  }
  for (int draw = 0; draw < 200; ++draw) {
    const std::string hash = nexo_hash(host.game());
    ASSERT_EQ(hash.size(), 8);
    EXPECT_TRUE(std::ranges::all_of(hash, [](char letter) { return letter >= '0' && letter <= 'y'; }))
        << hash;
  }
}

// The engine writes a line of its level or above; at TRAFFIC only that level; at NONE nothing.
TEST_F(Lifecycle, TheLogLevelChoosesTheLinesWritten) {
  const struct {
    LogLevel level;
    bool debug, info, warning;
  } cases[] = {{LogLevel::none, false, false, false},    {LogLevel::debug, true, true, true},
               {LogLevel::traffic, false, false, false}, {LogLevel::info, false, true, true},
               {LogLevel::warning, false, false, true},  {LogLevel::error, false, false, false}};
  for (const auto& [level, debug, info, warning] : cases) {
    Driver& second = add_idle();
    nexo(second).settings.debuglevel = level;
    nexo(second).nexo_serverStart(kPort, 4);
    nexo(second).nexo_serverStop();
    const auto& log = second.machine().log;
    EXPECT_EQ(log.mentions("] nexo_serverStart - DEBUG - STARTING SERVER"), debug) << static_cast<int>(level);
    EXPECT_EQ(log.mentions("] nexo_serverStart - INFO - SERVER STARTED"), info) << static_cast<int>(level);
    EXPECT_EQ(log.mentions("] nexo_serverStop - WARNING - STOPPING SERVER"), warning)
        << static_cast<int>(level);
    party.freeze(second);
  }
}

// With frame time off, every timer counts steps: a PING first leaves on the seventh step and a silent player
// goes on the twelfth.
TEST_F(Lifecycle, WithoutFrameTimeTheKeepAliveCountsSteps) {
  nexo(host).settings.use_delta_time = false;
  RawPeer guest(party, "10.0.9.1");
  guest.send(message(116).u16(1301).text(kGameName));
  guest.take();
  int first_ping = 0;
  int dropped = 0;
  for (int step = 1; step <= 20 && dropped == 0; ++step) {
    party.step();
    for (const Bytes& datagram : guest.take()) {
      if (datagram == Bytes{100} && first_ping == 0) first_ping = step;
    }
    if (nexo(host).playerlist.size() == 1) dropped = step;
  }
  EXPECT_EQ(first_ping, 7);
  EXPECT_EQ(dropped, 12);
}

// With frame time off, a new group waits one step more than its first, then goes out every interval and a
// step: here on the second step, then every four.
TEST_F(Lifecycle, WithoutFrameTimeAGroupCountsSteps) {
  nexo(host).settings.use_delta_time = false;
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  add_walker(host, 1).mp_add("Beat", "hat", ValueType::s16, 3);
  const std::string name = "Beat";
  std::vector<int> heard;
  for (int step = 1; step <= 11; ++step) {
    party.step();
    for (const Bytes& datagram : guest.take()) {
      if (!std::ranges::search(datagram, name).empty()) heard.push_back(step);
    }
  }
  EXPECT_EQ(heard, (std::vector{2, 6, 10}));
}

}  // namespace
}  // namespace corvaleth::engine_test
