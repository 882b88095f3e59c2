#include "net/engine/engine_test.h"
#include "net/engine/lobby_variables.h"
#include "net/engine/offline_mode.h"

namespace corvaleth::engine_test {
namespace {

using Connection = EngineTest;
using Lines = std::vector<std::string>;

// The guest keeps himself alive once a second, as a game does, for that many steps; `heard` sees each
// datagram that reaches him, with the step it came in.
template <class Heard>
void keep_alive(Party& party, RawPeer& guest, int steps, Heard heard) {
  for (int step = 1; step <= steps; ++step) {
    if (step % kSecond == 0) {
      guest.send(message(100));
    } else {
      party.step();
    }
    for (const Bytes& datagram : guest.take()) heard(step, datagram);
  }
}

TEST_F(Connection, AStrangerJoinsWithTheseVeryBytes) {
  RawPeer guest(party, "10.0.9.1");
  // Until it is admitted, only a request to connect is answered.
  for (const int code : {100, 3, 105, 108, 113, 115, 125}) guest.send(message(code));
  EXPECT_TRUE(guest.take().empty());
  guest.send(message(101));
  EXPECT_EQ(guest.take(), std::vector<Bytes>{{102}});

  guest.send(message(116).u16(1301).text(kGameName));
  const std::string hash = nexo(host).playerlist.at(1);
  EXPECT_EQ(hash.substr(8), "-2");
  EXPECT_EQ(guest.take(),
            (std::vector{numbered(0, message(103).text(hash)).bytes(), {125, 1, 0, 0, 0, 110, 0}}));

  guest.send(message(101));
  guest.send(message(100));
  EXPECT_EQ(guest.take(), std::vector<Bytes>{{3}});
}

TEST_F(Connection, OnlyCompatiblePlayersAreAdmittedWhileThereIsRoom) {
  const std::tuple<int, std::string, bool> greetings[] = {
      {1299, kGameName, false}, {1400, kGameName, false}, {1301, "other", false},  {1300, kGameName, true},
      {1399, kGameName, true},  {1301, kGameName, true},  {1301, kGameName, false}};
  int port = 7000;
  for (const auto& [version, name, admitted] : greetings) {
    RawPeer guest(party, "10.0.9.1", ++port);
    guest.send(message(116).u16(version).text(name));
    EXPECT_EQ(guest.take().at(0).at(0), admitted ? 125 : 111) << port;
  }
  EXPECT_EQ(nexo(host).lan.nexo_getDataServer(6), "4/4");
}

TEST_F(Connection, ALeaverFreesItsNumberAndItsRoomAlsoAfterANewSetUp) {
  nexo(host).nexo_serverShutdown();
  move(host, kHome);
  ASSERT_TRUE(nexo(host).nexo_serverStart(kPort, 4));
  Driver& second = add_client();
  Driver& third = add_client();
  const std::string leaver = nexo(second).playerhash;
  add_walker(second, 5);
  second.world().spawn(kRecord, 0, 0);
  party.step(5);
  ASSERT_EQ(count(third, kWalker), 1);

  second.world().destroy_all(type::obj_nexo);
  party.step(3);
  EXPECT_EQ(diary(host).back(), "released " + leaver);
  EXPECT_EQ(nexo(host).lan.nexo_getDataServer(6), "2/4");
  EXPECT_EQ(nexo(third).playerlist, Lines{nexo(third).playerhash});
  for (Driver* peer : {&host, &second, &third}) EXPECT_EQ(count(*peer, kWalker) + count(*peer, kRecord), 0);
  EXPECT_EQ(nexo_getPlayerNumber(nexo(add_client()).playerhash), 2);
}

TEST_F(Connection, APauseKeepsItAndTenSilentSecondsEndIt) {
  party.internet.conditions.delay_milliseconds = 45;
  Driver& paused = add_client();
  Driver& silent = add_client();
  add_walker(host, 5);
  party.step(10);
  paused.world().deactivate_all();
  party.step(31 * kSecond);
  paused.world().activate_all();
  EXPECT_EQ(count(paused, kWalker), 1);
  EXPECT_NEAR(nexo(paused).keep_alive.nexo_myPing(), 100, 20);
  EXPECT_NEAR(nexo(paused).keep_alive.nexo_getPlayerPing(nexo(silent).playerhash), 100, 20);

  party.freeze(silent);
  party.step(7 * kSecond);
  EXPECT_EQ(nexo(host).playerlist.size(), 3);
  party.step(4 * kSecond);
  EXPECT_EQ(nexo(host).playerlist.size(), 2);

  party.freeze(host);
  party.step(11 * kSecond);
  EXPECT_TRUE(nexo_isLostConnection(paused.game()));
  EXPECT_EQ(count(paused, kWalker), 0);
}

// The host asks a player that never answers once a step for two and a half seconds, then rests as long; one
// that answers is asked again two and a half seconds after its answer. Every fifteen seconds each player
// hears everybody's ping by player number, the host's first.
TEST_F(Connection, PingsComeInBurstsThatAnAnswerEndsAndThePingsAreListedByNumber) {
  for (const bool answers : {false, true}) {
    RawPeer guest(party, answers ? "10.0.9.2" : "10.0.9.1");
    guest.join();
    std::vector<int> bursts;
    std::vector<int> pings_per_burst;
    std::vector<Bytes> lists;
    int last_ping = -10;
    keep_alive(party, guest, 16 * kSecond, [&](int at, const Bytes& datagram) {
      if (datagram.at(0) == 4) lists.push_back(datagram);
      if (datagram.at(0) != 100) return;
      if (at - last_ping > 1) bursts.push_back(at), pings_per_burst.push_back(0);
      ++pings_per_burst.back();
      last_ping = at;
      if (answers) guest.network.send_udp(guest.socket, guest.target, message(3).bytes());
    });
    const int pause = 5 * kSecond / 2;
    ASSERT_GE(bursts.size(), 2) << answers;
    EXPECT_NEAR(bursts[0], 2 * pause, 2) << answers;
    if (answers) {
      EXPECT_LE(pings_per_burst[0], 2);
      EXPECT_NEAR(bursts[1] - bursts[0], pause, 5);
    } else {
      EXPECT_NEAR(pings_per_burst[0], pause, 2);
      EXPECT_NEAR(bursts[1] - bursts[0], 2 * pause, 2);
    }
    ASSERT_FALSE(lists.empty()) << answers;
    const int number = nexo_getPlayerNumber(guest.hash);
    const int round_trip = answers ? 17 : 0;  // a reply one step later, in whole milliseconds
    EXPECT_EQ(lists.back(), message(4).u16(1).u16(0).u16(number).u16(round_trip).bytes());
    nexo(host).admission.nexo_serverDisconnect(guest.hash);
    party.step(12);
  }
}

// A player who keeps himself alive but answers the host's PING only seventy seconds later is listed at the
// highest ping that a list can hold.
TEST_F(Connection, APingTooLongForTheListIsListedAtItsHighest) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  keep_alive(party, guest, 75 * kSecond, [](int, const Bytes&) {});
  guest.send(message(3));
  std::vector<Bytes> lists;
  keep_alive(party, guest, 16 * kSecond, [&](int, const Bytes& datagram) {
    if (datagram.at(0) == 4) lists.push_back(datagram);
  });
  ASSERT_FALSE(lists.empty());
  EXPECT_EQ(lists.back(), message(4).u16(1).u16(0).u16(2).u16(65000).bytes());
}

TEST_F(Connection, ThePingListGoesOutEveryFifteenSecondsAndAStep) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  std::vector<int> heard;
  keep_alive(party, guest, 32 * kSecond, [&](int step, const Bytes& datagram) {
    if (datagram.at(0) == 4) heard.push_back(step);
  });
  ASSERT_EQ(heard.size(), 2);
  EXPECT_EQ(heard[1] - heard[0], 15 * kSecond + 1);
}

