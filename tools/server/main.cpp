/*
 * Runs the master server, the relay and the hole-punch master in one process and one thread. main
 * reads the ports from the command line into Options, then serve creates the servers that are
 * wanted and loops for good, handing them network events and the regular call to expire. An
 * exception that gets out of this is printed and ends the program with code 1.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <memory>
#include <thread>

#include "core/settings/engine_settings.h"
#include "net/engine/nexo_settings.h"
#include "platform/asio_network.h"
#include "platform/desktop/system_clock.h"
#include "platform/network_limits.h"
#include "server/master_server.h"
#include "server/punch_master.h"
#include "server/relay_server.h"

namespace corvaleth {
namespace {

constexpr std::chrono::milliseconds kIdleSleep{2};

struct Options {
  int master_port = Engine_Settings().NxonMasterServer_Ports.front();
  int relay_port = Engine_Settings().NxreRelayServer_Ports.front();
  int punch_port = NexoSettings().nxpt_master_port;
  bool loopback = false;
};

// The options keep references to the fields, so options has to outlive the parsing. Its defaults
// must be in place beforehand, because capture_default_str puts them into the help text.
void declare(CLI::App& command, Options& options) {
  const auto add_port = [&](const std::string& name, int& port, const std::string& help) {
    command.add_option(name, port, help)->check(CLI::Range(0, kHighestPort))->capture_default_str();
  };
  add_port("--master-port", options.master_port, "The master server's UDP port; 0 turns it off");
  add_port("--relay-port", options.relay_port, "The relay's UDP port; 0 turns it off");
  add_port("--punch-port", options.punch_port, "The hole-punch master's TCP and UDP port; 0 turns it off");
  command.add_flag("--loopback", options.loopback, "Serve this machine alone");
}

[[noreturn]] void serve(const Options& options) {
  AsioNetwork network(options.loopback ? AsioNetwork::Reach::loopback : AsioNetwork::Reach::everywhere);
  SystemClock clock;
  // Declared after network and clock, so the servers are destroyed before the two objects they
  // were given.
  std::vector<std::unique_ptr<Server>> servers;
  if (options.master_port != 0)
    servers.push_back(std::make_unique<MasterServer>(network, clock, options.master_port));
  if (options.relay_port != 0)
    servers.push_back(std::make_unique<RelayServer>(network, clock, options.relay_port));
  if (options.punch_port != 0)
    servers.push_back(std::make_unique<PunchMaster>(network, clock, options.punch_port));
  fmt::print(stderr, "Serving: master {}, relay {}, hole-punch master {}\n", options.master_port,
             options.relay_port, options.punch_port);

  std::vector<NetworkEvent> events;
  double next_expiry = 0;
  while (true) {
    events.clear();
    network.poll(events);
    const bool expiry_due = seconds_on(clock) >= next_expiry;
    // Counted from now, not from the time that was due, so a long round is not followed by several
    // expiries in a row.
    if (expiry_due) next_expiry = seconds_on(clock) + 1;
    for (const auto& server : servers) {
      // Each server gets every event and has to pick out its own, as MasterServer does by
      // comparing the socket.
      for (const NetworkEvent& event : events) server->receive(event);
      if (expiry_due) server->expire();
    }
    // Sleeps only after a round without events; while messages keep coming, the loop polls again
    // at once.
    if (events.empty()) std::this_thread::sleep_for(kIdleSleep);
  }
}

}  // namespace
}  // namespace corvaleth

int main(int argc, char** argv) try {
  corvaleth::Options options;
  CLI::App command("The servers for playing Corvaleth over the internet (docs/servers.md).");
  corvaleth::declare(command, options);
  // On a wrong argument or --help this macro returns from main with CLI11's exit code, so serve is
  // not reached.
  CLI11_PARSE(command, argc, argv);

  corvaleth::serve(options);
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
