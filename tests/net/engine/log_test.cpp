/*
 * Checks over loopback sockets how the host's log folds a line that repeats. Strangers greet the
 * host with a wrong game name, each greeting is to be refused with a single byte 111, and the
 * refusals that come back are counted and compared with the repeats the log reports. Only the host
 * is stepped, so greet() has to step it for anything to be answered.
 */
#include <unistd.h>

#include "net/engine/engine_test.h"
#include "platform/asio_network.h"

namespace corvaleth::engine_test {
namespace {

// A host on real sockets, greeted by strangers with the name of another game.
class EngineLog : public testing::Test {
 protected:
  EngineLog() {
    set_up_engine(host);
    // Process ids that follow each other get ports two apart, from 26000 to 31998: id 4567 gives
    // 26000 + 1567 * 2 = 29134. The odd port between is left for announcements, which go to the
    // port above the host's.
    nexo(host).nexo_serverStart(26'000 + getpid() % 3000 * 2, 4);
  }

  // Greets the host that many times, a few at each step, and answers how many refusals came back.
  int greet(Socket from, int count) {
    constexpr int kEachStep = 50;
    const Bytes greeting = message(116).u16(1301).text("another game").bytes();
    int refused = 0;
    for (int sent = 0; sent < count;) {
      for (const int last = std::min(count, sent + kEachStep); sent < last; ++sent)
        strangers.send_udp(from, {"127.0.0.1", nexo(host).port}, greeting);
      host.step();
      refused += take_refusals();
    }
    // Refusals still on their way after the last batch are gathered here; one missed would make
    // the count too low.
    for (int step = 0; step < 30; ++step) {
      host.step();
      refused += take_refusals();
    }
    return refused;
  }

  int take_refusals() {
    std::vector<NetworkEvent> events;
    strangers.poll(events);
    return static_cast<int>(std::ranges::count_if(events, [](const NetworkEvent& event) {
      return event.kind == NetworkEvent::Kind::data && event.data == Bytes{111};
    }));
  }

  // The texts of the refusals in the host's log.
  std::vector<std::string> refusals() {
    constexpr std::string_view kLevel = " - INFO - ";
    std::vector<std::string> texts;
    for (const std::string& line : host.machine().log.lines) {
      if (line.find("Client kicked") != std::string::npos)
        texts.push_back(line.substr(line.find(kLevel) + kLevel.size()));
    }
    return texts;
  }

  static std::string refusal(const Endpoint& from, int repeats = 0) {
    const std::string text = peer_key(from) + " - Client kicked. Not compatible or max clients.";
    return repeats == 0 ? text : fmt::format("{} (repeated {} more times)", text, repeats);
  }

  Endpoint address_of(Socket socket) const { return {"127.0.0.1", strangers.local_port(socket)}; }

  // Declared before host, which keeps a pointer to it and so must be destroyed first.
  AsioNetwork network{AsioNetwork::Reach::loopback};
  Driver host{{.network = &network}, bare_catalog()};
  AsioNetwork strangers{AsioNetwork::Reach::loopback};
  const Socket flooder = strangers.open_udp(0, PortUse::exclusive);
  const Socket other = strangers.open_udp(0, PortUse::exclusive);
};

TEST_F(EngineLog, ALineThatComesAgainAndAgainIsWrittenOnceAndThenHowOftenItCameAgain) {
  // When another line comes.
  const int flood = greet(flooder, 2000);
  ASSERT_GT(flood, 1000) << "the refusals should come back on loopback";
  EXPECT_EQ(refusals(), std::vector{refusal(address_of(flooder))});
  ASSERT_EQ(greet(other, 1), 1);
  // The first refusal was written in full, so 2000 refusals make 1999 repeats. They are written
  // before the line that interrupts them.
  std::vector expected{refusal(address_of(flooder)), refusal(address_of(flooder), flood - 1),
                       refusal(address_of(other))};
  EXPECT_EQ(refusals(), expected);

  // After a while, when none comes.
  const int few = greet(other, 11);
  host.step(static_cast<int>(Session::kRepeatsWaitMilliseconds / 1000 * kStepsPerSecond));
  // All eleven count as repeats, since the same line was already written for the single greeting
  // before.
  expected.push_back(refusal(address_of(other), few));
  EXPECT_EQ(refusals(), expected);
}

}  // namespace
}  // namespace corvaleth::engine_test