// The host meets a new player on its next step and counts ten seconds from there; it is past them only after
// 601 steps. A PING first leaves 301 steps after that first meeting.
TEST_F(Connection, APlayerWhoSaysNothingIsDroppedTenSecondsAndAStepAfterTheHostFirstMetIt) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  int first_ping = -1;
  int dropped = -1;
  for (int step = 0; step < 12 * kSecond && dropped < 0; ++step) {
    party.step();
    for (const Bytes& datagram : guest.take()) {
      if (datagram.at(0) == 100 && first_ping < 0) first_ping = step;
    }
    if (nexo(host).playerlist.size() == 1) dropped = step;
  }
  ASSERT_GE(first_ping, 0);
  EXPECT_EQ(dropped - first_ping, 10 * kSecond - 5 * kSecond);
}

TEST_F(Connection, AKickedPlayerLeavesOrIsRemovedAndMayReturnAfresh) {
  Driver& polite = add_client();
  RawPeer deaf(party, "10.0.9.1");
  deaf.join();
  nexo(host).admission.nexo_serverDisconnect(nexo(polite).playerhash);
  party.step(20);
  EXPECT_TRUE(nexo_clientConnectionFailed(polite.game()));

  nexo(host).admission.nexo_serverDisconnect(deaf.hash);
  party.step(10);
  EXPECT_EQ(nexo(host).playerlist.size(), 2);
  party.step();
  EXPECT_EQ(nexo(host).playerlist.size(), 1);
  deaf.take();
  deaf.send(message(116).u16(1301).text(kGameName));
  EXPECT_EQ(deaf.take().at(0), numbered(0, message(103).text(nexo(host).playerlist.at(1))).bytes());
}

