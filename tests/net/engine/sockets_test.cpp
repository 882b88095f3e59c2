/*
 * Holds a simulated network and real loopback sockets to the same expectations by running each
 * test once over either. The fixture binds one Network reference by the test's parameter, and the
 * tests speak to that alone. Opening and sending answer at once, while data, connections and
 * closings come as events that a test waits for by polling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/asio_network.h"
#include "platform/simulated_network.h"

namespace corvaleth {
namespace {

using Kind = NetworkEvent::Kind;

// The simulation is only worth something while it behaves as real sockets do.
class Sockets : public testing::TestWithParam<bool> {
 protected:
  // Takes out the first event of the kind and leaves the others in events for later calls, so a
  // test may ask for connected before accepted whichever came first. It throws after 5000 tries,
  // at least five seconds, which fails the test instead of hanging it.
  NetworkEvent next(Kind kind) {
    for (int tries = 0; tries < 5000; ++tries) {
      network.poll(events);
      const auto found = std::ranges::find(events, kind, &NetworkEvent::kind);
      if (found != events.end()) {
        NetworkEvent event = *found;
        events.erase(found);
        return event;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    throw std::runtime_error("nothing arrived");
  }

  SimulatedInternet internet;
  SimulatedNetwork simulated{internet};
  AsioNetwork real{AsioNetwork::Reach::loopback};
  Network& network = GetParam() ? static_cast<Network&>(real) : simulated;
  std::vector<NetworkEvent> events;
  const std::vector<std::uint8_t> data{1, 2, 3};
};

TEST_P(Sockets, PortsAreExclusiveOrSharedAndABroadcastReachesAllWhoShare) {
  const Socket sender = network.open_udp(0, PortUse::exclusive);
  EXPECT_EQ(network.open_udp(network.local_port(sender), PortUse::exclusive), Socket::none);
  EXPECT_FALSE(network.send_udp(sender, {"", 0}, data));
  // UDP over IPv4 carries at most 65535 - 20 - 8 = 65507 bytes after its two headers, so this is
  // one too many.
  EXPECT_FALSE(network.send_udp(sender, {"127.0.0.1", 9}, std::vector<std::uint8_t>(65508)));

  const Socket first = network.open_udp(0, PortUse::shared);
  const Socket second = network.open_udp(network.local_port(first), PortUse::shared);
  EXPECT_TRUE(network.broadcast(sender, network.local_port(first), data));
  // Sets, because the two may arrive in either order. Two copies at one socket would leave a
  // single element and fail.
  EXPECT_EQ((std::set{next(Kind::data).socket, next(Kind::data).socket}), (std::set{first, second}));

  // A receiver that cannot be reached does not cost the others their datagram.
  const Endpoint itself{"127.0.0.1", network.local_port(sender)};
  network.send_udp_to_each(sender, std::vector<Endpoint>{{"", 0}, itself, itself}, data);
  for (int copy = 0; copy < 2; ++copy) EXPECT_EQ(next(Kind::data).from, itself);
}

TEST_P(Sockets, AStreamConnectsCarriesAndCloses) {
  const Socket listener = network.listen_tcp(0);
  const Endpoint address{"127.0.0.1", network.local_port(listener)};
  const Socket caller = network.connect_tcp(address, 4000);
  // connect_tcp returns before the connection stands, and until the connected event a send is
  // refused.
  EXPECT_FALSE(network.send_tcp(caller, data));
  EXPECT_EQ(next(Kind::connected).socket, caller);
  const Socket answerer = next(Kind::accepted).socket;

  EXPECT_TRUE(network.send_tcp(caller, data));
  network.close(caller);
  network.close(caller);
  EXPECT_EQ(next(Kind::data).data, data);
  EXPECT_EQ(next(Kind::closed).socket, answerer);
  EXPECT_FALSE(network.send_tcp(answerer, data));

  network.close(listener);
  // The call still yields a socket, and the refusal arrives later as that socket's closed event.
  const Socket refused = network.connect_tcp(address, 4000);
  EXPECT_EQ(next(Kind::closed).socket, refused);
}

INSTANTIATE_TEST_SUITE_P(, Sockets, testing::Bool(),
                         [](const auto& real) { return real.param ? "Real" : "Simulated"; });

}  // namespace
}  // namespace corvaleth
