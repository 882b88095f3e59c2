// The clients against servers that are played by hand. Our own servers share the clients' constants, so only
// bytes that are written out show a change to the wire.

#include "matchmaking/internet_test.h"
#include "net/matchmaking/punch/server_list_download.h"

namespace corvaleth {
namespace {

using namespace std::string_literals;
using Texts = std::vector<std::string>;

const std::string kGameName = "Velthorncaster_100";

// Each is followed by `ending` and a zero.
std::string terminated(const Texts& texts, std::string_view ending = "") {
  std::string bytes;
  for (const std::string& text : texts) bytes.append(text).append(ending).push_back('\0');
  return bytes;
}

class Wire : public InternetTest {
 protected:
  Wire() {
    servers.clear();
    impostor = [this](const NetworkEvent& event) {
      if (event.kind != NetworkEvent::Kind::data) return;
      heard.emplace_back(event.data.begin(), event.data.end());
      last = event;
    };
  }

  // What has reached the servers' machine by then, since the last call.
  Texts heard_within(double time) {
    party.step(seconds(time));
    return std::exchange(heard, {});
  }

  // Answers the last message, and returns what follows at once.
  Texts answer(const std::string& message) {
    const Bytes bytes(message.begin(), message.end());
    if (!machine.send_udp(last.socket, last.from, bytes)) machine.send_tcp(last.socket, bytes);
    return heard_within(0.1);
  }