TEST_F(Connection, AnAttemptIgnoresStrangersGivesUpAndCanBeMadeAgain) {
  Driver& client = add_idle();
  RawPeer mute(party, "10.0.9.1");
  RawPeer stranger(party, "10.0.9.2");
  nexo(client).nexo_clientStart("10.0.9.1", 7000);
  stranger.target = {"10.0.0.2", client.machine().network.local_port(nexo(client).socketOrServer)};
  stranger.send(message(102));
  party.step(9 * kSecond);
  EXPECT_FALSE(nexo(client).isConnected || nexo_clientConnectionFailed(client.game()));
  party.step(2 * kSecond);
  EXPECT_TRUE(nexo_clientConnectionFailed(client.game()));
  EXPECT_EQ(mute.take(), std::vector<Bytes>(10, {101}));

  nexo(client).nexo_clientStart("10.0.0.1", kPort);
  party.step(10);
  move(client, kAway);
  EXPECT_TRUE(nexo_clientIsConnected(client.game()));
}

// A request leaves at once and then every 62 steps; the attempt is over ten seconds old, and gives up, at its
// 601st step.
TEST_F(Connection, AnAttemptGivesUpTenSecondsAndAStepAfterItsFirstRequest) {
  Driver& client = add_idle();
  RawPeer mute(party, "10.0.9.1");
  nexo(client).nexo_clientStart("10.0.9.1", 7000);
  std::vector<int> asked;
  int failed = -1;
  for (int step = 0; step < 12 * kSecond && failed < 0; ++step) {
    party.step();
    for (const Bytes& datagram : mute.take()) {
      if (datagram == Bytes{101}) asked.push_back(step);
    }
    if (nexo_clientConnectionFailed(client.game())) failed = step;
  }
  ASSERT_EQ(asked.size(), 10);
  EXPECT_EQ(asked[1] - asked[0], kSecond + 2);
  EXPECT_EQ(failed - asked[0], 10 * kSecond);
}

TEST_F(Connection, AHostAnnouncesItselfAtOnceAndThenEveryFiveSecondsAndAStep) {
  RawPeer listener(party, "10.0.9.1", kPort + 1);
  std::vector<int> heard;
  for (int step = 0; step < 16 * kSecond; ++step) {
    party.step();
    for (const Bytes& datagram : listener.take()) {
      if (datagram.at(0) == 114) heard.push_back(step);
    }
  }
  constexpr int kGap = 5 * kSecond + 1;
  EXPECT_EQ(heard, (std::vector{0, kGap, 2 * kGap, 3 * kGap}));
}

