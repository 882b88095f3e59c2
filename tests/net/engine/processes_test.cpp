#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <list>

#include "net/engine/engine_test.h"
#include "platform/asio_network.h"

namespace corvaleth::engine_test {
namespace {

// Hands announcements to the engine's search.
class Searcher final : public Instance {
 public:
  void network_event(NetworkEvent& event) override {
    nexo_object(game())->lan.nexo_networking_searchForBroadcasts(event);
  }
};

// A game in a process of its own, on real sockets. It steps only when told to, so a busy machine times
// nobody out, and it ends when the test hangs up.
class Process {
 public:
  // Runs in that process, which is a fork of this one and so has the same function at the same address.
  using Order = int (*)(Driver&, int argument);

  Process() {
    std::array<int, 2> ends{};
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends.data()) != 0) throw std::runtime_error("no socket pair");
    pid = fork();
    if (pid < 0) throw std::runtime_error("no process");
    line = ends[pid == 0 ? 1 : 0];
    close(ends[pid == 0 ? 0 : 1]);
    if (pid == 0) serve();
  }
  Process(const Process&) = delete;
  ~Process() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(line);
  }

  int run(Order order, int argument = 0) const {
    const Request request{order, argument};
    int answer = 0;
    if (send(line, &request, sizeof request, MSG_NOSIGNAL) < 0 || read(line, &answer, sizeof answer) <= 0) {
      throw std::runtime_error("a game's process has died");
    }
    return answer;
  }

 private:
  struct Request {
    Order order;
    std::int64_t argument;
  };

  [[noreturn]] void serve() const noexcept {
    Catalog catalog = bare_catalog();
    catalog.bind_kind<Searcher>(type::obj_connection_handler_lan_searcher, {});
    AsioNetwork network(AsioNetwork::Reach::loopback);
    Driver driver({.network = &network}, catalog);
    set_up_engine(driver);
    for (Request request{}; read(line, &request, sizeof request) > 0;) {
      const int answer = request.order(driver, static_cast<int>(request.argument));
      if (write(line, &answer, sizeof answer) < 0) break;
    }
    _exit(0);
  }

  pid_t pid = 0;
  int line = -1;
};

int step(Driver& game, int) {
  game.step();
  return 0;
}

int start_hosting(Driver& game, int port) {
  nexo(game).nexo_serverStart(port, 4);
  game.world().spawn(type::obj_nexo_rpc, 0, 0);
  return nexo(game).port;
}

int search(Driver& game, int port) {
  nexo(game).lan.nexo_startLANsearch(port, kGameName);
  return game.world().spawn(type::obj_connection_handler_lan_searcher, 0, 0).present();
}

int join_if_found(Driver& game, int) {
  const std::vector<ServerEntry>& found = *nexo(game).lan.nexo_getLANServers();
  if (!found.empty() && !nexo(game).started) {
    nexo(game).nexo_clientStart(found[0].ip, found[0].port);
    game.world().spawn(type::obj_nexo_rpc, 0, 0);
  }
  return nexo_clientIsConnected(game.game());
}

int walk_to(Driver& game, int x) {
  Instance* own = nexo(game).replication.nexo_findPlayerInstance(kWalker, nexo(game).playerhash);
  (own ? *own : game.world().spawn(kWalker, 0, 0)).x = x;
  return 0;
}

int walkers_at(Driver& game, int x) {
  return static_cast<int>(std::ranges::count(game.world().all(kWalker), x, &Instance::x));
}

int go_away(Driver& game, int) {
  game.game().goto_room(kAway);
  return 0;
}

int talk_and_ask(Driver& game, int value) {
  nexo(game).chat.nexo_chatSend("talk", "hello", "");
  const auto host = std::ranges::find(nexo(game).playerlist, kHostNumber, nexo_getPlayerNumber);
  nexorpc_send(game.game(), "id", RemoteScript::scr_Multiplayer_Request_Once_Item, *host, {value});
  return 0;
}

int heard_hello(Driver& game, int) { return take_chat(game) == std::vector<std::string>{"hello"}; }
int got_answer(Driver& game, int value) { return rpc_endpoint(game.game())->take_answer("id") == value; }
int leave(Driver& game, int) { return nexo(game).nexo_disconnectNow(); }
int lists_players(Driver& game, int count) { return std::ssize(nexo(game).playerlist) == count; }

TEST(Processes, AHostAndTwoClientsPlayOverLoopback) {
  std::list<Process> games(3);
  const Process& host = games.front();
  const Process& second = *std::next(games.begin());
  const Process& third = games.back();
  const auto comes_true = [&](const Process& asked, Process::Order condition, int argument = 0,
                              int seconds = 6) {
    for (int steps = 0; steps < seconds * kSecond; ++steps) {
      if (asked.run(condition, argument) != 0) return true;
      for (const Process& game : games) game.run(step);
    }
    return false;
  };

  // Below the ports that the system hands out, and apart from other runs of this test.
  const int port = host.run(start_hosting, 20'000 + getpid() % 5000 * 2);
  for (const Process* client : {&second, &third}) client->run(search, port);
  for (const Process* client : {&second, &third}) ASSERT_TRUE(comes_true(*client, join_if_found));

  // All three have the same seed, and still their instances are told apart.
  host.run(walk_to, 10);
  second.run(walk_to, 20);
  third.run(walk_to, 30);
  ASSERT_TRUE(comes_true(second, walkers_at, 10) && comes_true(second, walkers_at, 30));
  EXPECT_TRUE(comes_true(third, walkers_at, 20) && comes_true(host, walkers_at, 20));

  second.run(talk_and_ask, 77);
  EXPECT_TRUE(comes_true(second, got_answer, 77));
  EXPECT_TRUE(comes_true(third, heard_hello));

  second.run(go_away);
  EXPECT_TRUE(comes_true(third, [](Driver& game, int) -> int { return walkers_at(game, 20) == 0; }));
  second.run(walk_to, 25);
  third.run(go_away);
  EXPECT_TRUE(comes_true(third, walkers_at, 25));

  EXPECT_TRUE(second.run(leave));
  EXPECT_TRUE(comes_true(host, lists_players, 2, 1));
  games.pop_back();
  EXPECT_FALSE(comes_true(host, lists_players, 1, 1));
  EXPECT_TRUE(comes_true(host, lists_players, 1, 10));
}

// A player made of bytes, on a socket of this process.
class RawGuest {
 public:
  explicit RawGuest(int host_port) : host{"127.0.0.1", host_port} {}

  void send(const ByteWriter& datagram) { network.send_udp(socket, host, datagram.bytes()); }
  std::vector<Bytes> take() {
    std::vector<NetworkEvent> events;
    network.poll(events);
    std::vector<Bytes> heard;
    for (NetworkEvent& event : events) heard.push_back(std::move(event.data));
    return heard;
  }

 private:
  AsioNetwork network{AsioNetwork::Reach::loopback};
  Socket socket = network.open_udp(0, PortUse::exclusive);
  Endpoint host;
};

// Whoever can send as a player could answer the host's PINGs before it asks, and so keep it from ever asking,
// until the player, never asked, gives his host up. An answer counts only while a PING waits for it.
TEST(Processes, AHostGoesOnAskingAPlayerWhoseAnswersItNeverAskedFor) {
  const Process host;
  RawGuest guest(host.run(start_hosting, 20'000 + getpid() % 5000 * 2));
  const auto steps_until_heard = [&](std::uint8_t code) {
    for (int steps = 0; steps < kSecond; ++steps) {
      host.run(step);
      for (const Bytes& datagram : guest.take())
        if (datagram.at(0) == code) return true;
    }
    return false;
  };
  guest.send(message(101));
  ASSERT_TRUE(steps_until_heard(102));
  guest.send(message(116).u16(1301).text(kGameName));
  ASSERT_TRUE(steps_until_heard(125));

  // He keeps himself alive, and a stranger answers twice a second in his name, for as long as he waits for a
  // PING.
  int pings = 0;
  for (int steps = 1; steps <= 10 * kSecond; ++steps) {
    if (steps % (kSecond / 2) == 0) guest.send(message(3));
    if (steps % kSecond == 0) guest.send(message(100));
    host.run(step);
    for (const Bytes& datagram : guest.take()) pings += datagram == Bytes{100};
  }
  EXPECT_GT(pings, 0);
}

}  // namespace
}  // namespace corvaleth::engine_test