  Texts heard;
  NetworkEvent last;
};

TEST_F(Wire, AHostAndTheMasterServer) {
  machine.open_udp(kMaster.port, PortUse::exclusive);
  Driver& player = add_player(kWithMaster);
  host(player);
  ASSERT_EQ(heard_within(0.2), Texts{"\x01"});
  ASSERT_EQ(answer("\x01"), Texts{"\x02"});

  // Spot 3, 30 seconds, and the private token 0x2211.
  const std::string lobby =
      "\x0c\x03\x00\x11\x22"s +
      terminated({kGameName, "Casual", "Friend to friend play", "6510", "012345", "0", ""});
  EXPECT_EQ(answer("\x02\x03\x00\x30\x75\x11\x22\x33\x44\x6e\x19"s + terminated({"1.2.3.4"})), Texts{lobby});
  EXPECT_EQ(heard_within(5), Texts{lobby});
  answer("\x0c");
  // A joiner to punch: at once, and then six times a second and a step apart.
  answer("\x08\x39\x30"s + terminated({"10.7.0.1"}));
  std::vector<int> punches;
  for (int second = 0; second < 7; ++second) {
    party.step(seconds(second == 0 ? 0.4 : 1));  // half a second into each
    punches.push_back(count_sent({"10.7.0.1", 12345}, {102}));
  }
  EXPECT_EQ(punches, (std::vector{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(heard_within(2), Texts{"\x05\x03\x00\x11\x22"s});
  EXPECT_EQ(count_sent({"10.7.0.1", 12345}, {102}), 7);

  handler(player).Disconnect = true;
  EXPECT_EQ(heard_within(0.1), Texts{"\x04\x03\x00\x11\x22"s});
}

TEST_F(Wire, AJoinerTheMasterServerAndTheRelay) {
  for (const Endpoint& server : {kMaster, kRelay}) machine.open_udp(server.port, PortUse::exclusive);
  join(add_player(kWithMaster + kWithRelay));
  ASSERT_EQ(heard_within(12.2),
            Texts{"\x07\x0f\x27\x00\x00"s + terminated({kGameName, "", "", "", "012345"})});

  const std::string row =
      "\x03\x00\x33\x44\x08\x00"s +
      terminated({"10.7.0.1", "Casual", "Friend to friend play", "6510", "012345", "0", "", "12-26197-6-0"});
  ASSERT_EQ(answer("\x07" + row), Texts{"\x08\x03\x00\x33\x44"s});
  answer("\x08\x39\x30"s + terminated({"10.7.0.1"}) + "\x01\x10" + terminated({"1.2.3.4"}));

  ASSERT_EQ(heard_within(7.5), Texts{"\x55\x66\x0c\x00\x08"s});
  EXPECT_EQ(count_sent({"10.7.0.1", 12345}, {101}), 4);
  answer("\x77\x78\x08");
  const Texts relayed = heard_within(2.05);
  ASSERT_FALSE(relayed.empty());
  EXPECT_EQ(relayed.front(), "\x65\x77\x78\x0c\x00\x07"s);
  EXPECT_EQ(std::ranges::count(relayed, "\x77\x78\x0c\x00\x09"s), 1);
}

// The relay sends each of the host's guests what it is sent for all of them: a guest takes only what bears
// its own token.
TEST_F(Wire, AJoinerTakesFromTheRelayOnlyWhatIsAddressedToIt) {
  for (const Endpoint& server : {kMaster, kRelay}) machine.open_udp(server.port, PortUse::exclusive);
  Driver& joiner = add_player(kWithMaster + kWithRelay);
  join(joiner);
  heard_within(12.2);
  answer("\x07\x03\x00\x33\x44\x08\x00"s + terminated({"10.7.0.1", "Casual", "Friend to friend play", "6510",
                                                       "012345", "0", "", "12-26197-6-0"}));
  answer("\x08\x39\x30"s + terminated({"10.7.0.1"}) + "\x01\x10" + terminated({"1.2.3.4"}));
  ASSERT_EQ(heard_within(7.5), Texts{"\x55\x66\x0c\x00\x08"s});
  const NetworkEvent at_relay = last;
  answer("\x77\x78\x08");

  // The host's acceptance, for another guest and then for this one.
  const auto tell = [&](const std::string& message) {
    machine.send_udp(at_relay.socket, at_relay.from, Bytes(message.begin(), message.end()));
    party.step(3);
  };
  tell("\x66\x11\x11\x33\x33\x0c\x00\x0b"s);
  EXPECT_FALSE(nexo_object(joiner.game())->isConnected);
  tell("\x66\x77\x78\x33\x33\x0c\x00\x0b"s);
  EXPECT_TRUE(nexo_object(joiner.game())->isConnected);
}

TEST_F(Wire, AHostAndTheRelayWhichIsNoPeerEvenWhenGivenUp) {
  machine.open_udp(kRelay.port, PortUse::exclusive);
  Driver& player = add_player(kWithRelay);
  host(player);
  ASSERT_EQ(heard_within(0.2), Texts{"\x01"});
  ASSERT_EQ(answer("\x01"), Texts{"\x02"});
  // The public token begins as a request to connect would.
  EXPECT_EQ(answer("\x65\x00\x11\x22\x60\xea\x0c\x00\x02"s), Texts{});
  EXPECT_EQ(nexo_object(player.game())->lan.nexo_getDataServer(server_data::kRelayInfo), "12-101-60-0");

  const std::string request = "\x65\x77\x78\x0c\x00\x07"s;
  EXPECT_EQ(answer(request), Texts{"\x66\x77\x78\x11\x22\x0c\x00\x0b"s});
  EXPECT_EQ(heard_within(21), Texts{"\x11\x22\x0c\x00\x05"s});
  heard_within(40);
  EXPECT_EQ(answer(request), Texts{});
}

TEST_F(Wire, TheHolePunchMaster) {
  machine.open_udp(kPunchMaster.port, PortUse::exclusive);
  machine.listen_tcp(kPunchMaster.port);
  host(add_player(kWithPunch));
  ASSERT_EQ(heard_within(0.2),
            (Texts{"reg\n\0"s, terminated({"reg2", "1.2.4", kGameName, "Casual", "Friend to friend play",
                                           "6510", "012345", "", "", ""},
                                          "\n")}));
  answer("\xff" + terminated({"10.7.0.1", "4000"}) + "\xff" + terminated({"10.7.0.2", "4000"}));
  EXPECT_EQ(heard_within(181), Texts{"ping\n\0"s});
  for (const char* joiner : {"10.7.0.1", "10.7.0.2"})
    EXPECT_NEAR(count_sent({joiner, 4000}, {0xfd}), seconds(10), 2);

  Driver& guest = add_player(kWithPunch);
  guest.world().spawn(type::obj_nexo, 0, 0);
  guest.world().spawn(type::obj_connection_handler_online_searcher, 0, 0);
  guest.game().service<ServerListDownload>().nxpt_downloadServerList({.filters = {"a", "", "", "", "e"}});
  EXPECT_EQ(heard_within(0.1),
            Texts{terminated({"lobby2", "a", "", "", "", "e", "", "", "", "date", "DESC", ""}, "\n")});
  nexo_object(guest.game())->nexo_clientStart("10.7.0.3", 0);
  EXPECT_EQ(heard_within(0.1), (Texts{"connect\n\0"s, "connect\n10.7.0.3\n\0"s}));
  // The host is not known there: the joiner punches where it was sent.
  const auto probes = [&] {
    return std::ranges::count_if(sent, [](const Datagram& one) { return one.to.ip == "10.7.0.3"; });
  };
  EXPECT_EQ(probes(), 0);
  answer("\xfe"s);
  EXPECT_GT(probes(), 0);
}

// A server with no spot left is given up at once, and with no other, the host rests three minutes.
TEST_F(Wire, AFullServerIsGivenUpAtOnce) {
  for (const Endpoint& server : {kMaster, kRelay}) machine.open_udp(server.port, PortUse::exclusive);
  for (const std::string& settings : {kWithMaster, kWithRelay}) {
    Driver& player = add_player(settings);
    host(player);
    ASSERT_EQ(heard_within(0.2), Texts{"\x01"});
    ASSERT_EQ(answer("\x01"), Texts{"\x02"});
    EXPECT_EQ(answer("\x03"), Texts{}) << settings;
    EXPECT_EQ(heard_within(179.8), Texts{}) << settings;
    EXPECT_EQ(heard_within(0.3), Texts{"\x01"}) << settings;
    party.freeze(player);
  }
}

// The pause runs out in one step and the punch leaves in the next.
TEST_F(Wire, AJoinerPunchesItsHostEverySixtyTwoSteps) {
  machine.open_udp(kMaster.port, PortUse::exclusive);
  join(add_player(kWithMaster));
  heard_within(12.2);
  answer("\x07\x03\x00\x33\x44\x05\x00"s +
         terminated({"10.7.0.1", "Casual", "Friend to friend play", "6510", "012345"}));
  answer("\x08\x39\x30"s + terminated({"10.7.0.1"}) + "\x01\x10" + terminated({"1.2.3.4"}));

  std::vector<int> punched_at;
  for (int step = 0; step < seconds(4); ++step) {
    party.step();
    if (count_sent({"10.7.0.1", 12345}, {101}) > std::ssize(punched_at)) punched_at.push_back(step);
  }
  ASSERT_GE(punched_at.size(), 3);
  EXPECT_EQ(punched_at[1] - punched_at[0], 62);
  EXPECT_EQ(punched_at[2] - punched_at[1], 62);
}

}  // namespace
}  // namespace corvaleth
