// Where a joiner's datagram goes: to the host, to the relay with a trailer, or nowhere.

#include "net/engine/engine_test.h"

namespace corvaleth::engine_test {
namespace {

using SendHook = EngineTest;

TEST_F(SendHook, AJoinerSendsThroughTheRelayOnlyWhenRegisteredForTheHostItChose) {
  RawPeer relay(party, "10.0.0.99", 6520);
  RawPeer server(party, "10.0.9.1");
  struct Case {
    bool only_relay, registered, loaded;
    std::vector<Bytes> to_server, to_relay;
  };
  const Bytes sent{1, 2, 3};
  const Bytes wrapped{1, 2, 3, 2, 1, 3, 0, 7};
  // Rows read only_relay, registered, loaded. The relay gets the datagram where the last two both
  // hold: {false, true, false} is registered, yet still sends straight to the server. only_relay
  // takes away that direct way, so {true, true, false} reaches neither peer.
  const std::vector<Case> cases{
      {false, false, false, {sent}, {}},  {true, false, false, {}, {}},
      {false, true, false, {sent}, {}},   {true, true, false, {}, {}},
      {false, true, true, {}, {wrapped}}, {true, true, true, {}, {wrapped}},
  };
  for (const Case& row : cases) {
    Driver& client = add_idle();
    auto& fake = static_cast<FakeRelay&>(client.world().spawn(type::obj_nxre, 0, 0));
    fake.state.nxre_only_use_relay = row.only_relay;
    fake.state.nxre_started_as = row.registered ? RelayRoute::Role::client : RelayRoute::Role::none;
    fake.state.nxre_got_public_from_lobby = row.loaded;
    Nexo& engine = nexo(client);
    engine.settings.nxre_enabled = true;
    ASSERT_TRUE(engine.nexo_clientStart("10.0.9.1", 7000));
    party.step();
    // The step above delivers what the start itself sent. Both peers are emptied of it here, so
    // that the lists compared below hold just the datagram sent through the hook.
    server.take();
    relay.take();
    engine.nxre_network_send_udp({"10.0.9.1", 7000}, sent);
    party.step();
    EXPECT_EQ(server.take(), row.to_server) << row.only_relay << row.registered << row.loaded;
    EXPECT_EQ(relay.take(), row.to_relay) << row.only_relay << row.registered << row.loaded;
    party.freeze(client);
  }
}

}  // namespace
}  // namespace corvaleth::engine_test
