// What a full lobby costs its host: 31 clients in its room, each syncing an avatar 20 times a second.

#include <benchmark/benchmark.h>

#include <deque>

#include "app/bindings/bindings.h"
#include "catalog/names.h"
#include "catalog/rooms.h"
#include "core/settings/engine_settings.h"
#include "drive/driver.h"
#include "net/engine/nexo.h"
#include "platform/asio_network.h"

namespace corvaleth {
namespace {

constexpr int kPlayers = 32;
constexpr int kPort = 19510;
constexpr double kEveryThirdStep = 0.03;
constexpr int kSteps = 600;

// Moves only where it is local, by 1 px a step, so its owner has a new position for each update.
class Avatar final : public SyncedInstance {
 public:
  void create() override {
    mp_sync();
    mp_addPosition("Pos", kEveryThirdStep);
  }
  void step() override {
    if (nexo_isLocal()) ++x;
  }
};

// Binds little beyond the net engine and the avatar, so the measured step carries hardly any of
// the game's own work.
Catalog avatar_catalog() {
  Catalog catalog;
  catalog.first_screen = game_catalog().first_screen;
  add_names(catalog);
  bind_net_engine(catalog);
  catalog.bind<obj_engine_settings>();
  catalog.bind_kind<Avatar>(type::obj_MultiplayerPlayer, {});
  return catalog;
}

// All on one machine, whose sockets are real or simulated.
class Lobby {
 public:
  // The host is built first, because host() is the front of the deque and each client reads the
  // port from its running server.
  explicit Lobby(bool real_sockets) {
    for (int player = 0; player < kPlayers; ++player) {
      Network* network = real_sockets ? &sockets.emplace_back(AsioNetwork::Reach::loopback) : nullptr;
      Driver& peer = peers.emplace_back(HeadlessOptions{.internet = &internet, .network = network}, catalog);
      peer.game().replace_room(roomStart, "size 352 224");
      peer.step();
      peer.world().spawn(type::obj_nexo, 0, 0);
      if (player == 0) {
        nexo_object(peer.game())->nexo_serverStart(kPort, kPlayers);
      } else {
        nexo_object(peer.game())->nexo_clientStart("127.0.0.1", nexo_object(host().game())->port);
      }
      peer.world().spawn(type::obj_MultiplayerPlayer, 0, 0);
      // They join one by one, so their updates spread over the steps.
      host().step();
      // The newcomer is already among the peers, so it takes its first step in the lobby here.
      step_clients();
    }
  }

  Driver& host() { return peers.front(); }
  void step_clients() {
    for (auto peer = std::next(peers.begin()); peer != peers.end(); ++peer) peer->step();
  }

 private:
  const Catalog catalog = avatar_catalog();
  SimulatedInternet internet;
  // A deque keeps its elements in place as it grows at the end, so the pointers handed to the
  // drivers stay valid. Peers are declared last and so destroyed first, before the sockets,
  // internet and catalog they were given.
  std::deque<AsioNetwork> sockets;
  std::deque<Driver> peers;
};

void host_step(benchmark::State& state, bool real_sockets) {
  Lobby lobby(real_sockets);
  // One second runs unmeasured, so the joining is not part of the result.
  for (int step = 0; step < kStepsPerSecond; ++step) {
    lobby.host().step();
    lobby.step_clients();
  }
  for ([[maybe_unused]] auto _ : state) {
    lobby.host().step();
    // The clients must step between the host's steps to keep updates coming, but their time is
    // left out.
    state.PauseTiming();
    lobby.step_clients();
    state.ResumeTiming();
  }
  // The host's own avatar and 31 from clients make 32; with fewer, the time would describe a
  // smaller lobby.
  if (lobby.host().world().count(type::obj_MultiplayerPlayer) != kPlayers) {
    state.SkipWithError("the host does not see every avatar");
  }
}

// With a fixed iteration count the library makes no trial runs, each of which would build another
// lobby.
BENCHMARK_CAPTURE(host_step, simulated_sockets, false)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(host_step, loopback_sockets, true)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvaleth
