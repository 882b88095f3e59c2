#include "matchmaking/internet_test.h"

#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "net/matchmaking/online/master_client.h"
#include "net/matchmaking/online/relay_client.h"
#include "net/matchmaking/punch/port_memory.h"
#include "net/matchmaking/punch/punch_client.h"
#include "net/matchmaking/punch/punch_host.h"
#include "net/matchmaking/punch/server_list_download.h"
#include "platform/disk_folder.h"
#include "platform/services.h"
#include "runtime/ini.h"
#include "support/failing_disk.h"

namespace corvaleth {
namespace {

using namespace std::string_literals;
using Internet = InternetTest;

// The search of the local network comes first.
constexpr double kOnlineAfter = 12.1;

std::string address_of_guest(Driver& host) { return nexo_object(host.game())->playermap.back().address.ip; }
Bytes bytes_of(const std::string& text) { return {text.begin(), text.end()}; }
Bytes code(std::int8_t byte) { return ByteWriter().s8(byte).bytes(); }

// A router lets in only what answers something that it has let out.
class Routers {
 public:
  bool blocks(const Endpoint& from, const Endpoint& to) {
    opened.emplace(peer_key(from), peer_key(to));
    return to.ip != kServerAddress && !opened.contains({peer_key(to), peer_key(from)});
  }

 private:
  std::set<std::pair<std::string, std::string>> opened;
};

TEST_F(Internet, EitherMasterLeadsAJoinerThroughTwoRoutersAgainAndAgain) {
  loses = [routers = Routers()](const Datagram& datagram) mutable {
    return routers.blocks(datagram.from, datagram.to);
  };
  party.internet.conditions.delay_milliseconds = 40;
  for (const std::string& settings : {kWithMaster + kWithRelay, kWithPunch}) {
    SCOPED_TRACE(settings);
    Driver& stranger = add_player(settings);
    Driver& friendly = add_player(settings);
    Driver& guest = add_player(settings);
    host(stranger, "999999");
    host(friendly);
    for (int round = 0; round < 2; ++round) {
      join(guest);
      party.step();
      ASSERT_TRUE(gets_in(guest, kOnlineAfter + 2));
      EXPECT_EQ(address_of_guest(friendly), guest.machine().network.address());
    }
    EXPECT_FALSE(handler(stranger).Connected);
    EXPECT_FALSE(guest.machine().log.mentions("012345"));

    for (Driver* player : {&stranger, &friendly, &guest}) handler(*player).Disconnect = true;
    party.step(10);
    for (Driver* player : {&stranger, &friendly, &guest})
      EXPECT_EQ(player->machine().network.open_sockets(), 0);
    // The router keeps the port open for the next game, until this one closes.
    EXPECT_EQ(friendly.machine().services.calls, std::vector<std::string>{"run_port_script addport.sh 6510"});
    friendly.machine().window.close();
    party.step(2);
    EXPECT_EQ(friendly.machine().services.count("run_port_script removeport.sh 6510"), 1);
  }
}

TEST_F(Internet, WithoutADirectWayTheRelayCarriesTwoGuestsAndThenOneOfThemHosts) {
  loses = is_direct;
  for (int players = 0; players < 3; ++players) add_player(kWithMaster + kWithRelay);
  host(party[0]);
  join(party[1]);
  join(party[2]);
  EXPECT_FALSE(gets_in(party[1], kOnlineAfter + 7));
  ASSERT_TRUE(gets_in(party[1], 3));
  party.step(seconds(2 * kSpotSeconds + 5));
  for (const int index : {0, 1, 2}) EXPECT_EQ(party[index].world().count(type::obj_client_handler), 3);
  EXPECT_TRUE(address_of_guest(party[0]).starts_with("relay"));

  host(party[1], "222222");
  join(party[0], "222222");
  party.step();
  EXPECT_TRUE(gets_in(party[0], kOnlineAfter + 10));
}

TEST_F(Internet, AHostGivesEachServerThreeTriesRestsAndRegistersWhenItIsBack) {
  servers.clear();
  Driver& player = add_player(kWithMaster + kWithRelay);
  host(player);
  party.step(seconds(190));
  EXPECT_EQ(count_sent(kMaster, {link_message::ALIVE}), 3);
  EXPECT_EQ(count_sent(kRelay, {link_message::ALIVE}), 3);

  start_servers();
  party.step(seconds(10));
  const auto relay_info = [&] {
    return nexo_object(player.game())->lan.nexo_getDataServer(server_data::kRelayInfo).value();
  };
  EXPECT_TRUE(relay_info().ends_with("-30-0"));
  // Servers that were restarted know no tokens, and answer no pings.
  start_servers();
  party.step(seconds(kSpotSeconds + 1));
  EXPECT_EQ(relay_info(), "");
}

// A wait is past on its 301st step after the message and the rest on its 10801st, each a step beyond its
// seconds; the next question follows a step later.
TEST_F(Internet, AHostWaitsFiveSecondsAndAStepForEachAnswerAndRestsThreeMinutesAndAStep) {
  servers.clear();
  host(add_player(kWithMaster));
  std::vector<int> asked;
  for (std::size_t step = 0, seen = 0; step < seconds(210); ++step) {
    party.step();
    for (; seen < sent.size(); ++seen) {
      if (sent[seen].to == kMaster && sent[seen].data == Bytes{link_message::ALIVE}) asked.push_back(step);
    }
  }
  ASSERT_GE(asked.size(), 5);
  constexpr int kAsking = seconds(5) + 2;
  constexpr int kResting = seconds(5) + 1 + seconds(180) + 1 + 1;
  EXPECT_EQ((std::vector{asked[1] - asked[0], asked[2] - asked[1], asked[3] - asked[2], asked[4] - asked[3]}),
            (std::vector{kAsking, kAsking, kResting, kAsking}));
}

// The servers give thirty seconds; a third of them is past on the 601st step.
TEST_F(Internet, AHostPingsEachServerEveryTenSecondsAndAStep) {
  host(add_player(kWithMaster + kWithRelay));
  std::map<std::string, std::vector<int>> pings;
  for (std::size_t step = 0, seen = 0; step < seconds(45); ++step) {
    party.step();
    for (; seen < sent.size(); ++seen) {
      const Datagram& datagram = sent[seen];
      // The relay's messages begin with the host's tokens.
      const std::uint8_t id = datagram.to == kRelay ? datagram.data.back() : datagram.data.front();
      if (id == link_message::PING) pings[peer_key(datagram.to)].push_back(step);
    }
  }
  for (const Endpoint& server : {kMaster, kRelay}) {
    const std::vector<int>& steps = pings[peer_key(server)];
    ASSERT_EQ(steps.size(), 4) << server.port;
    EXPECT_EQ((std::vector{steps[1] - steps[0], steps[2] - steps[1], steps[3] - steps[2]}),
              (std::vector{seconds(10) + 1, seconds(10) + 1, seconds(10) + 1}))
        << server.port;
  }
}

TEST_F(Internet, AHostMovesOnToALiveServer) {
  Driver& player = add_player(kWithMaster + "NxreRelayServer_IPs=10.9.0.7,10.9.0.8,10.9.0.1\n");
  host(player);
  party.step(seconds(32));
  EXPECT_TRUE(nexo_object(player.game())->lan.nexo_getDataServer(server_data::kRelayInfo)->ends_with("-2"));
}

// Three moods of the servers, each told in a few lines.
// NOLINTNEXTLINE(readability-function-cognitive-complexity)
TEST_F(Internet, ASearchEndsOnTimeWhenTheServersAreDownSilentOrRaving) {
  servers.clear();
  Random dice(7);
  const auto rave = [&](const NetworkEvent& event) {
    for (int count = 0; count < 200; ++count) {
      Bytes noise(dice.integer(1, 24));
      for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(dice.integer(-8, 13));
      if (!machine.send_udp(event.socket, event.from, noise)) machine.send_tcp(event.socket, noise);
    }
  };
  for (const std::string_view mood : {"down", "silent", "raving"}) {
    SCOPED_TRACE(mood);
    if (mood == "silent") {
      for (const Endpoint& server : {kMaster, kRelay, kPunchMaster})
        machine.open_udp(server.port, PortUse::exclusive);
      machine.listen_tcp(kPunchMaster.port);
    }
    if (mood == "raving") impostor = rave;
    const std::array hosts{&add_player(kWithMaster + kWithRelay), &add_player(kWithPunch)};
    const std::array guests{&add_player(kWithMaster + kWithRelay), &add_player(kWithPunch)};
    for (Driver* player : hosts) host(*player);
    for (Driver* player : guests) join(*player);
    party.step(obj_connection_handler::kSearchSteps - 2);
    for (Driver* player : guests) EXPECT_TRUE(handler(*player).GameJoin);
    party.step(5);
    for (Driver* player : guests)
      EXPECT_FALSE(handler(*player).GameJoin || player->machine().network.open_sockets() > 0);
    for (Driver* player : hosts) EXPECT_TRUE(nexo_isServer(player->game()));
    for (Driver* player : {hosts[0], hosts[1], guests[0], guests[1]}) party.freeze(*player);
  }
}

TEST_F(Internet, AJoinerOutwaitsAMasterThatListsAHostAndThenSaysNothing) {
  loses = [](const Datagram& datagram) { return datagram.data == ByteWriter().text(kConnectPing).bytes(); };
  host(add_player(kWithPunch));
  Driver& guest = add_player(kWithPunch);
  join(guest);
  party.step(seconds(kOnlineAfter + 5));
  EXPECT_TRUE(guest.world().exists(type::obj_punch_client));
  // The master hangs up in the end, and the joiner tries the game's own port.
  EXPECT_TRUE(gets_in(guest, 15));
}

TEST_F(Internet, TheMastersListIsTakenWholeOrNotAtAll) {
  servers.clear();
  const Socket socket = machine.open_udp(kMaster.port, PortUse::exclusive);
  Bytes answer;
  impostor = [&](const NetworkEvent& event) { machine.send_udp(socket, event.from, answer); };
  Driver& player = add_player(kWithMaster);
  player.world().spawn(type::obj_nexo, 0, 0);
  obj_nxon& client = master_client(player.game());
  const auto rows_after = [&](const std::string& datagram) {
    answer = bytes_of(datagram);
    client.nxon_downloadServerList(0, 10, 0, {});
    party.step(4);
    return client.nxon_getServerList().size();
  };

  const std::string row =
      "\x03\x00\x34\x12\x04\x00"
      "1.2.3.4\0Casual\0d\0"
      "6510\0"s;
  ASSERT_EQ(rows_after("\x07" + row), 1U);
  const MasterRow first = client.nxon_getServerList().front();
  EXPECT_EQ(std::tuple(first.spot.index, first.spot.public_token, first.server.port),
            std::tuple(3, 0x1234, 6510));
  for (const std::string& damage : {"\x01"s, row.substr(0, row.size() - 1),
                                    "\0\0\0\0\0\0"
                                    "1.2.3.4\0"s,
                                    "\0\0\0\0\x01\0"
                                    "a.name\0"s,
                                    "\0\0\0\0\xff\xff"
                                    "1.2.3.4\0"s}) {
    EXPECT_EQ(rows_after(fmt::format("\x07{}{}{}", row, row, damage)), 1U);
  }
  EXPECT_EQ(rows_after("\x07"), 0U);
}

TEST_F(Internet, RelayInfoThatMakesNoSenseTurnsTheRelayOff) {
  Driver& player = add_player(kWithMaster + kWithRelay);
  player.world().spawn(type::obj_nexo, 0, 0);
  const auto is_usable = [&](std::string_view info) {
    nxre_ClientLoadPublicFromLobby(player.game(), info);
    return player.world().first<obj_nxre>()->relay_server().has_value();
  };
  for (const char* info :
       {"", "0", "1-2-30", "1-2-30-0-0", "1-2-0-0", "1-2-30-1", "x-2-30-0", "1-65536-30-0"}) {
    EXPECT_TRUE(is_usable("12-345-60-0"));
    EXPECT_FALSE(is_usable(info)) << info;
  }
}

TEST_F(Internet, ThePunchMastersListMayComeInPiecesButNotInAnotherShape) {
  servers.clear();
  machine.listen_tcp(kPunchMaster.port);
  std::string answer;
  impostor = [&](const NetworkEvent& event) {
    if (event.kind != NetworkEvent::Kind::data) return;
    for (const std::string& block : {"\xf9"s, answer.substr(0, 5), answer.substr(5) + '\0'}) {
      machine.send_tcp(event.socket, bytes_of(block));
    }
  };
  Driver& player = add_player(kWithPunch);
  player.world().spawn(type::obj_nexo, 0, 0);
  player.world().spawn(type::obj_connection_handler_online_searcher, 0, 0);
  auto& download = player.game().service<ServerListDownload>();
  const auto rows_in = [&](std::string json) {
    answer = std::move(json);
    download.nxpt_downloadServerList({});
    party.step(6);
    return download.nxpt_downloadlist() ? std::ssize(*download.nxpt_downloadlist()) : -1;
  };
  const auto row_with = [](std::string_view port) {
    return fmt::format(R"({{"ip":"1.2.3.4","port":{},"data1":"","data2":"","data3":"","data4":"",)"
                       R"("data5":"","data6":"","data7":"","data8":""}})",
                       port);
  };
  const auto list_of = [](const std::string& rows) { return R"({"default":[)" + rows + "]}"; };

  EXPECT_EQ(rows_in(list_of(row_with(R"("6510")"))), 1);
  EXPECT_EQ(rows_in(list_of("")), 0);
  // A row that is no server costs only itself.
  for (const std::string& bad :
       {row_with("6510"), row_with(R"("70000")"), "1"s, R"({"ip":"1.2.3.4","port":"6510"})"s}) {
    ASSERT_EQ(rows_in(list_of(bad + "," + row_with(R"("6511")") + "," + bad)), 1) << bad;
    EXPECT_EQ(download.nxpt_downloadlist()->front().port, 6511);
  }
  for (const std::string& json :
       {R"({"default":{}})"s, R"(["default"])"s, "{{{{{{"s, std::string(20'000, '['),
        std::string(ServerListDownload::kMostAnswerBytes, ' ') + R"({"default":[]})"}) {
    EXPECT_EQ(rows_in(json), -1) << json.substr(0, 60);
  }
  EXPECT_EQ(player.machine().network.open_sockets(), 0);
}

TEST_F(Internet, APunchTriesItsStagesBelievesOnlyTheHostAndGivesUp) {
  Driver& guest = add_player(kWithPunch);
  SimulatedNetwork quiet_host(party.internet, "10.5.0.1");
  SimulatedNetwork stranger(party.internet, "10.6.0.1");
  guest.world().spawn(type::obj_nexo, 0, 0);
  Nexo& nexo = *nexo_object(guest.game());
  const auto confirm_from = [&](SimulatedNetwork& sender) {
    const Endpoint to{guest.machine().network.address(),
                      guest.machine().network.local_port(nexo.socketOrServer)};
    sender.send_udp(sender.open_udp(4242, PortUse::exclusive), to, code(PUNCH_CONNECTED));
  };

  handler(guest).ConnectToServerPort = 700;
  nexo.nexo_clientStart(quiet_host.address(), 600);
  party.step(seconds(1));
  confirm_from(stranger);
  party.step(seconds(8.9));
  EXPECT_TRUE(nexo.started && !nexo.isConnected);
  party.step(seconds(0.4));
  EXPECT_FALSE(nexo.started);
  EXPECT_EQ(guest.machine().network.open_sockets(), 0);
  const auto probes_to = [&](int port) {
    return count_sent({quiet_host.address(), port}, code(PUNCH_PROBE));
  };
  EXPECT_EQ(probes_to(600), 1);
  // The master knows no such host, so the public port is 0, and the next one is tried once.
  EXPECT_EQ(probes_to(1), 1);
  EXPECT_NEAR(probes_to(700), seconds(10), 3);
  EXPECT_EQ(std::ranges::count_if(sent,
                                  [&](const Datagram& one) {
                                    return one.to.ip == quiet_host.address() && one.to.port >= 1024;
                                  }),
            160);

  nexo.nexo_clientStart(quiet_host.address(), 600);
  party.step(seconds(1));
  confirm_from(quiet_host);
  party.step(3);
  EXPECT_TRUE(nexo.isConnected);
  EXPECT_EQ(nexo.server_port, 4242);
}

// Stage 80 lasts until the punch is more than ten seconds old, that is to its 601st step, and the relay's
// stage follows; both probe the chosen port.
TEST_F(Internet, APunchProbesTheChosenPortUntilTenSecondsAndAStepHavePassed) {
  Driver& guest = add_player(kWithPunch);
  SimulatedNetwork quiet_host(party.internet, "10.5.0.1");
  guest.world().spawn(type::obj_nexo, 0, 0);
  Nexo& nexo = *nexo_object(guest.game());
  handler(guest).ConnectToServerPort = 700;
  nexo.nexo_clientStart(quiet_host.address(), 600);
  party.step(seconds(12));
  ASSERT_FALSE(nexo.started);
  EXPECT_EQ(count_sent({quiet_host.address(), 700}, code(PUNCH_PROBE)), seconds(10) + 1 - 3 + 1);
}

TEST_F(Internet, StrangersWhoPunchAHostAreBoundedToldNothingAndForgotten) {
  Driver& player = add_player(kWithPunch);
  host(player);
  party.step(10);
  SimulatedNetwork stranger(party.internet, "10.6.0.1");
  const Endpoint target{player.machine().network.address(), 6510};
  for (int port = 2000; port < 2300; ++port) {
    const Socket socket = stranger.open_udp(port, PortUse::exclusive);
    stranger.send_udp(socket, target, code(PUNCH_PROBE));
    stranger.send_udp(socket, target, code(PUNCH_DATA_REQUEST));
  }
  party.step(3);
  sent.clear();
  party.step();
  EXPECT_EQ(sent.size(), PunchHost::kMostPunchedPeers);

  Driver& guest = add_player(kWithPunch);
  join(guest);
  ASSERT_TRUE(gets_in(guest, kOnlineAfter + 1));
  auto& punch = *guest.world().first<obj_punch_client>();
  punch.nxpt_clientReadData();
  party.step(seconds(12));
  EXPECT_EQ(punch.nxpt_tmp_data.at(server_data::kPassword - 1), "012345");
  EXPECT_TRUE(handler(guest).Connected);
  for (std::vector<NetworkEvent> events{{}}; !events.empty();) {
    events.clear();
    stranger.poll(events);
    for (const NetworkEvent& event : events) ASSERT_EQ(event.data, code(PUNCH_CONNECTED));
  }
}

// A host probes a joiner that the master names once a step until it has tried for more than ten seconds.
TEST_F(Internet, AHostProbesAJoinerThatItNeverHearsForTenSecondsAndAStep) {
  Driver& player = add_player(kWithPunch);
  host(player);
  party.step(10);
  Driver& guest = add_player(kWithPunch);
  const std::string host_ip = player.machine().network.address();
  const std::string guest_ip = guest.machine().network.address();
  loses = [&](const Datagram& datagram) { return datagram.from.ip == guest_ip && datagram.to.ip == host_ip; };
  join(guest);
  std::vector<int> probed;
  for (std::size_t step = 0, seen = 0; step < seconds(40); ++step) {
    party.step();
    for (; seen < sent.size(); ++seen) {
      const Datagram& datagram = sent[seen];
      if (datagram.from.ip == host_ip && datagram.to.ip == guest_ip && datagram.data == code(PUNCH_PROBE))
        probed.push_back(step);
    }
  }
  ASSERT_FALSE(probed.empty());
  const auto gap = std::ranges::adjacent_find(probed, [](int one, int next) { return next != one + 1; });
  EXPECT_EQ(gap == probed.end() ? probed.size() : gap - probed.begin() + 1, seconds(10) + 1);
}

// A host whose punch master is away registers again when its count of 180 falls below one, on the
// 10741st step after the last try, and tries in the next.
TEST_F(Internet, AHostTriesAnAbsentPunchMasterAgainWhenItsCountOf180FallsBelowOne) {
  servers.clear();
  host(add_player(kWithPunch));
  const Bytes hello = ByteWriter().text("reg\n").bytes();
  std::vector<int> tries;
  for (std::size_t step = 0, seen = 0; step < seconds(370); ++step) {
    party.step();
    for (; seen < sent.size(); ++seen) {
      const Datagram& datagram = sent[seen];
      if (datagram.to == kPunchMaster && datagram.data == hello) tries.push_back(step);
    }
  }
  ASSERT_GE(tries.size(), 3);
  constexpr int kPeriod = seconds(179) + 1 + 1;
  EXPECT_EQ((std::vector{tries[1] - tries[0], tries[2] - tries[1]}), (std::vector{kPeriod, kPeriod}));
}

TEST(PortMemory, KeepsTheNewestPortAndTheOneFartherFromIt) {
  MemoryFolder saves;
  CollectingLog log;
  Random dice;
  const auto range_after = [&](int port) {
    const std::vector<int> ports = predicted_ports(remember_port(saves, log, "1.2.3.4", port), dice);
    return ports.empty() ? std::pair(0, 0) : std::pair(std::ranges::min(ports), std::ranges::max(ports));
  };
  EXPECT_EQ(range_after(5000), std::pair(1024, 4999));
  EXPECT_EQ(range_after(6000), std::pair(5000, 5999));
  EXPECT_EQ(range_after(5900), std::pair(5000, 5899));
  EXPECT_EQ(range_after(5100), std::pair(5100, 5899));
  // As near to both, it takes the first one's place.
  EXPECT_EQ(range_after(5500), std::pair(5500, 5899));
  saves.write("nxpt_predict.ini", "[predict-1.2.3.4]\nvalue1=1e30\nvalue2=-4\n");
  EXPECT_EQ(range_after(80), std::pair(0, 0));
}

// A link to a device where the ports are kept is no damaged file: it stays where it is, as if there were
// none.
TEST(PortMemory, LeavesALinkToADeviceWhereItIs) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / fmt::format("corvaleth-ports-{}", getpid());
  fs::remove_all(root);
  fs::create_directories(root);
  fs::create_symlink("/dev/zero", root / "nxpt_predict.ini");
  CollectingLog log;
  DiskFolder saves(root.string(), log);
  MemoryFolder none;
  Random dice, same_dice;

  EXPECT_EQ(predicted_ports(remember_port(saves, log, "1.2.3.4", 5000), dice),
            predicted_ports(remember_port(none, log, "1.2.3.4", 5000), same_dice));
  std::error_code no_link;
  EXPECT_EQ(fs::read_symlink(root / "nxpt_predict.ini", no_link), "/dev/zero");
  EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 1) << "nothing is set aside";
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("nxpt_predict.ini: it is a device"), std::string::npos) << log.warnings[0];
  fs::remove_all(root);
}

// A port file with a line that cannot be read, on a full disk: it stays where it is, and what could be read
// of it is used.
TEST(PortMemory, ADamagedFileOnAFullDiskStaysWhereItIs) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / fmt::format("corvaleth-ports-{}", getpid());
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string damaged = "[predict-1.2.3.4]\nvalue1=5000\nvalue2=6000\nval";
  std::ofstream(root / "nxpt_predict.ini") << damaged;
  CollectingLog log;
  FailingDisk full;
  full.writes_fail_with = ENOSPC;
  DiskFolder saves(root.string(), log, full);

