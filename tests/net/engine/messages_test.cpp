/*
 * Tests what travels between players apart from instances: numbered packets, chat, the pool of
 * global values, and the caps that hold when one peer sends too much. Most tests let a RawPeer
 * send exact bytes to the host and compare the bytes that come back. Where both ends need an
 * engine, they use clients instead. Numbers count separately for each receiver and direction, and
 * joining already uses up some of the host's.
 */
#include "net/engine/engine_test.h"

namespace corvaleth::engine_test {
namespace {

using Messages = EngineTest;
using Lines = std::vector<std::string>;

ByteWriter chat(const std::string& sender, const std::string& text, const std::string& channel = "talk") {
  return message(115).text(channel).text("").text(sender + '\x1f' + text).text("");
}

Bytes request(int number) { return message(124).u8(1).u32(number).bytes(); }

TEST_F(Messages, EarlyPacketsWaitAndAreReleasedFiveAtATime) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  const auto send = [&](int number) {
    guest.send(numbered(number, chat(guest.hash, std::to_string(number))));
  };
  // Number 1 is held back. The second 0 is dropped as a duplicate, and the seven packets after it
  // each draw a request for 1.
  for (const int number : {0, 0, 2, 2, 3, 4, 5, 6, 7}) send(number);
  EXPECT_EQ(guest.take(), std::vector<Bytes>(7, request(1)));
  send(1);
  EXPECT_EQ(take_chat(host), (Lines{"0", "1"}));
  // The packet 1 brought out only itself. The next one to arrive releases five of those waiting, 2
  // to 6, which leaves 7 due, so 7 is requested although it had come before.
  send(8);
  EXPECT_EQ(take_chat(host), (Lines{"2", "3", "4", "5", "6"}));
  EXPECT_EQ(guest.take(), std::vector<Bytes>{request(7)});
  send(7);
  EXPECT_EQ(take_chat(host), (Lines{"7", "8"}));

  // Only a MISS of the number that is due skips it.
  for (const int missing : {10, 9}) guest.send(message(124).u8(2).u32(missing));
  send(10);
  EXPECT_EQ(take_chat(host), Lines{"10"});

  // A goodbye among the waiting ends the walk over them.
  guest.send(numbered(12, message(113)));
  // 13 waits behind the goodbye in 12, and 11 is delivered on arrival. 14 then sets off the walk,
  // which meets the goodbye first, so neither 13 nor 14 is heard.
  for (const int number : {13, 11, 14}) send(number);
  EXPECT_EQ(take_chat(host), Lines{"11"});
  EXPECT_TRUE(nexo(host).reliable.inboxes().empty());
}

TEST_F(Messages, TheLast500AreResentAndOneTooLargeGetsNoNumber) {
  RawPeer guest(party, "10.0.9.1");
  guest.join();
  nexo(host).chat.nexo_chatSend("talk", std::string(65500, 'x'), "");
  // Joining took 0 and 1, so each text equals its packet's number, which would be one off had the
  // large message taken one. These are 501 packets: 3 to 502 are kept, 2 is gone and 503 was never
  // sent.
  for (int number = 2; number <= 502; ++number)
    nexo(host).chat.nexo_chatSend("talk", std::to_string(number), "");
  guest.take();
  for (const int number : {2, 3, 503}) guest.send(ByteWriter().raw(request(number)));
  EXPECT_EQ(guest.take(), (std::vector{message(124).u8(2).u32(2).bytes(),
                                       numbered(3, chat(nexo(host).playerhash, "3")).bytes(),
                                       message(124).u8(2).u32(503).bytes()}));
}

// One gap is mended in each round trip, which on this line keeps up with four messages a second at most.
TEST_F(Messages, ALongStreamArrivesOnceAndInOrderOverATerribleLine) {
  constexpr int kMessages = 20'000;
  // Seven ticks of 50 ms make a message every 350 ms, just under three a second. All 20,000 take
  // 7000 seconds, nearly two hours.
  constexpr int kTicksAMessage = 7;
  constexpr int kTickMicroseconds = 50'000;
  const std::array peers{&host, &add_client()};
  party.internet.conditions = {
      .loss = 0.25, .duplicates = 0.25, .delay_milliseconds = 250, .jitter_milliseconds = 100};

  // Hours pass, so the engines are fed directly. The stream runs on until the last gap has been noticed.
  std::array<int, 2> arrived{};
  for (int tick = 0; std::min(arrived[0], arrived[1]) < kMessages; ++tick) {
    // Ends the test if a side gets stuck: the stream may run at most 500 messages past the last
    // one needed.
    ASSERT_LT(tick / kTicksAMessage, kMessages + 500);
    party.internet.advance(kTickMicroseconds);
    for (const int side : {0, 1}) {
      Nexo& engine = nexo(*peers[side]);
      if (tick % kTicksAMessage == 0) {
        engine.chat.nexo_chatSend("talk", std::to_string(tick / kTicksAMessage), "",
                                  nexo(*peers[1 - side]).playerhash);
      }
      std::vector<NetworkEvent> events;
      engine.network().poll(events);
      for (const NetworkEvent& event : events) engine.receive(event);
      for (const std::string& text : take_chat(*peers[side]))
        ASSERT_EQ(text, std::to_string(arrived[side]++));
    }
  }
}

TEST_F(Messages, ChatReachesItsRecipientsOnceAndCannotBeForged) {
  Driver& second = add_client();
  Driver& third = add_client();
  RawPeer forger(party, "10.0.9.1");
  forger.join();
  // It names the second player as its sender, but comes from the forger's address. No list below
  // contains it.
  forger.send(chat(nexo(second).playerhash, "forged\nline"));
  ChatChannels& channels = nexo(second).chat;
  channels.nexo_chatSend("talk", "all", "");
  channels.nexo_chatSend("talk", "self", "", nexo(second).playerhash);
  channels.nexo_chatSend("talk", "host", "", nexo(host).playerhash);
  channels.nexo_chatSend("talk", "third", "", nexo(third).playerhash);
  channels.nexo_chatSend("talk", "nobody", "", "gone\n-9");
  party.step(2);
  EXPECT_EQ(take_chat(host), (Lines{"all", "host"}));
  EXPECT_EQ(take_chat(second), (Lines{"all", "self"}));
  EXPECT_EQ(take_chat(third), (Lines{"all", "third"}));
  EXPECT_TRUE(host.machine().log.mentions("invalid player gone\\x0a-9."));

  // Given time for any round trip, what each wrote to itself is still there once.
  channels.nexo_chatSend("talk", "note", "", nexo(second).playerhash);
  nexo(host).chat.nexo_chatSend("talk", "memo", "", nexo(host).playerhash);
  party.step(10);
  EXPECT_EQ(take_chat(second), Lines{"note"});
  EXPECT_EQ(take_chat(host), Lines{"memo"});
  EXPECT_TRUE(take_chat(third).empty());
}

TEST_F(Messages, PoolValuesTravelInTheirTypesAndReachLaterJoiners) {
  const std::tuple<ValueType, NetValue, NetValue> values[] = {
      {ValueType::u8, 300, 255},        {ValueType::s8, -2.5, -2},     {ValueType::u16, -1, 0},
      {ValueType::s16, "1", 0},         {ValueType::u32, 4e9, 4e9},    {ValueType::s32, -1e99, INT32_MIN},
      {ValueType::f16, 0.5, 0.5},       {ValueType::f32, 0.1, 0.1F},   {ValueType::f64, 0.1, 0.1},
      {ValueType::flag, 7, true},       {ValueType::text, "1", "1"},   {ValueType::u64, 1e15, 1e15},
      {ValueType::flag, 0, false},      {ValueType::flag, 0.4, false}, {ValueType::u16, 65535, 65535},
      {ValueType::s16, -32768, -32768}, {ValueType::s8, 127.4, 127}};
  // The row's index keeps names apart when a type occurs more than once. It is found by
  // subtracting addresses, so row must be a reference into values and not a copy.
  const auto name = [&](const auto& row) {
    return fmt::format("{}:{}", value_type_name(std::get<0>(row)), &row - values);
  };
  Driver& setter = add_client();
  Driver& early = add_client();
  for (const auto& row : values) {
    nexo(setter).pool.nexo_globalSetFast(name(row), std::get<1>(row), std::get<0>(row));
  }
  // This client joins after the values were set, and the steps its joining takes also carry them
  // to the early client and the host.
  for (Driver* reader : {&add_client(), &early, &host}) {
    for (const auto& row : values) {
      EXPECT_EQ(nexo(*reader).pool.nexo_globalGet(name(row)), std::get<2>(row)) << name(row);
    }
  }
}

// The host keeps what a player sets, and passes it on reliably to everybody else, but never back.
TEST_F(Messages, APoolEntryGoesOnToEveryOtherPlayerButNotBackToItsSetter) {
  RawPeer setter(party, "10.0.9.1");
  RawPeer other(party, "10.0.9.2");
  setter.join();
  other.join();
  setter.take();
  const ByteWriter entry = message(110).u8(1).text("door").u8(3).u16(7);
  setter.send(numbered(0, entry));
  EXPECT_EQ(nexo(host).pool.nexo_globalGet("door"), 7);
  EXPECT_TRUE(setter.take().empty());
  // Number 2, because joining used up 0 and 1. The setter had also been sent a packet when the
  // other joined, so its next one, below, is 3.
  EXPECT_EQ(other.take(), std::vector<Bytes>{numbered(2, entry).bytes()});

  // A later value of the name takes the earlier one's place everywhere.
  nexo(host).pool.nexo_globalSet("door", 9, ValueType::u16);
  EXPECT_EQ(nexo(host).pool.nexo_globalGet("door"), 9);
  EXPECT_EQ(setter.take(),
            std::vector<Bytes>{numbered(3, message(110).u8(1).text("door").u8(3).u16(9)).bytes()});
}

TEST_F(Messages, AFloodStopsAtTheCapsAndLeavesTheGameJoinable) {
  RawPeer flooder(party, "10.0.9.1");
  flooder.join();
  const std::string large(40'000, 'x');
  for (int n = 0; n < 300; ++n) {
    const std::string name = std::to_string(n);
    flooder.send(message(110).u8(1).text(name).u8(11).text(n < 3 ? large : ""));
    flooder.send(chat(flooder.hash, "", "channel" + name));
    // Numbers start at 1 and 0 never comes, so every one of these packets is early and has to
    // wait.
    flooder.send(numbered(n + 1, message(0).text(large)));
    flooder.send(flooder.update(name, kWalker, 102).u8(0).u8(0));
    // Two new names each round offer 600 variables to instance "0". The line after it offers
    // instance "1" 300 texts of 40,000 letters, of which three are kept.
    flooder.send(flooder.update("0", kWalker, 1).u8(2).text("a" + name).u8(1).text("b" + name).u8(1));
    flooder.send(flooder.update("1", kWalker, 11).u8(1).text(name).text(large));
    flooder.send(message(100));
  }
  // A call on this channel still gets through after 300 other channels were tried.
  flooder.send(chat(flooder.hash, "call", "RPC"));

  Nexo& engine = nexo(host);
  EXPECT_EQ(engine.chat.queues().size(), ChatChannels::kMostChannels + 1);
  EXPECT_EQ(take_chat(host, "RPC"), Lines{"call"});
  EXPECT_LE(engine.reliable.inboxes().begin()->second.waiting_bytes, ReliableMessages::kMostEarlyBytes);
  EXPECT_EQ(count(host, kWalker), Replication::kMostInstancesPerPlayer);
  EXPECT_EQ(engine.replication.find("0")->backup->backupVars.size(), Replication::kMostVariables);
  EXPECT_EQ(engine.replication.find("1")->backup->backupVars.size(), 3);
  // This client joins only after the flood. The pool it receives is cut to 255 entries, and the
  // second of the large texts is not among them.
  const GlobalPool& pool = nexo(add_client()).pool;
  EXPECT_EQ(pool.entries().size(), 255);
  EXPECT_TRUE(pool.nexo_globalGet("1").is_absent());
}

}  // namespace
}  // namespace corvaleth::engine_test
