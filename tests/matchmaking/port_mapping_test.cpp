/*
 * Checks how a hosting game asks for its port to be mapped, by a script on Linux and after a probe
 * on Android. The Linux test reads the recorded service calls, and the Android test counts sent
 * datagrams that begin with 0x80.
 */
#include "matchmaking/internet_test.h"
#include "net/matchmaking/online/port_mapper.h"

namespace corvaleth {
namespace {

using PortMapping = MatchTest;
using PhoneProbe = InternetTest;

TEST_F(PortMapping, AMappingLastsToTheGamesEndAndPastItWhenItIsToStay) {
  for (const bool removed : {true, false}) {
    Driver& player = sit_down(party.add({.system = SystemType::gnu_linux}));
    host(player);
    party.step(seconds(1));
    ASSERT_EQ(player.machine().services.calls, std::vector<std::string>{"run_port_script addport.sh 6510"});
    player.world().first<obj_upnp>()->auto_remove_port = removed;
    // Leaving the match must not touch the mapping. Only closing the window removes it, and only
    // with auto_remove_port set.
    handler(player).Disconnect = true;
    party.step(2);
    EXPECT_EQ(player.machine().services.count("removeport"), 0);
    player.machine().window.close();
    party.step(2);
    EXPECT_EQ(player.machine().services.count("run_port_script removeport.sh 6510"), removed ? 1 : 0);
    party.freeze(player);
  }
}

// Where broadcasts are lost, so that the phone never hears its own and probes every five seconds.
TEST_F(PhoneProbe, GoesOutEveryFiveSecondsAndIsNotTakenFromAnotherDevice) {
  Driver& phone = sit_down(party.add({.system = SystemType::android}), kWithMaster);
  const auto probes = [&] {
    return std::ranges::count_if(
        sent, [](const Datagram& one) { return !one.data.empty() && one.data[0] == 0x80; });
  };
  host(phone);
  // Stopping on the very step of the first probe makes the loop below count from it, so the next
  // two fall at five and ten seconds.
  ASSERT_TRUE(party.step_until([&] { return probes() == 1; }, seconds(1)));
  std::vector<int> steps_to_probes;
  for (int step = 1; step <= seconds(10); ++step) {
    const auto before = probes();
    party.step();
    if (probes() > before) steps_to_probes.push_back(step);
  }
  EXPECT_EQ(steps_to_probes, (std::vector{seconds(5), seconds(10)}));

  const Socket socket = machine.open_udp(6600, PortUse::exclusive);
  // As a byte -128 is 0x80, the same first byte as a probe, but this one comes from the servers'
  // machine and so must lead to no mapping.
  machine.send_udp(socket, {"10.0.0.1", 6510}, ByteWriter().s8(-128).text("Abcd1234").bytes());
  party.step(seconds(1));
  EXPECT_EQ(phone.machine().services.count("add_port_mapping"), 0);
}

}  // namespace
}  // namespace corvaleth