  const RememberedPorts ports = remember_port(saves, log, "1.2.3.4", 5900);
  EXPECT_EQ(std::pair(ports.value1, ports.value2), std::pair(5000, 5900));
  EXPECT_EQ(DiskFolder(root.string()).read("nxpt_predict.ini"), damaged);
  EXPECT_EQ(std::distance(fs::directory_iterator(root), {}), 1) << "nothing is set aside";
  fs::remove_all(root);
}

// The ports of every server ever met, in a file near its limit, as the game writes it: the new one is
// remembered all the same, in a file that reads again, and whatever must make way for it is kept aside.
TEST(PortMemory, ANewServerFitsAFileNearItsLimit) {
  MemoryFolder saves;
  CollectingLog log;
  // "\n\n[NAME]\nvalue1=\"5000\"\nvalue2=\"6000\"\n"
  constexpr std::size_t kAroundName = 34;
  for (const std::size_t size : {1'000'000u, (1u << 20) - 4}) {
    Ini servers;
    for (std::size_t host = 0, length = 0; length + 1000 < size; ++host) {
      const std::string section = fmt::format("predict-10.{}.{}.{}", host >> 16, host >> 8 & 255, host & 255);
      length += section.size() + kAroundName;
      servers.set_number(section, "value1", 5000);
      servers.set_number(section, "value2", 6000);
    }
    const std::string file = servers.to_text();
    ASSERT_LT(file.size() + 6, size);
    saves.write("nxpt_predict.ini",
                file + fmt::format("note={}\n", std::string(size - file.size() - 6, '.')));
    remember_port(saves, log, "1.2.3.4", 7000);
    ASSERT_TRUE(saves.read("nxpt_predict.ini", 1 << 20)) << size;
    const RememberedPorts ports = remember_port(saves, log, "1.2.3.4", 7100);
    EXPECT_EQ(std::pair(ports.value1, ports.value2), std::pair(7000, 7100)) << size;
    const bool kept_whole = size == 1'000'000;
    EXPECT_EQ(remember_port(saves, log, "10.0.0.0", 5000).value2, kept_whole ? 6000 : 0) << size;
    EXPECT_EQ(saves.exists("nxpt_predict.ini.damaged"), !kept_whole) << size;
  }
}

TEST_F(MatchTest, ThePortThatWasBoundIsMappedAndAPhoneFirstLearnsItsAddress) {
  Driver& desktop = sit_down(party.add({.system = SystemType::windows}), kWithMaster);
  desktop.machine().network.open_udp(6510, PortUse::exclusive);
  Driver& phone = sit_down(party.add({.system = SystemType::android}), kWithMaster);
  Driver& other_phone = sit_down(party.add({.system = SystemType::android}), kWithMaster);
  for (Driver* player : {&desktop, &phone, &other_phone}) host(*player);
  party.step(seconds(11));
  EXPECT_EQ(desktop.machine().services.calls, std::vector<std::string>{"run_port_script addport.vbs 6511"});
  EXPECT_EQ(other_phone.machine().services.count("add_port_mapping"), 1);
  EXPECT_EQ(other_phone.machine().services.count("add_port_mapping 6510 10.0.0.3"), 1);

  phone.machine().services.raise({.type = std::string(kPortMappingFinished), .payload = "1"});
  party.step();
  for (Driver* player : {&desktop, &phone, &other_phone}) player->machine().window.close();
  party.step(2);
  EXPECT_EQ(desktop.machine().services.count("run_port_script removeport.vbs 6511"), 1);
  EXPECT_EQ(phone.machine().services.count("remove_port_mapping 6510"), 1);
  EXPECT_EQ(other_phone.machine().services.count("remove_port_mapping"), 0);
}

}  // namespace
}  // namespace corvaleth