TEST_F(Connection, ASearchListsEachHostOfItsGameOnceAndEndsWithTheEngine) {
  Driver& seeker = add_idle();
  RawPeer other(party, "10.0.9.1");
  other.target = {"10.0.0.2", kPort + 1};
  LanDiscovery& lan = nexo(seeker).lan;
  lan.nexo_startLANsearch(kPort, kGameName);
  const auto listen = [&] {
    std::vector<NetworkEvent> events;
    seeker.machine().network.poll(events);
    for (const NetworkEvent& event : events) lan.nexo_networking_searchForBroadcasts(event);
  };
  party.freeze(seeker);
  party.step(6 * kSecond);
  scr_Lobby_Variables_SET_VARIABLE(host.game(), "x", lobby_variable_server_description);
  other.send(message(114).text("other").raw(Bytes(7, 0)));
  other.send(message(114).text(kGameName).raw(Bytes(6, 0)));
  party.step(6 * kSecond);
  listen();

  ASSERT_EQ(lan.nexo_getLANServers()->size(), 1);
  const ServerEntry& entry = lan.nexo_getLANServers()->front();
  EXPECT_EQ((Endpoint{entry.ip, entry.port}), (Endpoint{"10.0.0.1", kPort}));
  EXPECT_EQ(entry.data(6), "1/4N-N0N-Nx");
  EXPECT_EQ(scr_Lobby_Variables_GET_VARIABLE(seeker.game(), entry, 2), "x");
  EXPECT_EQ(scr_Lobby_Variables_GET_VARIABLE(seeker.game(), entry, 3, "none"), "none");

  // A stopped search keeps its list and takes no more into it, whatever socket an announcement reaches.
  lan.nexo_stopLANsearch();
  lan.nexo_networking_searchForBroadcasts(
      {.from = {"10.0.9.3", kPort}, .data = message(114).text(kGameName).raw(Bytes(7, 0)).bytes()});
  EXPECT_EQ(lan.nexo_getLANServers()->size(), 1);

  nexo(seeker).nexo_clientStart("10.0.9.1", 7000);
  seeker.world().destroy_all(type::obj_nexo);
  EXPECT_EQ(seeker.machine().network.open_sockets(), 0);
}

TEST_F(Connection, AnAnnouncementCarriesTheEightSlotsAndASearchWithoutFilterHearsEveryGame) {
  LanDiscovery& data = nexo(host).lan;
  data.nexo_setData(8, "relay 5");
  data.nexo_setData(9, "nine");
  EXPECT_EQ(data.nexo_getDataServer(0), std::nullopt);
  EXPECT_EQ(data.nexo_getDataServer(9), std::nullopt);
  EXPECT_EQ(data.nexo_getDataServer(8), "relay 5");

  Driver& seeker = add_idle();
  LanDiscovery& lan = nexo(seeker).lan;
  lan.nexo_startLANsearch(kPort);
  RawPeer other(party, "10.0.9.1");
  other.target = {"10.0.0.2", kPort + 1};
  party.freeze(seeker);
  other.send(message(114).text("other").raw(Bytes(7, 0)));
  party.step(6 * kSecond);
  other.send(message(114).text(kGameName).raw(Bytes(7, 0)));
  std::vector<NetworkEvent> events;
  seeker.machine().network.poll(events);
  for (const NetworkEvent& event : events) lan.nexo_networking_searchForBroadcasts(event);

  const std::vector<ServerEntry>& heard = *lan.nexo_getLANServers();
  ASSERT_EQ(heard.size(), 2);
  EXPECT_EQ(heard[0].ip, "10.0.9.1");
  EXPECT_EQ(heard[0].data(1), kGameName);
  EXPECT_EQ(heard[1].ip, "10.0.0.1");
  ByteWriter announcement = message(114);
  for (int slot = 1; slot <= 7; ++slot) announcement.text(*data.nexo_getDataServer(slot));
  EXPECT_EQ(
      std::ranges::find(events, "10.0.0.1", [](const NetworkEvent& event) { return event.from.ip; })->data,
      announcement.text("relay 5").bytes());
  EXPECT_EQ(heard[1].data(8), "relay 5");
}

