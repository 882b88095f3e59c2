/*
 * Floods a running party with damaged datagrams and checks that it stays together, within its
 * limits and able to serve a newcomer. Ordinary traffic is first recorded through the simulated
 * internet's drop hook, and a few messages are added by hand. Vandal then spoils random samples,
 * which are thrown at the host and at one client while the party keeps stepping. The recording has
 * to come first, since Vandal chooses from what it gathered.
 */
#include "net/engine/engine_test.h"
#include "platform/network_limits.h"

namespace corvaleth::engine_test {
namespace {

// Spoils real datagrams, and makes up others.
class Vandal {
 public:
  std::vector<Bytes> samples;

  Bytes next() {
    Bytes datagram = dice.choose(samples);
    // Reads the size when called, so it stays within the datagram as it then is. As a new length
    // it is below the old one: a sample of 8 bytes is cut to between 0 and 7.
    const auto anywhere = [&] { return dice.integer(0, static_cast<int>(datagram.size()) - 1); };
    switch (dice.integer(0, 5)) {
      case 0: datagram.resize(anywhere()); break;
      case 1: datagram[0] = any_byte(); break;
      // The fill is drawn once, so the padding is one byte repeated. A sample longer than 300 is
      // usually cut here instead.
      case 2: datagram.resize(dice.integer(0, 40) == 0 ? kLargestDatagram : 300, any_byte()); break;
      case 3:
        datagram.resize(dice.integer(1, 60));
        // The first byte, which tells the kind of message, is kept so that the noise behind it
        // reaches that kind's handler.
        std::generate(datagram.begin() + 1, datagram.end(), [this] { return any_byte(); });
        break;
      default:
        for (int flips = dice.integer(1, 3); flips > 0; --flips) datagram[anywhere()] = any_byte();
    }
    return datagram;
  }

  // A fixed seed, so that the choices do not differ from run to run by the seed.
  Random dice{2024};

 private:
  // Favours the edges of signed and unsigned bytes, and 100 to 127, where many of the message
  // numbers used below lie.
  std::uint8_t any_byte() { return dice.choose({0, 255, 127, dice.integer(0, 255), dice.integer(100, 127)}); }
};

using Storm = EngineTest;

TEST_F(Storm, SpoiltDatagramsFromEverybodyBreakNothing) {
  Vandal vandal;
  // Used here to listen: it returns false, so nothing is lost. It is taken off before the storm,
  // or the spoilt datagrams would become samples too.
  party.internet.drop = [&](const Endpoint&, const Endpoint&, ByteView data) {
    vandal.samples.emplace_back(data.begin(), data.end());
    // A 125 carries another message behind its header. That inner one is kept as well, to be
    // spoilt on its own.
    if (data[0] == 125) vandal.samples.emplace_back(data.begin() + kSignedHeaderSize, data.end());
    return false;
  };
  host.world().spawn(type::obj_nexo_rpc, 0, 0);
  nexo(host).admission.maxConnectingClients = 32;
  Driver& player = add_client();
  Driver& victim = add_client();
  for (Driver* peer : {&host, &player}) {
    add_walker(*peer, 5);
    peer->world().spawn(kRecord, 0, 0);
    nexo(*peer).pool.nexo_globalSet("name", 1.5, ValueType::f16);
    nexorpc_send(peer->game(), "id", RemoteScript::scr_Multiplayer_Request_Once_Item, "", {1, kHome});
  }
  move(player, kAway);
  party.internet.drop = nullptr;
  for (const ByteWriter& rare : {message(4).u16(1).u16(2), message(106).text("a"), message(109).text("a-2"),
                                 message(117), message(124).u8(1).u32(0), message(124).u8(2).u32(0)}) {
    vandal.samples.push_back(rare.bytes());
  }

  // The host hears a stranger and a player; the victim hears its host. Nobody is told to leave, so that
  // the storm goes on reaching the handlers.
  RawPeer stranger(party, "10.0.9.1");
  const Endpoint victim_address = nexo(host).playermap.at(2).address;
  nexo(victim).lan.nexo_startLANsearch(kPort);
  const auto hurl = [&](Network& network, Socket socket, const Endpoint& to, std::int64_t due) {
    Bytes datagram = vandal.next();
    const auto says_goodbye = [&](std::size_t at) {
      return datagram.size() > at && (datagram[at] == 111 || datagram[at] == 113);
    };
    // Looked for after the spoiling, which can itself produce a 111 or 113, and at both places
    // where a message may begin: bare, or behind the header of a 125.
    if (says_goodbye(0) || says_goodbye(kSignedHeaderSize)) return;
    if (vandal.dice.integer(0, 3) == 0)
      datagram = message(125).u32(due + vandal.dice.integer(0, 1)).raw(datagram).bytes();
    network.send_udp(socket, to, datagram);
    // Given to the LAN search directly too, whichever peer the datagram was sent to.
    nexo(victim).lan.nexo_networking_searchForBroadcasts({.from = to, .data = datagram});
  };
  const std::string player_key = nexo(host).playermap.at(1).key;
  for (int step = 0; step < 400; ++step) {
    for (int burst = 0; burst < 30; ++burst) {
      hurl(stranger.network, stranger.socket, stranger.target, 0);
      hurl(nexo(player).network(), nexo(player).socketOrServer, stranger.target,
           nexo(host).reliable.inboxes().at(player_key).n);
      hurl(nexo(host).network(), nexo(host).socketOrServer, victim_address,
           nexo(victim).reliable.inboxes().begin()->second.n);
    }
    if (step % 50 == 0) host.game().goto_room(host.room_id() == kHome ? kAway : kHome);
    party.step();
    stranger.take();
    ASSERT_TRUE(nexo(victim).started && nexo(player).started && nexo(host).playermap.size() >= 3) << step;
  }

  EXPECT_GT(nexo(host).pool.entries().size(), 10) << "the storm did not get through";
  EXPECT_LE(nexo(host).replication.replicas().size(), 3 * Replication::kMostInstancesPerPlayer);
  EXPECT_LE(nexo(victim).chat.queues().size(), ChatChannels::kMostChannels + 1);
  // Surviving is not enough: a newcomer must still be able to join, and its request must come back
  // from the host with the same 42.
  Driver& fresh = add_client();
  nexorpc_send(fresh.game(), "id", RemoteScript::scr_Multiplayer_Request_Once_Item, nexo(host).playerhash,
               {42});
  party.step(6);
  EXPECT_EQ(rpc_endpoint(fresh.game())->take_answer("id"), 42);
}

}  // namespace
}  // namespace corvaleth::engine_test