TEST_F(Connection, AHostTakesTheNextFreePortAndHidesInOfflineMode) {
  Driver& second = add_idle();
  RawPeer squatter(party, "10.0.0.2", kPort);
  RawPeer listener(party, "10.0.9.1", kPort + 2);
  second.world().spawn(type::obj_nexo_offline_mode, 0, 0);
  second.game().service<obj_nexo_offline_mode::Switch>().offline = true;
  party.step();
  ASSERT_TRUE(nexo(second).nexo_serverStart(kPort, 4));
  party.step(6 * kSecond);
  EXPECT_EQ(nexo(second).port, kPort + 1);
  EXPECT_EQ(nexo(second).lan.nexo_getGamename(), kGameName + "_Offline");
  EXPECT_TRUE(listener.take().empty());

  // A kick shows it again, whoever it was meant for, and the next start hides it under the same name.
  nexo(second).admission.nexo_serverDisconnect("nobody-2");
  EXPECT_EQ(nexo(second).lan.nexo_getGamename(), kGameName);
  EXPECT_EQ(nexo(second).settings.lan_interval, 5);
  nexo_handle_offline_mode(nexo(second), OfflineOccasion::server_start);
  EXPECT_EQ(nexo(second).lan.nexo_getGamename(), kGameName + "_Offline");
  EXPECT_EQ(nexo(second).settings.lan_interval, 9999);
}

TEST_F(Connection, AHostAnswersRelayedPlayersThroughTheRelayOnly) {
  RawPeer relay(party, "10.0.0.99", 6520);
  auto& client = static_cast<FakeRelay&>(host.world().spawn(type::obj_nxre, 0, 0));
  nexo(host).settings.nxre_enabled = true;
  const ByteWriter request = message(101).u16(0x0405).u16(3).u8(7);
  relay.send(request);
  EXPECT_TRUE(relay.take().empty());

  client.state.nxre_started_as = RelayRoute::Role::host;
  relay.send(request);
  relay.send(message(101));
  EXPECT_EQ(relay.take(), (std::vector<Bytes>{{102, 5, 4, 2, 1, 3, 0, 11}}));
}

// While the master server punches, the engine looks to the address punched, and takes its acceptance.
TEST_F(Connection, APunchedHostsAcceptanceConnects) {
  Driver& client = add_idle();
  auto& master = static_cast<FakeMaster&>(*client.world().first(type::obj_nxon));
  master.enabled = master.has_spot = true;
  master.punched = Endpoint{"10.0.9.5", 7100};
  RawPeer punched(party, "10.0.9.5", 7100);
  nexo(client).nexo_clientStart("10.0.9.1", kPort);
  party.step(2);
  punched.target = {"10.0.0.2", client.machine().network.local_port(nexo(client).socketOrServer)};
  punched.send(message(102));
  EXPECT_TRUE(nexo(client).isConnected);
  EXPECT_EQ(nexo(client).server(), (Endpoint{"10.0.9.5", 7100}));
}

TEST_F(Connection, AnAttemptTurnsToThePunchAndThenToTheRelay) {
  RawPeer relay(party, "10.0.0.99", 6520);
  for (const bool has_spot : {false, true}) {
    Driver& client = add_idle();
    auto& master = static_cast<FakeMaster&>(*client.world().first(type::obj_nxon));
    master.enabled = true;
    master.has_spot = has_spot;
    static_cast<FakeRelay&>(client.world().spawn(type::obj_nxre, 0, 0)).state.nxre_got_public_from_lobby =
        true;
    nexo(client).settings.nxre_enabled = true;
    nexo(client).nexo_clientStart("10.0.9.1", kPort);
    party.step(9 * kSecond);
    EXPECT_EQ(diary(client), (has_spot ? Lines{"punch at 0", "clean at 5", "relay at 7.5"}
                                       : Lines{"punch at 5", "clean at 7.5", "relay at 7.5"}));
    EXPECT_EQ(relay.take(), std::vector<Bytes>(2, {101, 2, 1, 3, 0, 7}));
    party.freeze(client);
  }
}

}  // namespace
}  // namespace corvaleth::engine_test
